// Factor arithmetic: clamps, RiskFactor, the scale accumulator and the two
// pair operations, as tables of the model's own examples.
#include "Zav_31.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// ClampLow raises anything below 0.01 to 0.01 and leaves the rest; ClampHigh lowers anything above
// 1 to 1 and leaves the rest, also negatives.
TEST(Clamps, HoldOneEndOnly) {
    EXPECT_EQ(ClampLow(0.01), 0.01);
    EXPECT_EQ(ClampLow(0.005), 0.01);
    EXPECT_EQ(ClampLow(-3), 0.01);
    EXPECT_EQ(ClampLow(7), 7);
    EXPECT_EQ(ClampHigh(1), 1);
    EXPECT_EQ(ClampHigh(1.7), 1);
    EXPECT_EQ(ClampHigh(-3), -3);
}

struct RiskCase {
    bool up;
    double weight, level, expected;
};

// The expected values fit 1 ± weight × (level − 1) / 40 with level above 4 taken as 4, the result
// held between 0 and 2, and 1 when weight or level − 1 is not positive; e.g. up, 3, 4 gives 1 + 3
// × 3/40 = 1.225.
TEST(RiskFactor, Table) {
    const RiskCase cases[] = {
        {true, 3, 4, 1.225},  {false, 3, 4, 0.775},
        {true, 3, 7, 1.225},  {true, 3, 0, 1},
        {true, 20, 4, 2},     {true, -5, 4, 1},
        {true, 1, 4, 1.075},  {false, 1, 4, 0.925},
        {true, 2, 4, 1.15},   {false, 2, 4, 0.85},
        {true, 4, 4, 1.3},    {false, 4, 4, 0.7},
        {true, 1, 3, 1.05},   {false, 1, 3, 0.95},
        {true, 1, 2, 1.025},  {false, 1, 2, 0.975},
        {true, 3, 3, 1.15},   {true, 3, 2, 1.075},
        {true, 1, 1, 1},      {false, 40, 4, 0},
        {true, 1e9, -1e9, 1}, {false, 13, 4, 1 - 13.0 / 40 * 3},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RiskFactor(c.up, c.weight, c.level), c.expected)
            << c.up << " " << c.weight << " " << c.level;
}

// EXPECT_EQ, not EXPECT_DOUBLE_EQ: these cases must give exactly 1.0.
TEST(RiskFactor, LevelOneOrWeightZeroIsExactlyOne) {
    EXPECT_EQ(RiskFactor(true, 3, 1), 1.0);
    EXPECT_EQ(RiskFactor(false, 0, 4), 1.0);
    EXPECT_EQ(RiskFactor(true, 1, -999), 1.0);
}

TEST(ScaleAccumulator, TakesOnlyAnswersInRange) {
    TCompState c;
    ResetScale(c);
    AddScaleItem(c, 0, 4, 4);
    // An answer of 5 lies outside 0..4 and is not taken, so the count stays 1 and the mean 4.
    AddScaleItem(c, 0, 4, 5);
    EXPECT_EQ(c.ScaleCount, 1);
    EXPECT_EQ(ScaleMean(c), 4);

    ResetScale(c);
    AddScaleItem(c, 0, 2, 1);
    AddScaleItem(c, 0, 2, 2);
    EXPECT_EQ(ScaleMean(c), 1.5);
    // The mean 1.5 over the width 2 of the range gives 0.75.
    EXPECT_EQ(ScaleMeanNormalized(c), 0.75);
}

TEST(ScaleAccumulator, NothingTakenGivesTheEmptyMark) {
    TCompState c;
    ResetScale(c);
    AddScaleItem(c, 0, 4, -1);
    AddScaleItem(c, 0, 4, -999);
    // With nothing taken, the mean is the mark -999 and the normalized mean -9.99.
    EXPECT_EQ(ScaleMean(c), -999);
    EXPECT_DOUBLE_EQ(ScaleMeanNormalized(c), -9.99);
}

TEST(ScaleAccumulator, ZeroWidthCountsAsOne) {
    TCompState c;
    ResetScale(c);
    AddScaleItem(c, 3, 3, 3);
    // A range of width 0 is taken as width 1, so the mean 3 stays 3 instead of dividing by zero.
    EXPECT_EQ(ScaleMeanNormalized(c), 3);
}

TEST(ScaleAccumulator, ResetForgetsEverything) {
    TCompState c;
    ResetScale(c);
    AddScaleItem(c, 0, 4, 4);
    ResetScale(c);
    EXPECT_EQ(c.ScaleSum, 0);
    EXPECT_EQ(c.ScaleCount, 0);
    // A reset puts the minimum at 100 and the maximum at 0.
    EXPECT_EQ(c.ScaleMin, 100);
    EXPECT_EQ(c.ScaleMax, 0);
}

struct PairCase {
    double low, high, expectLow, expectHigh;
};

TEST(SeparatePair, Table) {
    // Equal pairs are split by 0.01 upward, or downward at 0.99 and 1; pairs above 1 both become 1
    // and stay equal; a pair out of order is left as it is.
    const PairCase cases[] = {
        {0, 0, 0, 0.01},      {0.99, 0.99, 0.98, 0.99}, {1, 1, 0.99, 1},      {0.5, 0.5, 0.5, 0.51},
        {0.3, 0.7, 0.3, 0.7}, {1.2, 1.4, 1, 1},         {0.7, 0.3, 0.7, 0.3}, {1.3, 1.3, 1, 1},
    };
    for (const auto& c : cases) {
        double lo = c.low, hi = c.high;
        SeparatePair(lo, hi);
        EXPECT_DOUBLE_EQ(lo, c.expectLow) << c.low << "," << c.high;
        EXPECT_DOUBLE_EQ(hi, c.expectHigh) << c.low << "," << c.high;
    }
}

TEST(SeparatePair, SumIsNotRoundedAgain) {
    double lo = 0.12, hi = 0.12;
    SeparatePair(lo, hi);
    // Exact comparison with the double sum 0.12 + 0.01, which differs from a sum rounded again to
    // two decimals.
    EXPECT_EQ(hi, 0.12 + 0.01);
}

TEST(OrderPair, SwapsOnlyWhenOutOfOrder) {
    double a = 0.7, b = 0.3;
    // Out of order, so the two swap.
    OrderPair(a, b);
    EXPECT_EQ(a, 0.3);
    EXPECT_EQ(b, 0.7);
    double c = 0.5, d = 0.5;
    // Equal values count as in order and stay.
    OrderPair(c, d);
    EXPECT_EQ(c, 0.5);
    EXPECT_EQ(d, 0.5);
}

} // namespace
