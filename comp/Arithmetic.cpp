// Factor arithmetic and the two kinds of report lines every model step
// writes.
#include "Zav_00.h"
#include "Zav_31.h"

#include <cmath>

// Keeps a value at least 0.01: 0.003 becomes 0.01, and 0.5 is left as it is.
double ClampLow(double X) {
    return X < 0.01 ? 0.01 : X;
}

double ClampHigh(double X) {
    return X > 1 ? 1 : X;
}

// Weight is divided by 40 and kept within [0, 1/3], Level within [1, 4], so the result lies in [1,
// 2] going up and [0, 1] going down. Example: Weight 20 and Level 3 give w = 0.5, cut to 1/3, so 1
// + 2/3 ≈ 1.67 up or 0.33 down.
double RiskFactor(bool Up, double Weight, double Level) {
    double w = Weight / 40;
    if (w < 0)
        w = 0;
    if (w > 1.0 / 3.0)
        w = 1.0 / 3.0;
    double L = Level;
    if (L < 1)
        L = 1;
    if (L > 4)
        L = 4;
    return Up ? 1 + w * (L - 1) : 1 - w * (L - 1);
}

// ScaleMin starts at 100 and ScaleMax at 0, so the first item accepted sets both.
void ResetScale(TCompState& c) {
    c.ScaleSum = 0;
    c.ScaleCount = 0;
    c.ScaleMin = 100;
    c.ScaleMax = 0;
}

// Items outside [Lo, Hi] are skipped and leave the count unchanged. Min and max track the bounds
// of the ranges, not the item values.
void AddScaleItem(TCompState& c, std::int32_t Lo, std::int32_t Hi, double X) {
    if (!(Lo <= X && X <= Hi))
        return;
    c.ScaleSum = c.ScaleSum + X;
    c.ScaleCount = c.ScaleCount + 1;
    if (Lo < c.ScaleMin)
        c.ScaleMin = Lo;
    if (Hi > c.ScaleMax)
        c.ScaleMax = Hi;
}

double ScaleMean(const TCompState& c) {
    if (c.ScaleCount <= 0)
        return -999;
    return c.ScaleSum / static_cast<double>(c.ScaleCount);
}

double ScaleMeanNormalized(const TCompState& c) {
    // Every scale of the model starts at 0, so the mean is divided by the
    // width of the range without subtracting its lower bound.
    double d = std::fabs(c.ScaleMax - c.ScaleMin);
    // An empty scale still has min 100 and max 0, a width of 100, so the result is -999 / 100 =
    // -9.99.
    if (d == 0)
        d = 1;
    return ScaleMean(c) / d;
}

void OrderPair(double& A, double& B) {
    if (A > B) {
        const double t = A;
        A = B;
        B = t;
    }
}

// Equal ends are pulled apart by 0.01, upward except at 0.99 and 1, where Low moves down instead:
// 1 and 1 become 0.99 and 1. Both ends are then capped at 1.
void SeparatePair(double& Low, double& High) {
    if (Low == High) {
        if (Low == 0)
            High = 0.01;
        else if (Low == 0.99)
            Low = Low - 0.01;
        else if (High == 1)
            Low = 0.99;
        else
            High = High + 0.01;
    }
    if (Low > 1)
        Low = 1;
    if (High > 1)
        High = 1;
}

bool WriteFactorLine(const TCompState& c, double Factor, const char* DutchText,
                     const char* EnglishText) {
    if (!c.WriteMotivation)
        return false;
    // Factors within 0.1 of 1 write no line. A NaN factor also writes nothing, since the
    // comparison is false.
    if (!(std::fabs(Factor - 1) > 0.1))
        return false;
    const QString opening = Factor < 1 ? LangText("Minder", "Less") : QStringLiteral("Extra");
    WriteTempLine(opening + LangText(DutchText, EnglishText));
    return true;
}

void WriteCheckLine(const TCompState& c, const char* Caption, double Value) {
    if (c.CheckMode)
        WriteTempLine(QString::fromUtf8(Caption) + FormatReal(Value));
}

void WriteCheckLine(const TCompState& c, const char* Caption, int Number, double Value) {
    if (c.CheckMode)
        WriteTempLine(QString::fromUtf8(Caption) + QString::number(Number) + QStringLiteral("): ") +
                      FormatReal(Value));
}
