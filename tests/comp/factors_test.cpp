// The factor functions: their values from the model's own examples, the
// motivation lines in both languages, the check lines and the group maxima.
#include "comp_fixture.h"

#include <functional>

namespace {

using comptest::CompTest;
using comptest::DefaultEvent;

using Tweak = std::function<void(TEventParameters&)>;
using Factor = std::function<double(TCompState&)>;

// Run keeps the computation state in state_, so tests can read the group maxima (sFact) and the
// event fields that the factor function left behind.
class Factors : public CompTest {
protected:
    // Runs one factor function on the default event with a tweak and returns
    // the factor; the lines it wrote are in ReportLines().
    double Run(const Factor& f, const Tweak& tweak, bool motivation = false, bool check = false) {
        // Each run starts from DefaultEvent and a fresh State, so nothing carries over between
        // calls except the report file, which the tests clear themselves.
        TEventParameters e = DefaultEvent();
        tweak(e);
        state_ = State(e, motivation, check);
        return f(state_);
    }
    TCompState state_;
};

// ---- Audience size ----

struct SizeCase {
    std::int32_t optimal, expected;
    double factor;
    // The size line is the motivation line expected before the impact line; an empty string means
    // only the impact line is expected.
    const char* sizeLine; // "" for none
};

TEST_F(Factors, ExpectedAudienceUncorrected) {
    // Where no size line is expected, the factor follows (expected - optimal) / optimal / 3. For
    // example, 250 against 100 gives 150 / 100 / 3 = 0.5, 400 against 100 gives 1, and 10000
    // against 5000 gives 1/3. Where that comes to 0 or nearly so, as for 10001 against 10000, the
    // test expects 0.01. The rows with a line expect other values, and the last rows feed
    // negative, zero and maximum int32 inputs.
    const SizeCase cases[] = {
        {100, 100, 0.01, ""},
        {100, 400, 1, ""},
        {100, 250, 0.5, ""},
        {10, 40, 0.25, "Less problems expected due to size of audience."},
        {10000, 10001, 0.01, "Extra problems expected due to size of audience."},
        {10000, 10000, 0.01, ""},
        {5000, 10000, 1.0 / 3, ""}, // exactly 10000: no multiplier, no line
        {10000, 45000, 1, "Extra problems expected due to size of audience."},
        {0, 7, 0.5, "Less problems expected due to size of audience."},
        {-5, 1, 0.01, "Less problems expected due to size of audience."},
        {100, -999, 0.01, "Less problems expected due to size of audience."},
        {1, 2147483647, 1, "Extra problems expected due to size of audience."},
    };
    for (const auto& c : cases) {
        // The report file accumulates across calls, so it is emptied before each case.
        ClearReport();
        const double f = Run(
            FactorExpectedAudienceU,
            [&](TEventParameters& e) {
                e.OptimalNumber = c.optimal;
                e.ExpectedNumber = c.expected;
            },
            true);
        EXPECT_DOUBLE_EQ(f, c.factor) << c.optimal << "/" << c.expected;
        QStringList expected;
        if (*c.sizeLine)
            expected << c.sizeLine;
        expected << "The impact of the expected audience is " + FormatReal(c.factor) + ".";
        EXPECT_EQ(ReportLines(), expected) << c.optimal << "/" << c.expected;
        // Optimum inputs of 0 or -5 must still leave an optimum of at least 1 in the state, so the
        // division has a positive divisor.
        EXPECT_GE(state_.EventParams.OptimalNumber, 1);
        // This factor must leave every group maximum at the 1 that State starts them with.
        EXPECT_EQ(state_.sFact, (OneBased<double, 3>{{1, 1, 1}}))
            << "no contribution to the maxima";
    }
}

struct CorrectionCase {
    std::int32_t month, weekday, mediaNow, mediaSoon, expected;
    // The shown value is the corrected audience as the line prints it, with the fraction dropped
    // toward zero: 1000 x 1.05 x 0.975 = 1023.75 shows as 1023, and -999 x 1.03 = -1028.97 shows
    // as -1028.
    const char* shown; // the corrected audience in the line; "" for no line
};

TEST_F(Factors, ExpectedAudienceCorrections) {
    // Month 6 with weekday 0 and both media answers at 2 expects no correction. Each other row
    // changes one input: July expects 1030, weekday 1 expects 1050, media now 0 expects 950, and
    // media soon 3 expects 1025. Month 8 with 10 still writes a line showing 10.
    const CorrectionCase cases[] = {
        {6, 0, 2, 2, 1000, ""},     {7, 0, 2, 2, 1000, "1030"},  {8, 0, 2, 2, 10, "10"},
        {6, 1, 2, 2, 1000, "1050"}, {6, 5, 2, 2, 1000, "1020"},  {6, 6, 2, 2, 1000, "1050"},
        {6, 7, 2, 2, 1000, ""},     {6, 0, 0, 2, 1000, "950"},   {6, 0, 3, 0, 1000, "1023"},
        {6, 0, 2, 3, 1000, "1025"}, {7, 0, 2, 2, -999, "-1028"},
    };
    for (const auto& c : cases) {
        ClearReport();
        Run(
            FactorExpectedAudienceC,
            [&](TEventParameters& e) {
                e.EventMonth = c.month;
                e.EventWeekday = c.weekday;
                e.MediaNow = c.mediaNow;
                e.MediaSoon = c.mediaSoon;
                e.ExpectedNumber = c.expected;
                // The optimum is fixed so that only the correction inputs vary between cases.
                e.OptimalNumber = 500;
            },
            true);
        const QStringList lines = ReportLines();
        ASSERT_FALSE(lines.isEmpty());
        if (*c.shown) {
            ASSERT_EQ(lines.size(), 2) << c.expected;
            EXPECT_EQ(lines[0],
                      QString("A correction is made for the expected audience: ") + c.shown + ".");
        } else {
            EXPECT_EQ(lines.size(), 1) << c.month << " " << c.weekday;
        }
        EXPECT_TRUE(lines.last().startsWith("The impact of the corrected expected audience is "));
        // Unlike the uncorrected factor, this one raises each group maximum to 2 in every case
        // here.
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(state_.sFact[k], 2);
    }
}

TEST_F(Factors, CorrectedAudienceIsWhatTheFactorUses) {
    const double f = Run(FactorExpectedAudienceC, [](TEventParameters& e) {
        e.EventMonth = 7;
        e.ExpectedNumber = 1000;
        e.OptimalNumber = 500;
    });
    // July scales 1000 to 1030 before the same formula: (1030 - 500) / 500 / 3 = 0.3533, which the
    // motivation test prints as 0.35.
    EXPECT_DOUBLE_EQ(f, (1000 * 1.03 - 500) / 500 / 3);
}

TEST_F(Factors, MediaCorrectionsMultiply) {
    // 1000 x 1.05 x 0.975 = 1023.75 against an optimum of 500.
    const double f = Run(FactorExpectedAudienceC, [](TEventParameters& e) {
        e.MediaNow = 3;
        e.MediaSoon = 0;
        e.ExpectedNumber = 1000;
        e.OptimalNumber = 500;
    });
    EXPECT_DOUBLE_EQ(f, (1023.75 - 500) / 500 / 3);
}

// With check on and motivation off, each call writes one pFact line with its factor to two
// decimals and no motivation line. The labels are matched exactly as the code writes them.
TEST_F(Factors, QuickCheckModeWritesOnlyTheCheckLines) {
    Run(
        FactorExpectedAudienceU, [](TEventParameters& e) { e.ExpectedNumber = 400; }, false, true);
    Run(
        FactorExpectedAudienceC, [](TEventParameters& e) { e.EventMonth = 7; }, false, true);
    EXPECT_EQ(ReportLines(),
              (QStringList{"pFact (ExpectedAudienceU): 1.00", "pFact (ExtectedAudienceC): 0.01"}));
}

TEST_F(Factors, TicketIsNeutral) {
    // Negative, zero and positive prices all give 1, and even with motivation on, only the check
    // line appears.
    for (const std::int32_t price : {-1, 0, 3, 4}) {
        ClearReport();
        EXPECT_EQ(
            Run(
                FactorTicket, [&](TEventParameters& e) { e.TicketPrice = price; }, true, true),
            1);
        EXPECT_EQ(ReportLines(), QStringList{"pFact (Ticket): 1.00"});
    }
}

// ---- Audience, timing and setting ----

TEST_F(Factors, AgeAndGender) {
    // For example, age 30 with dispersion 1 expects 1.2 x 1.05 and with dispersion -1 expects 1.2
    // alone. Out-of-range ages -999 and max int32 give 1.3 and 0.9.
    struct Case {
        std::int32_t age, dispersion, men;
        double factor;
    } const cases[] = {
        {70, 2, 50, 0.9},   {20, 0, 100, 2.145}, {30, 1, 50, 1.2 * 1.05}, {50, 2, 50, 1},
        {-999, 2, 50, 1.3}, {50, 2, 75, 1.25},   {30, -1, 50, 1.2},       {2147483647, 2, 50, 0.9},
    };
    for (const auto& c : cases) {
        const double f = Run(FactorAgeAndGender, [&](TEventParameters& e) {
            e.AverageAge = c.age;
            e.AgeDispersion = c.dispersion;
            e.PercentMen = c.men;
        });
        EXPECT_DOUBLE_EQ(f, c.factor) << c.age << " " << c.dispersion << " " << c.men;
        // The group maxima are the same in every case, 2.145 for groups 1 and 3 and 1 for group 2,
        // so they do not depend on the answers.
        EXPECT_EQ(state_.sFact[1], 2.145);
        EXPECT_EQ(state_.sFact[2], 1);
        EXPECT_EQ(state_.sFact[3], 2.145);
    }
}

// Age 70 with dispersion 2 gives 0.9, which FactorLineThreshold shows is not low enough for a Less
// line.
TEST_F(Factors, AgeAndGenderAtItsFloorWritesNoLine) {
    Run(
        FactorAgeAndGender,
        [](TEventParameters& e) {
            e.AverageAge = 70;
            e.AgeDispersion = 2;
        },
        true);
    EXPECT_TRUE(ReportLines().isEmpty());
}

TEST_F(Factors, DayAndTime) {
    // Start 10, duration 2, 100 expected, month 1, location2 1, temperature 0 and location1 0 make
    // the neutral event. Each later row changes one or two answers: start 2 with duration 0
    // expects 1.05 x 1.05 x 0.95, and 6000 expected at 14 expects 1.05 where 5000 gives 1.
    // Location1 3 adds 1.03 only when violence is true.
    struct Case {
        std::int32_t start, duration, expected, month, location2, temperature, location1;
        bool violence;
        double factor;
    } const cases[] = {
        // A neutral event: hour 10, ends at 13, winter, outside, 0 degrees.
        {10, 2, 100, 1, 1, 0, 0, true, 1},
        {2, 0, 100, 1, 1, 0, 0, true, 1.05 * 1.05 * 0.95},
        {14, 5, 6000, 1, 1, 0, 0, true, 1.05},
        {14, 5, 5000, 1, 1, 0, 0, true, 1},
        {17, 0, 100, 1, 1, 0, 0, true, 1.05},
        {10, 2, 100, 4, 1, 0, 0, true, 1.05},
        {10, 2, 100, 9, 1, 0, 0, true, 1.05},
        {10, 2, 100, 3, 1, 0, 0, true, 1},
        {10, 2, 100, 10, 1, 0, 0, true, 1},
        {10, 2, 100, 1, 0, 0, 0, true, 0.975},
        {10, 2, 100, 1, 1, 40, 0, true, 1.03},
        {10, 2, 100, 1, 1, -20, 0, true, 0.98},
        {10, 2, 100, 1, 1, 0, 3, true, 1.03},
        {10, 2, 100, 1, 1, 0, 3, false, 1},
        {-999, -999, -999, -999, -999, -999, -999, true, 1 + -999.0 / 1000},
    };
    for (const auto& c : cases) {
        // FactorDayAndTime takes the violence flag as a second argument, so it is wrapped to fit
        // the Factor signature.
        const double f = Run([&](TCompState& s) { return FactorDayAndTime(s, c.violence); },
                             [&](TEventParameters& e) {
                                 e.StartHour = c.start;
                                 e.DurationHours = c.duration;
                                 e.ExpectedNumber = c.expected;
                                 e.EventMonth = c.month;
                                 e.Location2 = c.location2;
                                 e.Temperature = c.temperature;
                                 e.Location1 = c.location1;
                             });
        EXPECT_DOUBLE_EQ(f, c.factor) << c.start << " " << c.duration << " " << c.month << " "
                                      << c.temperature << " " << c.location1;
        // One call raises the maxima of groups 1 and 3 to 1.25 in every case; group 2 is not
        // checked here.
        EXPECT_EQ(state_.sFact[1], 1.25);
        EXPECT_EQ(state_.sFact[3], 1.25);
    }
}

TEST_F(Factors, DayAndTimeLineOncePerComputation) {
    // Evening, long, summer and hot: both calls qualify, one line is written.
    const Tweak hot = [](TEventParameters& e) {
        e.StartHour = 20;
        e.DurationHours = 4;
        e.Temperature = 30;
        e.Location2 = 1;
        e.Location1 = 3;
    };
    // The violence call runs with motivation and check on; the accidents call reuses state_
    // directly, so both calls belong to the same computation.
    const double violence =
        Run([](TCompState& s) { return FactorDayAndTime(s, true); }, hot, true, true);
    const double accidents = FactorDayAndTime(state_, false);
    // Location1 3 adds 1.03 only for violence, so the two factors differ by exactly that
    // multiplier.
    EXPECT_DOUBLE_EQ(violence, accidents * 1.03);
    // The motivation line appears once, before the first check line, while each call writes its
    // own check line.
    EXPECT_EQ(ReportLines(),
              (QStringList{"Extra problems expected due to time of event in day and year.",
                           "pFact (DayAndTime): " + FormatReal(violence),
                           "pFact (DayAndTime): " + FormatReal(accidents)}));
    // Both calls raise group 1's maximum, and the two 1.25 contributions multiply.
    EXPECT_EQ(state_.sFact[1], 1.25 * 1.25);

    // The next computation has its own state and writes the line again.
    ClearReport();
    // Run builds a new state, so the once-per-computation record starts over.
    Run([](TCompState& s) { return FactorDayAndTime(s, true); }, hot, true);
    EXPECT_EQ(ReportLines().size(), 1);
}

TEST_F(Factors, Entrance) {
    // Answer 2 and the out-of-range -1 give 1 and no line. Answer 0 gives 1.15, and answers 1 and
    // 3 give 1.05; the test expects a line for 1.05 as well.
    struct Case {
        std::int32_t answer;
        double factor;
        bool line;
    } const cases[] = {
        {0, 1.15, true}, {1, 1.05, true}, {2, 1, false}, {3, 1.05, true}, {-1, 1, false}};
    for (const auto& c : cases) {
        ClearReport();
        const double f = Run(
            FactorEntrance, [&](TEventParameters& e) { e.Entrance = c.answer; }, true);
        EXPECT_DOUBLE_EQ(f, c.factor) << c.answer;
        EXPECT_EQ(ReportLines().size(), c.line ? 1 : 0) << c.answer;
        // Every entrance answer raises all three group maxima to 1.15.
        for (int k = 1; k <= 3; ++k)
            EXPECT_DOUBLE_EQ(state_.sFact[k], 1.15);
    }
}

TEST_F(Factors, AnimosityStepsAndCheckLines) {
    const double f = Run(
        FactorAnimosity,
        [](TEventParameters& e) {
            e.Animosity = 3;
            e.Subgroups = 3;
        },
        false, true);
    // Animosity 3 contributes 1.225 twice and subgroups 3 contributes 1.15, giving 1.7256 for one
    // pass, printed as 1.73. The returned factor is that value squared, 2.978, printed as 2.98 on
    // the Comb line.
    const double once = 1.225 * 1.225 * 1.15;
    EXPECT_DOUBLE_EQ(f, once * once);
    EXPECT_EQ(ReportLines(),
              (QStringList{"pFact (*Animosity - 1): 1.23", "pFact (*Animosity - 2): 1.50",
                           "pFact (*Subgr): 1.73", "pFact (*Terr): 1.73", "pFact (*ProAct): 1.73",
                           "pFact (*Comb): 2.98"}));
    // The maxima take one step of animosity and subgroups, 1.225 x 1.15, not the whole factor.
    for (int k = 1; k <= 3; ++k)
        EXPECT_DOUBLE_EQ(state_.sFact[k], 1.225 * 1.15);
}

TEST_F(Factors, Animosity) {
    // The lines field counts report lines, which are the animosity line plus the peace-detachment
    // line. Animosity 2 with subgroups 3 and peace 1 expects (1.15^3 x 0.9)^2 and two lines, while
    // subgroups 2 expects (1.15^2 x 1.1 x 0.9)^2 and one line.
    struct Case {
        std::int32_t animosity, subgroups, territory, peace;
        double factor;
        int lines;
    } const cases[] = {
        {0, 0, 0, 0, 1, 0},
        {1, 0, 0, 0, 1.075, 0},
        {2, 0, 0, 0, 1.15 * 1.15, 1},
        {0, 3, 0, 1, 1.035, 0}, // no line, so no peace-detachment line either
        {0, 0, 2, 0, 1.1, 1},   // exactly 1.1 writes a line
        {0, 0, 3, 0, 1, 0},
        {2, 3, 0, 1, (1.15 * 1.15 * 1.15 * 0.9) * (1.15 * 1.15 * 1.15 * 0.9), 2},
        {2, 2, 0, 1, (1.15 * 1.15 * 1.1 * 0.9) * (1.15 * 1.15 * 1.1 * 0.9), 1},
        {-1, -1, -1, -1, 1, 0},
    };
    for (const auto& c : cases) {
        ClearReport();
        const double f = Run(
            FactorAnimosity,
            [&](TEventParameters& e) {
                e.Animosity = c.animosity;
                e.Subgroups = c.subgroups;
                e.OwnTerritory = c.territory;
                e.PeaceDetachment = c.peace;
            },
            true);
        EXPECT_DOUBLE_EQ(f, c.factor) << c.animosity << " " << c.subgroups << " " << c.peace;
        EXPECT_EQ(ReportLines().size(), c.lines) << c.animosity << " " << c.subgroups;
    }
}

TEST_F(Factors, Drugs) {
    // Answers 1 to 3 step up by 0.025 each to 1.075, and -1 gives 1.
    const std::pair<std::int32_t, double> cases[] = {
        {0, 1}, {1, 1.025}, {2, 1.05}, {3, 1.075}, {-1, 1}};
    for (const auto& [answer, factor] : cases) {
        ClearReport();
        EXPECT_DOUBLE_EQ(
            Run(
                FactorDrugs, [a = answer](TEventParameters& e) { e.DrugsAlcohol = a; }, true),
            factor);
        EXPECT_TRUE(ReportLines().isEmpty()) << "no motivation";
        // Every answer raises all group maxima to 1.075, the top drugs factor.
        for (int k = 1; k <= 3; ++k)
            EXPECT_DOUBLE_EQ(state_.sFact[k], 1.075);
    }
}

TEST_F(Factors, RiscInc) {
    // Risk 3 with subgroups 2 expects 1.15 x 1.025, and with subgroups and animosity at 3 it
    // expects 1.15 x 1.05 x 1.05 = 1.267875. In these rows the maximum follows risk alone: 1 for
    // risk 0 or 1, 1.075 for 2 and 1.15 for 3.
    struct Case {
        std::int32_t risk, subgroups, animosity;
        double factor, maximum;
    } const cases[] = {
        {0, 3, 3, 1, 1},           {1, 3, 3, 1.05, 1},
        {2, 0, 0, 1.1, 1.075},     {2, 3, 3, 1.1 * 1.05 * 1.05, 1.075},
        {3, 3, 3, 1.267875, 1.15}, {3, 2, -1, 1.15 * 1.025, 1.15},
        {-1, 3, 3, 1, 1},
    };
    for (const auto& c : cases) {
        const double r = Run(FactorRiscInc, [&](TEventParameters& e) {
            e.RiskActivities = c.risk;
            e.Subgroups = c.subgroups;
            e.Animosity = c.animosity;
        });
        EXPECT_DOUBLE_EQ(r, c.factor) << c.risk << " " << c.subgroups << " " << c.animosity;
        EXPECT_DOUBLE_EQ(state_.sFact[1], c.maximum);
        EXPECT_EQ(state_.sFact[2], 1) << "pushing has no contribution";
        EXPECT_DOUBLE_EQ(state_.sFact[3], c.maximum);
    }
}

TEST_F(Factors, VisiblePolice) {
    // 5000 of each against 1000 expected still gives 1, and -999 inputs give 1. 100 riot police
    // give 1.15 with a line, 50 vehicles give 1.05 without one, and int32-sized inputs reach the
    // cap of 2.
    struct Case {
        std::int32_t expected, police, riot, vehicles;
        double factor;
        bool line;
    } const cases[] = {
        {1000, 5000, 5000, 5000, 1, false},
        {1001, 2000, 0, 0, 2, true}, // 2.998 before the cap
        {2000, 0, 100, 0, 1.15, true},
        {2000, 0, 0, 50, 1.05, false},
        {2000, -999, -999, -999, 1, false},
        {2000000000, 2000000000, 2000000000, 2000000000, 2, true},
    };
    for (const auto& c : cases) {
        ClearReport();
        const double f = Run(
            FactorVisiblePolice,
            [&](TEventParameters& e) {
                e.ExpectedNumber = c.expected;
                e.PoliceVisible = c.police;
                e.RiotPoliceVisible = c.riot;
                e.PoliceVehicles = c.vehicles;
            },
            true, true);
        EXPECT_DOUBLE_EQ(f, c.factor) << c.expected << " " << c.police;
        QStringList expected;
        if (c.line)
            expected << "Extra problems expected due to visibility of police.";
        expected << "pFact (VisiblePolice): " + FormatReal(c.factor);
        EXPECT_EQ(ReportLines(), expected);
        // Every case raises all group maxima to 2.
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(state_.sFact[k], 2);
    }
}

// ---- Expectation gap and police strategy ----

TEST_F(Factors, ExtremeExpectation) {
    // The pairs 2 against 0 or 3, and 0 against 2 or 3, replace the 0.5 passed in with 1.05. Every
    // other pair, including equal ones and -1, returns the 0.5 passed in.
    struct Case {
        double p, o;
        bool gap;
    } const cases[] = {
        {2, 0, true},  {2, 3, true},  {0, 2, true},  {0, 3, true},  {3, 0, false},
        {1, 2, false}, {2, 1, false}, {3, 2, false}, {2, 2, false}, {-1, 2, false},
    };
    for (const auto& c : cases) {
        ClearReport();
        const double f = Run(
            [&](TCompState& s) { return FactorExtremeExpectation(s, "problems", 0.5, c.p, c.o); },
            [](TEventParameters&) {}, true, true);
        EXPECT_DOUBLE_EQ(f, c.gap ? 1.05 : 0.5) << c.p << " " << c.o;
        QStringList expected;
        if (c.gap)
            expected << "Gap between expectation audience and organisation is large. This "
                        "increases the probability of problems.";
        // The check line prints whichever factor came back.
        expected << "pFact (ExtremeExpect.): " + FormatReal(f);
        EXPECT_EQ(ReportLines(), expected) << c.p << " " << c.o;
    }
}

TEST_F(Factors, StrategyPolice) {
    struct Case {
        const char* what;
        Tweak tweak;
        double factor;
        const char* opening; // opening word of the line, "" for none
    };
    // Defaults give 1. PercentTroubleMakers below 60 gives 1.25 - percent / 120, so 59 gives
    // 0.7583 with a Less line and 0 gives 1.25 with an Extra line, while 60 gives 1.
    const Case cases[] = {
        {"defaults", [](TEventParameters&) {}, 1, ""},
        {"59 percent", [](TEventParameters& e) { e.PercentTroubleMakers = 59; }, 1.25 - 59.0 / 120,
         "Less"},
        {"60 percent", [](TEventParameters& e) { e.PercentTroubleMakers = 60; }, 1, ""},
        {"0 percent", [](TEventParameters& e) { e.PercentTroubleMakers = 0; }, 1.25, "Extra"},
        {"goals yes, pastime possibly",
         [](TEventParameters& e) {
             e.AimedAtGoals = 2;
             e.AimedAtPastime = 1;
         },
         1.025 * 0.125 * 0.125 * 0.125, "Less"},
        {"share once",
         [](TEventParameters& e) {
             e.AimedAtGoals = 1;
             e.AimedAtPastime = 2;
             e.PlanFlexibility = 2;
             e.ZeroTolerance = 1;
         },
         0.4875, "Less"},
        {"enter territory", [](TEventParameters& e) { e.EnterTerritory = 2; }, 1.075, ""},
        {"crowd management and control",
         [](TEventParameters& e) {
             // Both crowd answers at 2 give 0.95 x 0.95 = 0.9025, which is not below 0.9, so no
             // Less line is written.
             e.CrowdManagement = 2;
             e.CrowdControl = 2;
         },
         0.9025, ""},
        {"with prior consultation unknown",
         [](TEventParameters& e) {
             // Prior consultation 3 adds a third 0.95, giving 0.857375, which falls below 0.9 and
             // so writes the Less line.
             e.CrowdManagement = 2;
             e.CrowdControl = 2;
             e.PriorConsultation = 3;
         },
         0.857375, "Less"},
        {"groups refusing unknown", [](TEventParameters& e) { e.GroupsRefusing = 3; }, 1.05, ""},
        {"audience treatment", [](TEventParameters& e) { e.AudienceTreatment = 2; }, 0.975, ""},
        {"restrict possibly", [](TEventParameters& e) { e.RestrictFreedom = 1; }, 1.0125, ""},
        {"restrict yes", [](TEventParameters& e) { e.RestrictFreedom = 2; }, 1.05, ""},
        {"crowd management possibly", [](TEventParameters& e) { e.CrowdManagement = 1; }, 0.9875,
         ""},
        {"riot control has no effect", [](TEventParameters& e) { e.RiotControl = 2; }, 1, ""},
        {"pastime alone has no effect", [](TEventParameters& e) { e.AimedAtPastime = 2; }, 1, ""},
        {"nothing chosen",
         [](TEventParameters& e) {
             // Fields 50 to 60 are set to -1 through number() so that no strategy answer is
             // chosen. PercentTroubleMakers 30 on its own would give 1.25 - 30 / 120 = 1, so the
             // expected 1 holds either way.
             for (int i = 50; i <= 60; ++i)
                 e.number(i) = -1;
             e.PercentTroubleMakers = 30;
         },
         1, ""},
    };
    for (const auto& c : cases) {
        ClearReport();
        // Motivation is on and check is off, so only the strategy line can appear.
        const double f = Run(FactorStrategyPolice, c.tweak, true);
        EXPECT_DOUBLE_EQ(f, c.factor) << c.what;
        const QStringList lines = ReportLines();
        if (*c.opening) {
            ASSERT_EQ(lines.size(), 1) << c.what;
            EXPECT_EQ(lines[0], QString(c.opening) +
                                    " problems expected due to the strategy followed by the "
                                    "police.");
        } else {
            EXPECT_TRUE(lines.isEmpty()) << c.what;
        }
    }
}

// ---- Motivation lines in both languages ----

struct LineCase {
    // Each case pairs an event tweak and a factor call with the exact lines expected in English
    // and in Dutch.
    const char* what;
    Tweak tweak;
    Factor run;
    QStringList english, dutch;
};

TEST_F(Factors, MotivationLinesInBothLanguages) {
    // The gap case passes its word in, so the English sentence ends with that given word. The size
    // and correction cases expect the impact line after the motivation line.
    const LineCase cases[] = {
        {"age",
         [](TEventParameters& e) { e.AverageAge = 20; },
         FactorAgeAndGender,
         {"Extra problems expected due to characteristics of the audience (average age, "
          "dispersion age and gender)."},
         {"Extra problemen verwacht als gevolg van kenmerken van het publiek (gemiddelde "
          "leeftijd, spreiding leeftijd en geslacht)."}},
        {"time",
         [](TEventParameters& e) {
             e.StartHour = 20;
             e.DurationHours = 4;
             e.Location2 = 1;
             e.Temperature = 30;
         },
         [](TCompState& s) { return FactorDayAndTime(s, true); },
         {"Extra problems expected due to time of event in day and year."},
         {"Extra problemen verwacht als gevolg van tijdstip evenement op dag en jaar."}},
        {"entrance",
         [](TEventParameters& e) { e.Entrance = 0; },
         FactorEntrance,
         {"Problems expected due to limited entrance facilities."},
         {"Problemen verwacht als gevolg van beperkte toegangsfaciliteiten."}},
        {"animosity",
         [](TEventParameters& e) {
             e.Animosity = 2;
             e.Subgroups = 3;
             e.PeaceDetachment = 1;
         },
         FactorAnimosity,
         {"Extra problems expected due to animosity among the audience.",
          "The effect of subgroups will be removed due to the use of the peace detachment."},
         {"Extra problemen verwacht als gevolg van veronderstelde animositeit in het publiek.",
          "Het effect van subgroepen zal worden ondervangen door de inzet van een "
          "vredesdetachement."}},
        {"police",
         [](TEventParameters& e) {
             // 2000 expected with 1000 visible police gives a factor high enough for the
             // visibility line.
             e.ExpectedNumber = 2000;
             e.PoliceVisible = 1000;
         },
         FactorVisiblePolice,
         {"Extra problems expected due to visibility of police."},
         {"Extra problemen verwacht als gevolg van zichtbaarheid politie"}},
        {"strategy",
         [](TEventParameters& e) {
             e.AimedAtGoals = 2;
             e.AimedAtPastime = 1;
         },
         FactorStrategyPolice,
         {"Less problems expected due to the strategy followed by the police."},
         {"Minder problemen verwacht als gevolg van de strategie van de politie."}},
        {"size",
         [](TEventParameters& e) {
             e.OptimalNumber = 10;
             e.ExpectedNumber = 40;
         },
         FactorExpectedAudienceU,
         {"Less problems expected due to size of audience.",
          "The impact of the expected audience is 0.25."},
         {"Minder problemen verwacht als gevolg van omvang publiek.",
          "De impact van de hoeveelheid verwacht publiek is 0.25."}},
        {"correction",
         [](TEventParameters& e) {
             // The July correction of 1000 to 1030 gives the 0.35 impact traced in
             // CorrectedAudienceIsWhatTheFactorUses.
             e.EventMonth = 7;
             e.ExpectedNumber = 1000;
             e.OptimalNumber = 500;
         },
         FactorExpectedAudienceC,
         {"A correction is made for the expected audience: 1030.",
          "The impact of the corrected expected audience is 0.35."},
         {"Er is gecorrigeerd voor de verwachte hoeveelheid publiek: 1030.",
          "De impact van de gecorrigeerde hoeveelheid verwacht publiek is 0.35."}},
        {"gap",
         [](TEventParameters&) {},
         [](TCompState& s) { return FactorExtremeExpectation(s, "problemen", 0.5, 0, 2); },
         {"Gap between expectation audience and organisation is large. This increases the "
          "probability of problemen."},
         {"Kloof tussen verwachting publiek en organisatie erg groot. Dit verhoogt de kans op "
          "problemen."}},
    };
    for (const auto& c : cases) {
        // SetLanguage updates both the settings store and the in-process Settings, and each
        // language runs in turn on a cleared report.
        for (const bool dutch : {false, true}) {
            SetLanguage(dutch);
            ClearReport();
            Run(c.run, c.tweak, true);
            EXPECT_EQ(ReportLines(), dutch ? c.dutch : c.english) << c.what;
            // Without the motivation nothing is written.
            ClearReport();
            Run(c.run, c.tweak, false);
            EXPECT_TRUE(ReportLines().isEmpty()) << c.what;
        }
    }
}

TEST_F(Factors, FactorLineThreshold) {
    // With motivation on and check off, WriteFactorLine writes its lines into the report.
    TCompState s = State(DefaultEvent(), true, false);
    // Values of 1.1 and above write an Extra line, values below 0.9 write a Less line, and 0.9 and
    // 1.0 write nothing. The return value says whether a line was written, and the line is the
    // opening word followed by the two given strings.
    EXPECT_TRUE(WriteFactorLine(s, 1.1, "", " a."));
    EXPECT_FALSE(WriteFactorLine(s, 0.9, "", " b."));
    EXPECT_FALSE(WriteFactorLine(s, 1.0, "", " c."));
    EXPECT_TRUE(WriteFactorLine(s, 0.89, "", " d."));
    EXPECT_EQ(ReportLines(), (QStringList{"Extra a.", "Less d."}));
}

} // namespace
