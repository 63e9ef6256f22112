// The comparison rules of past events (the reference that the estimation's
// own loop is checked against, and the loop itself on the rules' edge
// cases) and the outcome accumulators.
#include "Zav_41.h"
#include "comparison_rules_reference.h"
#include "est_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>

using esttest::AudienceSizePasses;
using esttest::ComparableCheck;
using esttest::ComparableEventTest;
using esttest::Likeness;
using esttest::newEventParams;
using esttest::pastEvent;
using esttest::StrategyCount;
using esttest::WithinTolerance;
using zav::knowledge::TKnowledgeRecord;
namespace kb = zav::knowledge;

namespace {

// One record, served whole.
class OneRecord : public kb::RecordSource {
public:
    // Keeps only the pointer, so the bytes must stay alive and unchanged while the source is read.
    explicit OneRecord(const unsigned char* record) : record_(record) {}
    // Serves the rest of the record from pos_, capped at the requested size: a request larger than
    // what is left gets only the remainder, and once pos_ reaches kRecordSize every later call
    // returns 0.
    std::ptrdiff_t read(unsigned char* buffer, std::size_t size) override {
        const std::size_t n = std::min(size, kb::kRecordSize - pos_);
        std::memcpy(buffer, record_ + pos_, n);
        pos_ += n;
        return static_cast<std::ptrdiff_t>(n);
    }

private:
    const unsigned char* record_;
    // Bytes already served; it never exceeds kRecordSize because each read is capped at what is
    // left.
    std::size_t pos_ = 0;
};

// What the estimation's own loop makes of the one past event r (whose
// flags are 0 or 1): every loop this processor has must agree.
TKnowledgeBasePass estimationPass(const TEventParameters& P, const unsigned char* record) {
    TKnowledgeBasePass first;
    bool firstLoop = true;
    // Every available loop must give the same count and the same Q1 sums as the first one, so a
    // loop that differs on this record shows up here.
    for (KnowledgeBaseLoop loop : {KnowledgeBaseLoop::Portable, KnowledgeBaseLoop::Avx2}) {
        if (!KnowledgeBaseLoopAvailable(loop))
            continue;
        // A fresh source for each loop, since the previous loop has already read the record to its
        // end.
        OneRecord source(record);
        TKnowledgeBasePass pass;
        // The file holds exactly one record, so each loop must report one record read.
        EXPECT_EQ(AddKnowledgeBase(P, source, pass, loop), 1);
        // The first available loop becomes the yardstick, and its result is what the caller gets.
        if (firstLoop)
            first = pass;
        EXPECT_EQ(pass.Comparable.Count, first.Comparable.Count) << "loop " << int(loop);
        EXPECT_EQ(pass.Estimation.Q1, first.Estimation.Q1) << "loop " << int(loop);
        firstLoop = false;
    }
    return first;
}

// The reference's first failed test; the estimation's loop counts the past
// event among the comparable ones exactly when the reference finds it
// comparable.
ComparableCheck check(const TEventParameters& P, const TKnowledgeRecord& r) {
    unsigned char bytes[kb::kRecordSize];
    kb::encodeRecord(r, bytes);
    const ComparableCheck reference = ComparableEventTest(P).firstFailure(bytes);
    // With outcome flags of 0 or 1, a comparable record adds exactly one valid flag to outcome 1
    // and an incomparable one adds none, so the count tells whether the loop found it comparable.
    EXPECT_EQ(OutcomeCount(estimationPass(P, bytes).Comparable, 1),
              reference == ComparableCheck::Comparable ? 1 : 0)
        << "the estimation's loop differs from the reference";
    return reference;
}

// The reference's likeness, which the estimation's loop must share.
int likeness(const TEventParameters& P, const TKnowledgeRecord& r) {
    unsigned char bytes[kb::kRecordSize];
    kb::encodeRecord(r, bytes);
    const int reference = Likeness(P, bytes);
    // For one record, the Q1 sum of the first outcome is the loop's likeness, 0 or 1, which must
    // equal the reference's.
    EXPECT_EQ(estimationPass(P, bytes).Estimation.Q1[0], double(reference))
        << "the estimation's loop differs from the reference";
    return reference;
}

} // namespace

TEST(WithinTolerance, DifferencesWithoutOverflowAndNegativeTolerance) {
    struct Case {
        std::int32_t a, b, tol;
        bool within;
    };
    // The extreme cases need 64-bit arithmetic. INT_MIN against INT_MAX differs by 4294967295,
    // which no int32 holds. INT_MIN against -1 differs by exactly 2147483647 = INT_MAX, which is
    // within a tolerance of INT_MAX.
    const Case cases[] = {
        {30, 40, 10, true},
        {30, 41, 10, false},
        {41, 30, 10, false},
        {5, 5, -3, true}, // a negative tolerance counts as 0
        {5, 6, -3, false},
        {-999, 30, 210, false}, // difference 1029
        {INT_MIN, INT_MAX, INT_MAX, false},
        {INT_MAX, INT_MIN, 0, false},
        {INT_MIN, INT_MIN, 0, true},
        {INT_MIN, -1, INT_MAX, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithinTolerance(c.a, c.b, c.tol), c.within) << c.a << " " << c.b << " " << c.tol;
}

TEST(AudienceSize, ClassesAndTolerances) {
    const std::int32_t tolerances[] = {25, 50, 125, 250, 500, 1000, 1750, 2500, 5000, 10000};
    // The bounds array is read at c-1 and at c, so ten classes need eleven bounds. Class c runs
    // from just above bound c-1 up to and including bound c.
    for (int c = 1; c <= 10; ++c) {
        EXPECT_EQ(AudienceTolerance(c), tolerances[c - 1]) << c;
        // Each class holds the numbers above the bound below it up to its own.
        EXPECT_EQ(AudienceClass(kAudienceClassBounds[std::size_t(c - 1)] + 1), c);
        EXPECT_EQ(AudienceClass(kAudienceClassBounds[std::size_t(c)]), c);
    }
    // Zero, the negative answers and anything above the last bound (40001 here) fall in no class.
    for (std::int32_t none : {0, -1, -998, -999, 40001, INT_MIN, INT_MAX})
        EXPECT_EQ(AudienceClass(none), 0) << none;
}

TEST(AudienceSize, PassesAtTheEdges) {
    struct Case {
        std::int32_t p, r;
        bool passes;
    };
    // Worked through: 100 sits in a class with tolerance 25 (75..125), and 101 in the next with
    // tolerance 50 (51..151). 39999 in class 10 with tolerance 10000 reaches down to 29999. At
    // 40000, 29999 is 10001 away and below 30000, so it fails, while 30000 and up pass by the
    // large-event rule. 50000 has no class and passes only by that rule.
    const Case cases[] = {
        {100, 75, true},
        {100, 74, false},
        {100, 125, true},
        {100, 126, false},
        {101, 51, true},
        {101, 50, false},
        {101, 151, true},
        {101, 152, false},
        {39999, 29999, true},
        {39999, 50000, false},
        // 40000: class 10 or the large-event rule
        {40000, 29999, false},
        {40000, 30000, true},
        {40000, 50000, true},
        {40000, 50001, true},
        // 50000: no class, only the large-event rule
        {50000, 29999, false},
        {50000, 30000, true},
        {50000, INT_MAX, true},
        {50000, 50000, true},
        // no class holds an empty, unreadable or zero answer
        {0, 0, false},
        {-999, -999, false},
        {-998, -998, false},
        {0, 25, false},
        {100, INT_MIN, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AudienceSizePasses(c.p, c.r), c.passes) << c.p << " vs " << c.r;
}

TEST(ComparableEvent, EachTestAtItsToleranceAndOnePast) {
    struct Case {
        const char* field;
        int number;
        std::int32_t passes; // value of the past event at the tolerance
        std::int32_t fails;  // one step past it
        ComparableCheck failure;
    };
    using C = ComparableCheck;
    // The event under study has the answers of a new event.
    const Case cases[] = {
        {"OptimalNumber", kb::kOptimalNumber, 125, 126, C::AudienceSize},
        {"OptimalNumber", kb::kOptimalNumber, 75, 74, C::AudienceSize},
        {"AverageAge", kb::kAverageAge, 40, 41, C::AverageAge},
        {"AverageAge", kb::kAverageAge, 20, 19, C::AverageAge},
        {"PercentMen", kb::kPercentMen, 65, 66, C::PercentMen},
        {"PercentMen", kb::kPercentMen, 35, 34, C::PercentMen},
        {"Animosity", kb::kAnimosity, 1, 2, C::Animosity},
        {"Animosity", kb::kAnimosity, -1, -2, C::Animosity},
        {"Subgroups", kb::kSubgroups, 1, 2, C::Subgroups},
        {"DrugsAlcohol", kb::kDrugsAlcohol, 1, 2, C::DrugsAlcohol},
        {"Location2", kb::kLocation2, 0, 1, C::Location2},
        {"Location2", kb::kLocation2, 0, -1, C::Location2},
        {"Categorisation", kb::kCategorisation, 60, 61, C::Categorisation},
        {"Categorisation", kb::kCategorisation, 40, 39, C::Categorisation},
        {"Fate", kb::kFate, 60, 61, C::Fate},
        {"Fate", kb::kFate, 40, 39, C::Fate},
    };
    const TEventParameters P = newEventParams();
    // A fresh copy of the new event for each case, so only the field under test differs. That
    // field's check is then the first and only one that fails.
    for (const Case& c : cases) {
        TKnowledgeRecord r = pastEvent();
        // The first value sits exactly on the tolerance from the new event's answer, and the
        // second is one step beyond it.
        r.Numbers[std::size_t(c.number)] = c.passes;
        EXPECT_EQ(check(P, r), C::Comparable) << c.field << " = " << c.passes;
        r.Numbers[std::size_t(c.number)] = c.fails;
        EXPECT_EQ(check(P, r), c.failure) << c.field << " = " << c.fails;
    }
}

TEST(ComparableEvent, StrategyCountsWithinTwo) {
    // Five conditions met by the event under study.
    TEventParameters P = newEventParams(); // meets AimedAtGoals = 0, EnterTerritory = 0
    P.PlanFlexibility = 2;
    P.AudienceTreatment = 2;
    P.PercentTroubleMakers = 3;
    // Newly created events meet two conditions, and the three set above make five, so comparable
    // past events must meet 3 to 7 of them.
    ASSERT_EQ(StrategyCount(P), 5);

    // Conditions of a past event, switched on one by one from none.
    const std::pair<int, std::int32_t> conditions[] = {
        {kb::kPlanFlexibility, 2},      {kb::kZeroTolerance, 2},     {kb::kAudienceTreatment, 2},
        {kb::kPercentTroubleMakers, 3}, {kb::kPriorConsultation, 3}, {kb::kAimedAtGoals, 0},
        {kb::kEnterTerritory, 0},       {kb::kCrowdManagement, 2},   {kb::kCrowdControl, 2},
        {kb::kRiotControl, 2}};
    TKnowledgeRecord r = pastEvent();
    // Turns off the two conditions a new event already meets, so the count starts at 0, as the
    // assertion at met = 0 confirms.
    r.Numbers[kb::kAimedAtGoals] = 1;
    r.Numbers[kb::kEnterTerritory] = 1;
    // At step met, the first met entries of conditions are switched on, raising the count by
    // exactly one each step.
    for (int met = 0; met <= 10; ++met) {
        if (met > 0)
            r.Numbers[std::size_t(conditions[met - 1].first)] = conditions[met - 1].second;
        unsigned char bytes[kb::kRecordSize];
        kb::encodeRecord(r, bytes);
        ASSERT_EQ(StrategyCount(bytes), met);
        // The strategy test allows a difference of 2: |5 - met| <= 2 holds for met from 3 to 7.
        const bool comparable = met >= 3 && met <= 7;
        EXPECT_EQ(check(P, r), comparable ? ComparableCheck::Comparable : ComparableCheck::Strategy)
            << met << " conditions";
    }
}

TEST(ComparableEvent, LargeEventsAndEmptyNumbers) {
    TEventParameters P = newEventParams();
    TKnowledgeRecord large = pastEvent();
    large.Numbers[kb::kOptimalNumber] = 30000;
    P.OptimalNumber = 50000;
    // 50000 has no audience class, so this passes only by the large-event rule (p >= 40000 and r
    // >= 30000).
    EXPECT_EQ(check(P, large), ComparableCheck::Comparable);
    // Equal empty answers still fail: they fall in no class and are far below the large-event
    // threshold.
    for (std::int32_t empty : {0, -999, -998}) {
        P.OptimalNumber = empty;
        TKnowledgeRecord same = pastEvent();
        same.Numbers[kb::kOptimalNumber] = empty;
        EXPECT_EQ(check(P, same), ComparableCheck::AudienceSize) << empty;
    }
}

TEST(Likeness, WiderTolerancesOnSixAnswers) {
    struct Case {
        int number;
        std::int32_t alike, unlike;
    };
    // The new event's age is 30, so 240 and -180 are exactly 210 away. -999 is 1029 away. 265 is
    // 50 + 215. Location2's -998 is 998 away from its tolerance of 20.
    const Case cases[] = {
        {kb::kAverageAge, 240, 241}, {kb::kAverageAge, -180, -999}, {kb::kPercentMen, 265, 266},
        {kb::kAnimosity, 21, 22},    {kb::kSubgroups, -21, -22},    {kb::kDrugsAlcohol, 21, 22},
        {kb::kLocation2, 20, 21},    {kb::kLocation2, -20, -998},
    };
    const TEventParameters P = newEventParams();
    for (const Case& c : cases) {
        TKnowledgeRecord r = pastEvent();
        r.Numbers[std::size_t(c.number)] = c.alike;
        EXPECT_EQ(likeness(P, r), 1) << kb::kNumberNames[std::size_t(c.number)] << c.alike;
        r.Numbers[std::size_t(c.number)] = c.unlike;
        EXPECT_EQ(likeness(P, r), 0) << kb::kNumberNames[std::size_t(c.number)] << c.unlike;
    }
    // The answers the comparison alone reads do not matter here.
    TKnowledgeRecord r = pastEvent();
    // Likeness reads neither the optimal number nor Fate, so values that would fail the comparison
    // still leave the event alike.
    r.Numbers[kb::kOptimalNumber] = 1000000;
    r.Numbers[kb::kFate] = -999;
    EXPECT_EQ(likeness(P, r), 1);
}

TEST(OutcomeTotals, MeansCountsAndTheSmallestShownProbability) {
    TOutcomeTotals t;
    AddOutcome(t, 1, 0, 1, 1);
    AddOutcome(t, 1, 0, 1, 0);
    // Values outside 0..1 are skipped, so the count is 2 and the mean is (1 + 0) / 2 = 0.5.
    AddOutcome(t, 1, 0, 1, 2);  // outside 0..1: neither added nor counted
    AddOutcome(t, 1, 0, 1, -1); // likewise
    EXPECT_EQ(OutcomeCount(t, 1), 2);
    EXPECT_DOUBLE_EQ(OutcomeMean(t, 1), 0.5);
    EXPECT_EQ(FormatOutcomeMean(t, 1), "0.50");
    // With no values counted, the mean becomes the -999 marker instead of a division by zero.
    EXPECT_EQ(OutcomeMean(t, 2), -999.0); // nothing counted
    EXPECT_EQ(FormatOutcomeMean(t, 2), "-999.00");

    struct Case {
        double sum, shown;
    };
    // Sums strictly between 0 and 0.01 are shown as 0.01. Zero, negative sums and sums of at least
    // 0.01 come back unchanged.
    const Case sums[] = {{0.0, 0.0},       {0.0025, 0.01}, {0.01, 0.01}, {0.0100001, 0.0100001},
                         {-0.005, -0.005}, {0.5, 0.5}};
    for (const Case& c : sums) {
        // OutcomeSum numbers outcomes from 1, so outcome 6 reads Sum[5].
        t.Sum[5] = c.sum;
        EXPECT_EQ(OutcomeSum(t, 6), c.shown) << c.sum;
    }
    // A reset clears both the counts and the sums.
    ResetOutcomeTotals(t);
    EXPECT_EQ(OutcomeCount(t, 1), 0);
    EXPECT_EQ(t.Sum[0], 0.0);
}
