// The factor functions: each reads a few answers of the event, returns one
// factor around 1, explains itself in the motivation, prints its value in
// check mode and multiplies the group maxima sFact by the largest value it is
// taken to reach.
//
// Answers are 32-bit numbers that may hold anything a parameter file brings;
// they are turned into doubles before any arithmetic, so no extreme answer
// can overflow.
#include "Zav_00.h"
#include "Zav_31.h"
#include "ansi.h"

#include <cmath>

namespace {

// Every factor's contribution to the maxima of the kinds it names.
void MultiplyAllMaxima(TCompState& c, double m) {
    // Every kind's maximum is multiplied by the same m; callers pass the largest value their own
    // factor is taken to reach, such as 2 for the two audience and police factors whose results
    // stay at or below that.
    c.sFact[1] = c.sFact[1] * m;
    c.sFact[2] = c.sFact[2] * m;
    c.sFact[3] = c.sFact[3] * m;
}

} // namespace

// ---- Audience size ----

// How far an audience exceeds the optimal number, as a fraction of an excess
// of three times the optimum: 0.01 at or below the optimum, 1 from three
// times above it.
double AudienceSizeFactor(TCompState& c, bool WriteSizeLine, double Audience) {
    // A non-const reference, because the repair of OptimalNumber below is written into the
    // computation's parameters, so every later factor and call sees 1 instead of a zero or
    // negative optimum.
    TEventParameters& p = c.EventParams;
    // A non-positive optimum would divide by zero or turn the sign of the excess around.
    if (p.OptimalNumber <= 0)
        p.OptimalNumber = 1;
    const double optimal = D(p.OptimalNumber);
    // Relative excess: with an optimum of 1000, an audience of 4000 gives d = 3 and one of 500
    // gives d = -0.5.
    double d = (Audience - optimal) / optimal;
    // Small audiences have their excess halved, and below 50 halved again: an audience of 40 has d
    // divided by 4.
    if (Audience < 100) {
        d = d / 2;
        if (Audience < 50)
            d = d / 2;
    }
    // The thresholds add up: above 40000 all four apply, 1.03 x 1.03 x 1.02 x 1.02, about 1.104.
    if (Audience > 10000)
        d = d * 1.03;
    if (Audience > 20000)
        d = d * 1.03;
    if (Audience > 30000)
        d = d * 1.02;
    if (Audience > 40000)
        d = d * 1.02;
    // Only the call from FactorExpectedAudienceU asks for these sentences, and only audiences
    // below 100 or above 10000 get one.
    if (c.WriteMotivation && WriteSizeLine) {
        const QString suffix = LangText(" problemen verwacht als gevolg van omvang publiek.",
                                        " problems expected due to size of audience.");
        if (Audience < 100)
            WriteTempLine(LangText("Minder", "Less") + suffix);
        else if (Audience > 10000)
            WriteTempLine(QStringLiteral("Extra") + suffix);
    }
    if (d < 0)
        d = ClampLow(d);
    // Capping d at 3 keeps d / 3 at most 1: optimum 1000 and audience 5000 give d = 4, then 3,
    // then 1; audience 2500 gives 0.5.
    if (d > 3)
        d = 3;
    return ClampLow(d / 3);
}

double FactorExpectedAudienceU(TCompState& c) {
    // Unlike the corrected variant, this factor leaves the maxima sFact untouched.
    const double Fu = AudienceSizeFactor(c, true, D(c.EventParams.ExpectedNumber));
    if (c.WriteMotivation)
        WriteTempLine(LangText("De impact van de hoeveelheid verwacht publiek is ",
                               "The impact of the expected audience is ") +
                      FormatReal(Fu) + QStringLiteral("."));
    WriteCheckLine(c, "pFact (ExpectedAudienceU): ", Fu);
    return Fu;
}

double FactorExpectedAudienceC(TCompState& c) {
    TEventParameters& p = c.EventParams;
    // The corrections multiply one another: month 7 with weekday 1 gives 1.03 x 1.05 = 1.0815, so
    // 10000 expected becomes 10815.
    double CorrectedAudience = D(p.ExpectedNumber);
    if (p.EventMonth == 7)
        CorrectedAudience = CorrectedAudience * 1.03;
    if (p.EventMonth == 8)
        CorrectedAudience = CorrectedAudience * 1.03;
    if (p.EventWeekday == 1)
        CorrectedAudience = CorrectedAudience * 1.05;
    if (p.EventWeekday == 5)
        CorrectedAudience = CorrectedAudience * 1.02;
    if (p.EventWeekday == 6)
        CorrectedAudience = CorrectedAudience * 1.05;
    if (p.MediaNow == 0)
        CorrectedAudience = CorrectedAudience * RiskFactor(false, 1, 3);
    if (p.MediaNow == 3)
        CorrectedAudience = CorrectedAudience * RiskFactor(true, 1, 3);
    if (p.MediaSoon == 0)
        CorrectedAudience = CorrectedAudience * RiskFactor(false, 1, 2);
    if (p.MediaSoon == 3)
        CorrectedAudience = CorrectedAudience * RiskFactor(true, 1, 2);
    if (p.OptimalNumber <= 0)
        p.OptimalNumber = 1;
    // Written only when some correction changed the number; the shown number is cut toward zero,
    // so 10815.6 appears as 10815.
    if (c.WriteMotivation && CorrectedAudience != D(p.ExpectedNumber))
        WriteTempLine(LangText("Er is gecorrigeerd voor de verwachte hoeveelheid publiek: ",
                               "A correction is made for the expected audience: ") +
                      QString::number(static_cast<qint64>(std::trunc(CorrectedAudience))) +
                      QStringLiteral("."));
    // False, so the sentences about audience size come only from FactorExpectedAudienceU and are
    // not repeated.
    const double Fc = AudienceSizeFactor(c, false, CorrectedAudience);
    if (c.WriteMotivation)
        WriteTempLine(LangText("De impact van de gecorrigeerde hoeveelheid verwacht publiek is ",
                               "The impact of the corrected expected audience is ") +
                      FormatReal(Fc) + QStringLiteral("."));
    WriteCheckLine(c, "pFact (ExtectedAudienceC): ", Fc);
    MultiplyAllMaxima(c, 2);
    return Fc;
}

// The ticket price has no effect on the model.
double FactorTicket(TCompState& c) {
    // Neither the motivation nor the maxima sFact are touched.
    WriteCheckLine(c, "pFact (Ticket): ", 1);
    return 1;
}

// ---- Audience, timing and setting ----

double FactorAgeAndGender(TCompState& c) {
    const TEventParameters& p = c.EventParams;
    // An average age of 50 gives 1, 30 gives 1.2, 20 or younger is capped at 1.3, and 60 or older
    // is raised to 0.9.
    double f = 1 - (D(p.AverageAge) - 50) / 100;
    if (f > 1.3)
        f = 1.3;
    if (f < 0.9)
        f = 0.9;
    // Only dispersion answers 0 and 1 raise the factor; any other answer leaves it.
    if (p.AgeDispersion == 1)
        f = f * 1.05;
    if (p.AgeDispersion == 0)
        f = f * 1.1;
    // The share of men above half adds its excess: 80% men multiplies by 1.3.
    if (p.PercentMen > 50)
        f = f * (1 + (D(p.PercentMen) - 50) / 100);
    WriteFactorLine(c, f,
                    " problemen verwacht als gevolg van kenmerken van het publiek (gemiddelde "
                    "leeftijd, spreiding leeftijd en geslacht).",
                    " problems expected due to characteristics of the audience (average age, "
                    "dispersion age and gender).");
    WriteCheckLine(c, "pFact (AgeAndGender): ", f);
    // 1.3 x 1.1 x 1.5: the largest factor for a share of men of at most 100%.
    c.sFact[1] = c.sFact[1] * 2.145;
    // Kind 2 is left out here, as in FactorDayAndTime and FactorRiscInc.
    c.sFact[3] = c.sFact[3] * 2.145;
    return f;
}

double FactorDayAndTime(TCompState& c, bool ForViolence) {
    const TEventParameters& p = c.EventParams;
    double f = 1;
    const double b = p.ExpectedNumber > 5000 ? 2 : 1; // hours added to the end time
    double h = D(p.StartHour);
    if (h < 4)
        h = h + 24; // a start at hour 0 to 3 counts as hour 24 to 27
    // A start after hour 16 raises the factor by 5%, and so does every early-morning start, since
    // those were moved to 24 to 27.
    if (h > 16)
        f = f * 1.05;
    // End hour plus the margin b: a start at 22 lasting 5 hours for 6000 people gives e = 29, so
    // both 1.05 and 0.95 apply, 0.9975.
    const double e = D(p.DurationHours) + h + b;
    if (e > 20)
        f = f * 1.05;
    if (e > 26)
        f = f * 0.95;
    if (p.EventMonth >= 4 && p.EventMonth <= 9)
        f = f * 1.05;
    if (p.Location2 == 0)
        f = f * RiskFactor(false, 1, 2);
    // Capped at 30, the temperature adds at most 3%: 25 degrees gives 1.025, while a negative
    // temperature lowers f, -10 giving 0.99.
    double t = D(p.Temperature);
    if (t > 30)
        t = 30;
    f = f * (1 + t / 1000);
    if (ForViolence && p.Location1 == 3)
        f = f * 1.03;
    // The line is written at most once per computation, by the first of the
    // two calls whose factor qualifies.
    if (!c.DayTimeLineWritten &&
        WriteFactorLine(c, f,
                        " problemen verwacht als gevolg van tijdstip evenement op dag en jaar.",
                        " problems expected due to time of event in day and year."))
        c.DayTimeLineWritten = true;
    WriteCheckLine(c, "pFact (DayAndTime): ", f);
    c.sFact[1] = c.sFact[1] * 1.25;
    c.sFact[3] = c.sFact[3] * 1.25;
    return f;
}

double FactorEntrance(TCompState& c) {
    double f = 1;
    switch (c.EventParams.Entrance) {
    case 0: // bad
        f = RiskFactor(true, 3, 3);
        break;
    case 1: // moderate
    case 3: // not applicable
        f = RiskFactor(true, 1, 3);
        break;
    default: // good, or anything else
        break;
    }
    if (c.WriteMotivation && f != 1)
        WriteTempLine(LangText("Problemen verwacht als gevolg van beperkte toegangsfaciliteiten.",
                               "Problems expected due to limited entrance facilities."));
    WriteCheckLine(c, "pFact (Entrance): ", f);
    // The maxima take the value of the worst answer, case 0, whatever the answer was.
    MultiplyAllMaxima(c, RiskFactor(true, 3, 3));
    return f;
}

double FactorAnimosity(TCompState& c) {
    const TEventParameters& p = c.EventParams;
    double f = 1;
    if (p.Animosity >= 1)
        f = f * RiskFactor(true, D(p.Animosity), 4);
    WriteCheckLine(c, "pFact (*Animosity - 1): ", f);
    // At animosity 2 or more the same term is applied a second time, so it enters squared.
    if (p.Animosity >= 2)
        f = f * RiskFactor(true, D(p.Animosity), 4);
    WriteCheckLine(c, "pFact (*Animosity - 2): ", f);
    if (p.Subgroups >= 1)
        f = f * RiskFactor(true, D(p.Subgroups), 3);
    WriteCheckLine(c, "pFact (*Subgr): ", f);
    if (p.OwnTerritory == 2)
        f = f * RiskFactor(true, 2, 3);
    WriteCheckLine(c, "pFact (*Terr): ", f);
    if (p.PeaceDetachment == 1)
        f = f * 0.9;
    WriteCheckLine(c, "pFact (*ProAct): ", f);
    // With animosity and subgroups both at 2 or more, the whole product so far is squared: 1.4
    // becomes 1.96; the 0.9 of a peace detachment is squared with it.
    if (p.Animosity >= 2 && p.Subgroups >= 2 && f > 1)
        f = f * f;
    WriteCheckLine(c, "pFact (*Comb): ", f);
    const bool written = WriteFactorLine(
        c, f, " problemen verwacht als gevolg van veronderstelde animositeit in het publiek.",
        " problems expected due to animosity among the audience.");
    // The sentence on the peace detachment only follows a written animosity line.
    if (written && p.Subgroups >= 3 && p.PeaceDetachment == 1)
        WriteTempLine(LangText("Het effect van subgroepen zal worden ondervangen door de inzet "
                               "van een vredesdetachement.",
                               "The effect of subgroups will be removed due to the use of the "
                               "peace detachment."));
    // Every kind's maximum takes these two fixed terms, whatever the answers were.
    for (int k = 1; k <= 3; ++k)
        c.sFact[k] = c.sFact[k] * RiskFactor(true, 3, 4) * RiskFactor(true, 3, 3);
    return f;
}

double FactorDrugs(TCompState& c) {
    // No motivation line is written for this factor.
    const double f = RiskFactor(true, D(c.EventParams.DrugsAlcohol), 2);
    WriteCheckLine(c, "pFact (Drugs): ", f);
    MultiplyAllMaxima(c, RiskFactor(true, 3, 2));
    return f;
}

double FactorRiscInc(TCompState& c) {
    const TEventParameters& p = c.EventParams;
    double r = RiskFactor(true, D(p.RiskActivities), 3);
    // From risk activity 2 on, the subgroup and animosity answers join, as the second argument
    // rather than the first.
    if (p.RiskActivities >= 2)
        r = r * RiskFactor(true, 1, D(p.Subgroups)) * RiskFactor(true, 1, D(p.Animosity));
    WriteCheckLine(c, "pFact (RiscInc): ", r);
    // Unlike most factors, the maxima here depend on the event's own answer, not on a fixed worst
    // case.
    c.sFact[3] = c.sFact[3] * RiskFactor(true, 3, D(p.RiskActivities));
    c.sFact[1] = c.sFact[1] * RiskFactor(true, 3, D(p.RiskActivities));
    return r;
}

double FactorVisiblePolice(TCompState& c) {
    const TEventParameters& p = c.EventParams;
    double f = 1;
    // Events of 1000 or fewer keep f = 1. With 2000 expected, 100 police, 20 riot police and 10
    // vehicles: 1 + 0.05 + 0.03 + 0.01 = 1.09.
    if (p.ExpectedNumber > 1000) {
        const double N = D(p.ExpectedNumber);
        if (p.PoliceVisible > 0)
            f = f + D(p.PoliceVisible) / N;
        if (p.RiotPoliceVisible > 0)
            f = f + 3 * D(p.RiotPoliceVisible) / N;
        if (p.PoliceVehicles > 0)
            f = f + 2 * D(p.PoliceVehicles) / N;
    }
    // Judged before the cap; the Dutch sentence has no full stop.
    WriteFactorLine(c, f, " problemen verwacht als gevolg van zichtbaarheid politie",
                    " problems expected due to visibility of police.");
    // The cap at 2 matches the factor 2 given to the maxima below.
    if (f > 2)
        f = 2;
    WriteCheckLine(c, "pFact (VisiblePolice): ", f);
    MultiplyAllMaxima(c, 2);
    return f;
}

// ---- Expectation gap and police strategy ----

double FactorExtremeExpectation(TCompState& c, const QString& Word, double Base, double ExpectP,
                                double ExpectO) {
    double f = Base;
    // One side expects problems while the other does not or cannot say.
    const bool gap = (ExpectP == 2 && (ExpectO == 0 || ExpectO == 3)) ||
                     (ExpectP == 0 && (ExpectO == 2 || ExpectO == 3));
    // A gap replaces Base instead of multiplying it; ExpectP 1, and any two equal answers, never
    // make a gap.
    if (gap) {
        f = RiskFactor(true, 1, 3);
        if (c.WriteMotivation)
            WriteTempLine(LangText("Kloof tussen verwachting publiek en organisatie erg groot. "
                                   "Dit verhoogt de kans op ",
                                   "Gap between expectation audience and organisation is large. "
                                   "This increases the probability of ") +
                          Word + QStringLiteral("."));
    }
    WriteCheckLine(c, "pFact (ExtremeExpect.): ", f);
    return f;
}

double FactorStrategyPolice(TCompState& c) {
    const TEventParameters& p = c.EventParams;
    double f = 1;
    if (p.PercentTroubleMakers < 60) {
        const double P = D(p.PercentTroubleMakers);
        // The term equals (60 - P) / 120 + 0.75: P = 0 gives 1.25 and P = 30 gives 1; from 60 on
        // no term is applied.
        const double TroubleMakerTerm = ((60 - P) / 60 + 0.5 - 1) * 2 / 4 + 1;
        f = f * TroubleMakerTerm;
    }
    if (p.PlanFlexibility > 0)
        f = f * RiskFactor(false, 1, D(p.PlanFlexibility));
    if (p.AudienceTreatment > 0)
        f = f * RiskFactor(false, 1, D(p.AudienceTreatment));
    if (p.PriorConsultation > 0)
        f = f * RiskFactor(false, 1, D(p.PriorConsultation));
    if (p.GroupsRefusing > 0)
        f = f * RiskFactor(true, 1, D(p.GroupsRefusing));
    if (p.AimedAtGoals == 1 || p.AimedAtGoals == 2) {
        f = f * RiskFactor(true, 1, D(p.AimedAtGoals));
        if (p.AimedAtPastime == 1 || p.AimedAtPastime == 2) {
            // An audience aimed at both goals and pastime: by far the
            // strongest terms of the factor.
            const double GoalsPastimeShare = 2 * (3 - D(p.AimedAtGoals)) * D(p.AimedAtPastime) / 16;
            // Goals 1 with pastime 2 give 2 x 2 x 2 / 16 = 0.5, goals 2 with pastime 1 give 0.125;
            // with no flexible plan and no zero tolerance it is applied three times, 0.125 cubed
            // being about 0.002.
            f = f * GoalsPastimeShare;
            if (p.PlanFlexibility == 0)
                f = f * GoalsPastimeShare;
            if (p.ZeroTolerance == 0)
                f = f * GoalsPastimeShare;
        }
    }
    // Answers 3 and above add no term; lower answers enter multiplied by 1.5, as in the two crowd
    // terms below.
    if (p.RestrictFreedom < 3)
        f = f * RiskFactor(true, 1, 1.5 * D(p.RestrictFreedom));
    if (p.EnterTerritory == 2)
        f = f * RiskFactor(true, 1, 4);
    if (p.CrowdManagement < 3)
        f = f * RiskFactor(false, 1, 1.5 * D(p.CrowdManagement));
    if (p.CrowdControl < 3)
        f = f * RiskFactor(false, 1, 1.5 * D(p.CrowdControl));
    WriteFactorLine(c, f, " problemen verwacht als gevolg van de strategie van de politie.",
                    " problems expected due to the strategy followed by the police.");
    WriteCheckLine(c, "pFact (StrategyPolice): ", f);
    // This factor leaves the maxima sFact as they are.
    return f;
}
