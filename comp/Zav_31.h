// The probability model of the computation library: factor arithmetic, the
// factor functions with their motivation and check lines, the probability
// chain and the weighted combination.
//
// Every computation works on its own TCompState, created zeroed by the
// exported Zav__Comp at the start of each call. A computation that starts
// while another one runs (a window message handled while the outer call lets
// messages run) therefore cannot change the outer call's answers, flags,
// intermediate terms or results. Only the weights last read successfully are
// kept between calls (Weights below).
#pragma once

#include "WeightRecord.h"
#include "zav_types.h"

#include <QString>

#include <cstdint>
#include <optional>

// An answer as a double, before it takes part in any arithmetic: the
// computation divides as real numbers and never overflows in int32.
inline double D(std::int32_t answer) {
    return static_cast<double>(answer);
}

struct TRange {
    double Low = 0;
    double High = 0;
    bool operator==(const TRange&) const = default;
};

// The state of one computation.
struct TCompState {
    // Copies of the arguments. EventParams.OptimalNumber may be raised to 1
    // by the audience factors; the caller's record is never changed.
    TEventParameters EventParams;
    TPredictionResults Predictions;
    TProblemsWord ProblemsWord;
    TWeightRecord Weights;

    // Intermediate terms of the probability chain.
    double pReputP = 0;                      // reputation term, audience-and-media side
    double pReputO = 0;                      // reputation term, organisation-and-authorities side
    double pCommot = 0;                      // social-commotion term
    double pReput = 0;                       // mean of pReputP and pReputO
    double pOrg = 0;                         // organisation score
    double pTrans = 0;                       // transport score
    double pAuth = 0;                        // authorities score
    OneBased<TRange, 3> pFact;               // chained factor range per kind
    OneBased<double, 3> sFact;               // largest factor each kind can reach
    OneBased<OneBased<double, 3>, 3> ExpAtt; // attitude term [kind][pair]; all 0 at the start
    OneBased<double, 3> pOrgT;               // organisation term per kind

    // Scale accumulator: averages a group of answers and normalises the mean
    // by the width of the answers' admissible range.
    double ScaleSum = 0;
    std::int32_t ScaleCount = 0;
    double ScaleMin = 0; // smallest lower bound of the ranges taken
    double ScaleMax = 0; // largest upper bound of the ranges taken

    bool WriteMotivation = false;    // motivation lines are written in this call
    bool DayTimeLineWritten = false; // the day-and-time line has been written in this call
    bool CheckMode = false;          // check lines are written in this call
};

// The weights last read successfully from the weights file in this process
// (all zero before the first). A call whose weights file cannot be opened
// goes on with these.
extern TWeightRecord Weights;

// ---- Factor arithmetic ----
double ClampLow(double X);  // 0.01 when X is below 0.01
double ClampHigh(double X); // 1 when X is above 1
// 1 + w(L - 1) when Up, else 1 - w(L - 1), with w = Weight / 40 held within
// [0, 1/3] and L = Level held within [1, 4].
double RiskFactor(bool Up, double Weight, double Level);
void ResetScale(TCompState& c);
// Takes X only when Lo <= X <= Hi; an answer outside its range (-1 for no
// choice, -999 for empty) is left out, bounds included.
void AddScaleItem(TCompState& c, std::int32_t Lo, std::int32_t Hi, double X);
double ScaleMean(const TCompState& c);           // -999 when nothing was taken
double ScaleMeanNormalized(const TCompState& c); // mean / |max - min| (a width of 0 counts as 1)
void OrderPair(double& A, double& B);
// Makes a pair of equal ends into a proper range and caps both ends at 1.
void SeparatePair(double& Low, double& High);

// ---- Motivation and check lines ----
// The texts are UTF-8 literals: they become strings only for a line that is
// written, as most calls (every quick computation) write none.
// Writes "Extra" or "Less"/"Minder" and the suffix when the motivation is
// requested and |Factor - 1| > 0.1. Returns whether a line was written.
bool WriteFactorLine(const TCompState& c, double Factor, const char* DutchText,
                     const char* EnglishText);
// In check mode: Caption followed by FormatReal(Value).
void WriteCheckLine(const TCompState& c, const char* Caption, double Value);
// In check mode: Caption, Number and "): " followed by FormatReal(Value),
// as in "R2(3): 0.50".
void WriteCheckLine(const TCompState& c, const char* Caption, int Number, double Value);

// ---- Factor functions ----
double AudienceSizeFactor(TCompState& c, bool WriteSizeLine, double Audience);
double FactorExpectedAudienceU(TCompState& c);
double FactorExpectedAudienceC(TCompState& c);
double FactorTicket(TCompState& c);
double FactorAgeAndGender(TCompState& c);
double FactorDayAndTime(TCompState& c, bool ForViolence);
double FactorEntrance(TCompState& c);
double FactorAnimosity(TCompState& c);
double FactorDrugs(TCompState& c);
double FactorRiscInc(TCompState& c);
double FactorVisiblePolice(TCompState& c);
double FactorExtremeExpectation(TCompState& c, const QString& Word, double Base, double ExpectP,
                                double ExpectO);
double FactorStrategyPolice(TCompState& c);

// ---- Model steps ----
// The chained factor ranges pFact, the attitude terms ExpAtt and the
// organisation terms pOrgT from the answers.
void ComputeProbabilities(TCompState& c);
// Mixes the three terms with the weights into doubles 0..5 of each group of
// c.Predictions, rounded to two decimals, each pair a proper range.
void CombineResults(TCompState& c);

// ---- Check mode ----
// The first command-line argument of the process, if there is one. The
// default reads /proc/self/cmdline at every call (which also works inside a
// shared library); tests replace it.
using FirstArgumentSource = std::optional<QString> (*)();
void SetFirstArgumentSource(FirstArgumentSource source);
// True when the first argument, in small letters, is "test".
bool CheckModeRequested();
