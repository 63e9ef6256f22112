// The probability chain and the weighted combination on their own.
#include "comp_fixture.h"

#include <cmath>

namespace {

using comptest::CompTest;
using comptest::DefaultEvent;

class Chain : public CompTest {};

void SetOrganisation(TEventParameters& e, std::int32_t experience, std::int32_t capacity) {
    for (std::int32_t* a :
         {&e.OrgExperienceManagement, &e.OrgExperienceScenarios, &e.OrgExperienceSecurity,
          &e.TransportQuality, &e.AuthExperienceManagement, &e.AuthExperienceScenarios,
          &e.AuthExperienceInfo})
        *a = experience;
    for (std::int32_t* a :
         {&e.OrgCapacitySecurity, &e.TransportCapacity, &e.AuthCapacityExecutives})
        *a = capacity;
}

// Each case sets every organisation answer to one level and checks the three base terms and the
// averaged organisation terms: pOrgT[1] averages pOrg with pAuth, pOrgT[2] averages pOrg with
// pTrans, and pOrgT[3] copies pOrgT[2]. For the best answers (4, 3), pOrgT[1] is (3/64 + 0) / 2 =
// 3/128.
TEST_F(Chain, OrganisationBounds) {
    struct Case {
        std::int32_t experience, capacity;
        double org, trans, auth;
    } const cases[] = {
        {4, 3, 3.0 / 64, 0, 0},                    // the best listed answers
        {0, 0, 52.0 / 64, 17.0 / 32, 30.0 / 64},   // the worst
        {5, 4, 0, 0, 0},                           // unknown / not applicable add nothing
        {-1, -1, 65.0 / 64, 22.0 / 32, 38.0 / 64}, // no choice adds more than the worst
    };
    // The table pins the ordering: levels 5 and 4 add nothing, and -1 adds more than the worst
    // listed answer 0, for all three terms.
    for (const auto& c : cases) {
        TEventParameters e = DefaultEvent();
        SetOrganisation(e, c.experience, c.capacity);
        TCompState s = State(e, false, false);
        ComputeProbabilities(s);
        EXPECT_DOUBLE_EQ(s.pOrg, c.org) << c.experience;
        EXPECT_DOUBLE_EQ(s.pTrans, c.trans) << c.experience;
        EXPECT_DOUBLE_EQ(s.pAuth, c.auth) << c.experience;
        EXPECT_DOUBLE_EQ(s.pOrgT[1], ClampHigh(ClampLow((c.org + c.auth) / 2)));
        EXPECT_DOUBLE_EQ(s.pOrgT[2], ClampHigh(ClampLow((c.org + c.trans) / 2)));
        EXPECT_EQ(s.pOrgT[3], s.pOrgT[2]);
    }
}

// Pins 3/128 directly, which shows that the clamps leave this value unchanged.
TEST_F(Chain, OrganisationTermsAtTheBestAnswers) {
    TEventParameters e = DefaultEvent();
    SetOrganisation(e, 4, 3);
    TCompState s = State(e, false, false);
    ComputeProbabilities(s);
    EXPECT_DOUBLE_EQ(s.pOrgT[1], 3.0 / 128);
    EXPECT_DOUBLE_EQ(s.pOrgT[2], 3.0 / 128);
}

// Start is 0.02 when ExpectsProblemsP is 0 and equals the answer for 1 to 3. For answer 0 this
// gives (0.01 + 0.02 + 0.0075) / 8 = 0.0046875 before ClampHigh.
TEST_F(Chain, ExpectationStarts) {
    // Reputations all good (pReputP 0.0075) and no commotion (p = 0.01):
    // ExpAtt[1][2] = (0.01 + start + 0.0075) / 8.
    struct Case {
        std::int32_t expectsP;
        double start;
    } const cases[] = {{0, 0.02}, {1, 1}, {2, 2}, {3, 3}};
    for (const auto& c : cases) {
        TEventParameters e = DefaultEvent();
        e.ExpectsProblemsP = c.expectsP;
        // The chained assignment sets all three reputations to 4, the best answer.
        e.ReputationEventP = e.ReputationAuxP = e.ReputationPerformerP = 4;
        e.CommotionP = 0;
        TCompState s = State(e, false, false);
        ComputeProbabilities(s);
        EXPECT_DOUBLE_EQ(s.pReputP, 0.0075);
        EXPECT_DOUBLE_EQ(s.ExpAtt[1][2], ClampHigh((0.01 + c.start + 0.0075) / 8)) << c.expectsP;
    }
}

// The third State argument is true here, so ComputeProbabilities writes the lines checked below.
// With both expectations at 3, the extreme term is reported as -9.99 and ExpAtt - 1 as 0.02.
TEST_F(Chain, BothExpectationsUnknown) {
    TEventParameters e = DefaultEvent();
    e.ExpectsProblemsP = e.ExpectsProblemsO = 3;
    TCompState s = State(e, false, true);
    ComputeProbabilities(s);
    const QStringList lines = ReportLines();
    EXPECT_TRUE(lines.contains("pFact (ExtremeExpect.): -9.99"));
    EXPECT_TRUE(lines.contains("ExpAtt - 1: 0.02"));
}

// All 4 gives 0.0075 and all 0 gives 0.75. A single bad answer among good ones gives 0.25.
// Out-of-range answers 5, 6 and -1 give the worst value 0.75 scaled by ClampLow(1 + 9.99).
TEST_F(Chain, Reputations) {
    struct Case {
        std::int32_t event, aux, performer;
        double reputP;
    } const cases[] = {
        {4, 4, 4, 0.0075},
        {0, 0, 0, 0.75},
        {4, 0, 4, 0.25},
        {5, 6, -1, 0.75 * ClampLow(1 + 9.99)},
    };
    for (const auto& c : cases) {
        TEventParameters e = DefaultEvent();
        e.ReputationEventP = c.event;
        e.ReputationAuxP = c.aux;
        e.ReputationPerformerP = c.performer;
        TCompState s = State(e, false, false);
        ComputeProbabilities(s);
        EXPECT_DOUBLE_EQ(s.pReputP, c.reputP) << c.event << " " << c.aux << " " << c.performer;
    }
}

// Rows 2 and 3 follow fixed formulas: ExpAtt[3][1] is (pReput + pCommot) / 7, ExpAtt[2][2] is (2/3
// + pReputP) / 8 and ExpAtt[3][2] is (2/3) / 7. A second fresh state from the same event must
// reproduce every cell exactly.
TEST_F(Chain, PushingAndAccidentRowsStartFromZeroEveryCall) {
    const TEventParameters e = DefaultEvent();
    TCompState first = State(e, false, false);
    ComputeProbabilities(first);
    EXPECT_DOUBLE_EQ(first.ExpAtt[3][1], ClampHigh((first.pReput + first.pCommot) / 7));
    EXPECT_DOUBLE_EQ(first.ExpAtt[2][2], ClampHigh((2.0 / 3 + first.pReputP) / 8));
    EXPECT_DOUBLE_EQ(first.ExpAtt[3][2], ClampHigh(2.0 / 3 / 7));
    TCompState second = State(e, false, false);
    ComputeProbabilities(second);
    // EXPECT_EQ compares the whole ExpAtt table exactly, with no tolerance.
    EXPECT_EQ(second.ExpAtt, first.ExpAtt);
}

// With the second State argument true, the correction line is reported and pFact[1] has equal
// ends. With it false, the line is absent even though check mode is on.
TEST_F(Chain, CorrectionLineOnlyWithMotivation) {
    const QString line = "The correction for the expected audience does not effect the "
                         "probabilities that have been computed.";
    TCompState full = State(DefaultEvent(), true, false);
    ComputeProbabilities(full);
    EXPECT_TRUE(ReportLines().contains(line));
    EXPECT_EQ(full.pFact[1].Low, full.pFact[1].High);

    // Clearing the report lets the second run be checked on its own lines.
    ClearReport();
    TCompState quick = State(DefaultEvent(), false, true);
    ComputeProbabilities(quick);
    EXPECT_FALSE(ReportLines().contains(line));
}

TEST_F(Chain, SmallerCorrectedAudienceIsSwappedIntoOrder) {
    TEventParameters e = DefaultEvent();
    e.ExpectedNumber = 300; // factor 2/3 as entered
    e.MediaNow = 0;         // corrected to 277.875: factor 0.5929...
    e.MediaSoon = 0;
    TCompState s = State(e, false, false);
    ComputeProbabilities(s);
    const double fu = 2.0 / 3;
    const double fc = (300 * 0.95 * 0.975 - 100) / 100 / 3;
    for (int k = 1; k <= 3; ++k) {
        EXPECT_LT(s.pFact[k].Low, s.pFact[k].High);
        EXPECT_NEAR(s.pFact[k].High / s.pFact[k].Low, fu / fc, 1e-12);
    }
}

// A huge negative percentage of troublemakers pushes the factors above 1, and neither end of the
// range is cut back to 1.
TEST_F(Chain, FactorRangesAreNotCappedAtOne) {
    TEventParameters e = DefaultEvent();
    e.ExpectedNumber = 1000; // audience factor 1
    e.PercentTroubleMakers = -2000000;
    TCompState s = State(e, false, false);
    ComputeProbabilities(s);
    EXPECT_GT(s.pFact[1].High, 1);
    EXPECT_GT(s.pFact[2].Low, 1);
}

// Multiplying each High by its sFact undoes the normalisation, so the ratio isolates the extra
// factor r that accidents carry over pushing.
TEST_F(Chain, PushingStartsFromTheAccidentsValue) {
    // Risk activities 3 with strong subgroups and animosity: r = 1.267875.
    TEventParameters e = DefaultEvent();
    e.RiskActivities = 3;
    e.Subgroups = 3;
    e.Animosity = 3;
    e.ExpectedNumber = 1000;
    TCompState s = State(e, false, false);
    ComputeProbabilities(s);
    // Before normalisation pushing = accidents-before-r x r and accidents =
    // that x r x r, so accidents / pushing = r x (sFact[2] / sFact[3]).
    const double ratio = (s.pFact[3].High * s.sFact[3]) / (s.pFact[2].High * s.sFact[2]);
    EXPECT_NEAR(ratio, 1.267875, 1e-12);
}

// ---- Combination ----

class Combination : public CompTest {
protected:
    // A state whose three terms are all `term`, with uniform weights.
    TCompState Uniform(double term, std::int32_t categorisation, std::int32_t fate,
                       bool check = false) {
        TEventParameters e = DefaultEvent();
        e.Categorisation = categorisation;
        e.Fate = fate;
        TCompState s = State(e, false, check);
        // Every pFact end, pOrgT and ExpAtt cell gets the same term, so only the weights and
        // scales can change the result.
        for (int k = 1; k <= 3; ++k) {
            s.pFact[k] = {term, term};
            s.pOrgT[k] = term;
            for (int j = 1; j <= 3; ++j)
                s.ExpAtt[k][j] = term;
        }
        // All doubles in the weight record are set to 1 through value(i). The subjective weights
        // are then overridden to 3 and 7 so that categorisation and fate weigh differently.
        for (int i = 0; i < TWeightRecord::DoubleCount; ++i)
            s.Weights.value(i) = 1;
        for (int k = 1; k <= 3; ++k) {
            s.Weights.wSubjCat[k] = 3;
            s.Weights.wSubjFat[k] = 7;
        }
        // The marker -100 - d fills all 24 prediction doubles so that any slot CombineResults
        // skips stays recognisable.
        for (int d = 0; d < 24; ++d)
            s.Predictions.Values[static_cast<std::size_t>(d)] = -100 - d;
        return s;
    }
    // Predictions.at(k, d) reads Values[8 x (k - 1) + d]. Each kind has three pairs, with the low
    // end at even d and the high end at odd d.
    static void ExpectAllPairs(const TCompState& s, double low, double high) {
        for (int k = 1; k <= 3; ++k)
            for (int j = 0; j < 3; ++j) {
                EXPECT_DOUBLE_EQ(s.Predictions.at(k, 2 * j), low) << k << " " << j;
                EXPECT_DOUBLE_EQ(s.Predictions.at(k, 2 * j + 1), high) << k << " " << j;
            }
    }
};

// With both scales at 50 the subjective factor is 0.5 whatever its weights, so 0.4 becomes 0.2.
// When the ends agree, the high end is the low end plus 0.01.
TEST_F(Combination, HalfScalesGiveHalfWhateverTheSubjectiveWeights) {
    TCompState s = Uniform(0.4, 50, 50);
    CombineResults(s);
    ExpectAllPairs(s, 0.2, 0.21);
}

// Both scales at 0 make the subjective factor 0, leaving the pair (0, 0.01).
TEST_F(Combination, ZeroScalesGiveTheSmallestRange) {
    TCompState s = Uniform(0.4, 0, 0);
    CombineResults(s);
    ExpectAllPairs(s, 0, 0.01);
}

// Each scale is taken as a fraction of 100 and weighted 3 for categorisation and 7 for fate, then
// divided by 10. For 100/50 this is (3 + 3.5) / 10 = 0.65, and 0.65 x 0.4 = 0.26.
TEST_F(Combination, SubjectiveScalesWithTheirOwnWeights) {
    // Categorisation weighs 3 and fate 7; every other term is 0.4.
    struct Case {
        std::int32_t categorisation, fate;
        double low, high;
    };
    const Case cases[] = {
        {50, 50, 0.2, 0.21},
        {100, 0, 0.12, 0.13},  // S = 3 x 1 / 10
        {0, 100, 0.28, 0.29},  // S = 7 x 1 / 10
        {100, 50, 0.26, 0.27}, // S = (3 + 3.5) / 10
        // From an opened file the scales can lie below 0: a value just
        // below zero rounds to zero, and zero is +0.0.
        {-1, 0, 0, 0.01}, // -0.0012
        {0, -1, 0, 0.01}, // -0.0028
        {-5, -5, -0.02, -0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.categorisation << "/" << c.fate);
        TCompState s = Uniform(0.4, c.categorisation, c.fate);
        CombineResults(s);
        ExpectAllPairs(s, c.low, c.high);
        // signbit confirms that results rounded to zero are +0.0. Only the -5/-5 case, where S =
        // -0.05 gives -0.02, stores negative values.
        for (int k = 1; k <= 3; ++k)
            for (int d = 0; d < 6; ++d)
                EXPECT_EQ(std::signbit(s.Predictions.at(k, d)), c.low < 0) << k << " " << d;
    }
}

// The halves are rounded to two decimals with ties going to the even digit.
TEST_F(Combination, RoundsHalvesToEven) {
    TCompState down = Uniform(0.25, 50, 50); // 0.125 -> 0.12
    CombineResults(down);
    ExpectAllPairs(down, 0.12, 0.13);
    TCompState up = Uniform(0.75, 50, 50); // 0.375 -> 0.38
    CombineResults(up);
    ExpectAllPairs(up, 0.38, 0.39);
}

// Raising wTotal to 5 pushes the values past 1. Both ends are then stored as exactly 1, with no
// 0.01 added to the high end.
TEST_F(Combination, ValuesAboveOneAreStoredAsOne) {
    TCompState s = Uniform(0.4, 100, 100);
    for (int k = 1; k <= 3; ++k)
        s.Weights.wTotal[k] = 5;
    CombineResults(s);
    ExpectAllPairs(s, 1, 1);
}

// Only pFact has two ends, so the high end here is the combination at 0.7. It is not the low end
// plus 0.01.
TEST_F(Combination, EndsDifferOnlyThroughTheFactorRange) {
    TCompState s = Uniform(0.4, 100, 100);
    s.pFact[2] = {0.1, 0.7};
    CombineResults(s);
    // M = (P + 0.4 + 0.4) / 3 for P = 0.1 and 0.7.
    EXPECT_DOUBLE_EQ(s.Predictions.at(2, 0), 0.3);
    EXPECT_DOUBLE_EQ(s.Predictions.at(2, 1), 0.5);
}

// Only kind 3's own weights matter here. The 1000 in column 4 and in wSpare leave the result
// unchanged, so neither is read. wTotal 0.5 halves every pair of kind 3, so pair 0 is 0.4 x 0.5 =
// 0.2.
TEST_F(Combination, UsesTheWeightsOfItsOwnKindAndPair) {
    TCompState s = Uniform(0.4, 100, 100);
    s.ExpAtt[3][2] = 1;
    s.Weights.wExpAtt[3][2] = 2;
    s.Weights.wExpAtt[3][4] = 1000; // the fourth column is not used
    s.Weights.wSpare[3] = 1000;
    s.Weights.wTotal[3] = 0.5;
    CombineResults(s);
    // (0.4 + 2 x 1 + 0.4) / 4 x 0.5 = 0.35, pair (0.35, 0.36).
    EXPECT_DOUBLE_EQ(s.Predictions.at(3, 2), 0.35);
    EXPECT_DOUBLE_EQ(s.Predictions.at(3, 3), 0.36);
    EXPECT_DOUBLE_EQ(s.Predictions.at(3, 0), 0.2);
}

// Doubles 6 and 7 of each kind must still hold their fill markers after combining.
TEST_F(Combination, LeavesDoublesSixAndSevenAlone) {
    TCompState s = Uniform(0.4, 50, 50);
    CombineResults(s);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(s.Predictions.at(k, 6), -100 - (8 * (k - 1) + 6));
        EXPECT_EQ(s.Predictions.at(k, 7), -100 - (8 * (k - 1) + 7));
    }
}

// Without check mode only the header line is written. Check mode adds the two subjective scales
// and, for each kind, one R3 line and three groups of R2, R1(1) and R1(2), giving 3 + 3 x 10 = 33
// lines.
TEST_F(Combination, LinesWithAndWithoutCheckMode) {
    TCompState quiet = Uniform(0.4, 50, 50, false);
    CombineResults(quiet);
    EXPECT_EQ(ReportLines(), QStringList{"&##1"});

    ClearReport();
    TCompState check = Uniform(0.4, 50, 50, true);
    CombineResults(check);
    QStringList expected{"&##1", "pSubjCat: 0.50", "pSubjFat: 0.50"};
    for (int i = 1; i <= 3; ++i) {
        expected << QString("R3(%1): 0.40").arg(i);
        for (int j = 1; j <= 3; ++j)
            expected << QString("R2(%1): 0.40").arg(j) << "R1(1): 0.40"
                     << "R1(2): 0.40";
    }
    EXPECT_EQ(expected.size(), 33);
    EXPECT_EQ(ReportLines(), expected);
}

} // namespace
