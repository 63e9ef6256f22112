// The probability chain: the chained factor ranges pFact, the attitude terms
// ExpAtt and the organisation terms pOrgT, from the answers of one event.
#include "Zav_00.h"
#include "Zav_31.h"
#include "ansi.h"

namespace {

// Points of one organisation answer: answers above the limit (unknown, not
// applicable) add nothing; -1 (no choice) adds more than the worst answer.
double Points(std::int32_t answer, std::int32_t limit, double weight, double top) {
    // An answer equal to the limit still counts; only larger ones are dropped.
    if (answer > limit)
        return 0;
    return weight * (top - D(answer));
}

// sFact is reset to 1 before the factor calls, so the divisor used at the end starts from a
// neutral product.
void ChainFactorRanges(TCompState& c) {
    for (int k = 1; k <= 3; ++k)
        c.sFact[k] = 1.0;

    // The five factors of the starting product, called in this order.
    const double ticket = FactorTicket(c);
    const double entrance = FactorEntrance(c);
    const double animosity = FactorAnimosity(c);
    const double drugs = FactorDrugs(c);
    const double police = FactorVisiblePolice(c);
    // All three kinds start from the same product.
    const double start = ticket * entrance * animosity * drugs * police;
    for (int k = 1; k <= 3; ++k)
        c.pFact[k].High = start;
    WriteCheckLine(c, "pFact (Ticket etc): ", c.pFact[1].High);

    // Age and gender apply to kinds 1 and 3 only. Kind 2 is copied from kind 3 further down, so it
    // picks them up through that copy.
    const double a = FactorAgeAndGender(c);
    c.pFact[1].High = c.pFact[1].High * a;
    c.pFact[3].High = c.pFact[3].High * a;

    // Kind 1 takes the day-and-time factor with true, kind 3 with false; kind 2 later inherits
    // kind 3's.
    c.pFact[1].High = FactorDayAndTime(c, true) * c.pFact[1].High;
    c.pFact[3].High = FactorDayAndTime(c, false) * c.pFact[3].High;

    // Pushing starts from the accidents value reached so far.
    const double r = FactorRiscInc(c);
    // The order matters: kind 2 is set from kind 3 before kind 3 is multiplied again. Example:
    // kind 3 at 0.5 and r = 1.2 give kind 2 0.6 and kind 3 0.72.
    c.pFact[1].High = c.pFact[1].High * r;
    c.pFact[2].High = c.pFact[3].High * r;
    c.pFact[3].High = c.pFact[3].High * r * r;

    const double s = FactorStrategyPolice(c);
    for (int k = 1; k <= 3; ++k)
        c.pFact[k].High = c.pFact[k].High * s;

    // The ends differ only by the audience factor: as entered for Low,
    // corrected for High.
    const double u = FactorExpectedAudienceU(c);
    // Low is taken from High before High gets the corrected factor, so the two ends differ by u
    // against cf. Swapping the two loops would put both factors on Low.
    for (int k = 1; k <= 3; ++k)
        c.pFact[k].Low = c.pFact[k].High * u;
    const double cf = FactorExpectedAudienceC(c);
    for (int k = 1; k <= 3; ++k)
        c.pFact[k].High = c.pFact[k].High * cf;
    // Needed because u can exceed cf, which would leave Low above High.
    for (int k = 1; k <= 3; ++k)
        OrderPair(c.pFact[k].Low, c.pFact[k].High);

    // Only kind 1 is checked, after ordering; its ends are equal when u and cf are equal.
    if (c.pFact[1].Low == c.pFact[1].High && c.WriteMotivation)
        WriteTempLine(LangText(
            "De aanpassing van het verwachte publiek heeft geen invloed op de berekende kansen.",
            "The correction for the expected audience does not effect the probabilities that "
            "have been computed."));
    WriteCheckLine(c, "pFact (Tot.): ", c.pFact[1].Low);
    WriteCheckLine(c, "sFact (Max.): ", c.sFact[1]);

    // Divide by the largest value each product could have reached.
    for (int k = 1; k <= 3; ++k) {
        // Each end is floored at 0.01 here but not capped at 1.
        c.pFact[k].Low = ClampLow(c.pFact[k].Low / c.sFact[k]);
        c.pFact[k].High = ClampLow(c.pFact[k].High / c.sFact[k]);
    }
}

void ChainAttitudeTerms(TCompState& c) {
    const TEventParameters& p = c.EventParams;

    // Expectations of the two sides.
    ResetScale(c);
    AddScaleItem(c, 0, 2, D(p.ExpectsProblemsP));
    AddScaleItem(c, 0, 2, D(p.ExpectsProblemsO));
    // With both values in 0..2, b is their mean divided by 2. Values outside that range are left
    // out, and with none left b is -9.99.
    const double b = ScaleMeanNormalized(c);
    const QString word = zav::fromAnsi(c.ProblemsWord.Word.str());
    const double g =
        FactorExtremeExpectation(c, word, b, D(p.ExpectsProblemsP), D(p.ExpectsProblemsO));
    // The floor is applied before doubling, so this term is at least 0.02.
    c.ExpAtt[1][1] = 2 * ClampLow(g);
    WriteCheckLine(c, "ExpAtt - 1: ", c.ExpAtt[1][1]);
    c.ExpAtt[1][2] = 2 * ClampLow(D(p.ExpectsProblemsP) / 2);
    c.ExpAtt[1][3] = 2 * ClampLow(D(p.ExpectsProblemsO) / 2);

    // Reputation, audience-and-media side.
    ResetScale(c);
    AddScaleItem(c, 0, 4, D(p.ReputationEventP));
    AddScaleItem(c, 0, 4, D(p.ReputationAuxP));
    AddScaleItem(c, 0, 4, D(p.ReputationPerformerP));
    WriteCheckLine(c, "ReputP: ", ScaleMeanNormalized(c));
    // A better reputation lowers the term. A normalized mean of 0.75 gives (1 - 0.75) * 3/4 =
    // 0.1875; a mean of 0.99 or more is floored, giving 0.01 * 3/4 = 0.0075.
    c.pReputP = ClampLow(1 - ScaleMeanNormalized(c)) * 3 / 4;
    WriteCheckLine(c, "pReputP: ", c.pReputP);
    // The audience-side reputation raises column 2 of rows 1 and 2 only; row 3 gets none of it.
    c.ExpAtt[1][2] = c.ExpAtt[1][2] + c.pReputP;
    c.ExpAtt[2][2] = c.ExpAtt[2][2] + c.pReputP;

    // Reputation, organisation-and-authorities side.
    ResetScale(c);
    AddScaleItem(c, 0, 4, D(p.ReputationEventO));
    AddScaleItem(c, 0, 4, D(p.ReputationPerformerO));
    WriteCheckLine(c, "ReputO: ", ScaleMeanNormalized(c));
    c.pReputO = ClampLow(1 - ScaleMeanNormalized(c)) * 3 / 4;
    c.ExpAtt[1][3] = c.ExpAtt[1][3] + c.pReputO;
    c.ExpAtt[2][3] = c.ExpAtt[2][3] + c.pReputO;
    // pReput averages both sides and goes into column 1 of every row below.
    c.pReput = (c.pReputP + c.pReputO) / 2;
    WriteCheckLine(c, "pReput: ", c.pReput);

    // Social commotion.
    ResetScale(c);
    AddScaleItem(c, 0, 3, D(p.CommotionP));
    AddScaleItem(c, 0, 3, D(p.CommotionO));
    // Commotion raises its term directly, while reputation enters as 1 minus its mean.
    c.pCommot = ClampLow(ScaleMeanNormalized(c)) * 3 / 4;
    WriteCheckLine(c, "pCommot: ", c.pCommot);

    // Averaging, row by row; accidents divide by 7, the other kinds by 8.
    const double pc = ClampLow(D(p.CommotionP) / 3);
    const double oc = ClampLow(D(p.CommotionO) / 3);
    // Indexed 1 to 3, like the loops. Example: a row sum of 0.9 gives 0.9 / 7 ≈ 0.129 in row 3 and
    // 0.1125 in rows 1 and 2.
    const OneBased<double, 3> divisor{{8, 8, 7}};
    for (int k = 1; k <= 3; ++k)
        c.ExpAtt[k][1] = ClampHigh((c.ExpAtt[k][1] + c.pReput + c.pCommot) / divisor[k]);
    for (int k = 1; k <= 3; ++k)
        c.ExpAtt[k][2] = ClampHigh((pc + c.ExpAtt[k][2]) / divisor[k]);
    for (int k = 1; k <= 3; ++k)
        c.ExpAtt[k][3] = ClampHigh((oc + c.ExpAtt[k][3]) / divisor[k]);
    WriteCheckLine(c, "ExpAtt: ", c.ExpAtt[1][1]);
}

void ChainOrganisationTerms(TCompState& c) {
    const TEventParameters& p = c.EventParams;

    c.pOrg = 0;
    // Answers above their limit add 0. The organisation sum is divided by 64, transport by 32 and
    // authorities by 64.
    c.pOrg = c.pOrg + Points(p.OrgExperienceManagement, 4, 4, 4);
    c.pOrg = c.pOrg + Points(p.OrgExperienceScenarios, 4, 2, 4);
    c.pOrg = c.pOrg + Points(p.OrgExperienceSecurity, 4, 4, 4);
    c.pOrg = c.pOrg + Points(p.OrgCapacitySecurity, 3, 3, 4);
    c.pOrg = c.pOrg / 64;
    WriteCheckLine(c, "pOrg: ", c.pOrg);

    c.pTrans = 0;
    c.pTrans = c.pTrans + Points(p.TransportQuality, 4, 2, 4);
    c.pTrans = c.pTrans + Points(p.TransportCapacity, 3, 3, 3);
    c.pTrans = c.pTrans / 32;
    WriteCheckLine(c, "pTrans: ", c.pTrans);

    c.pAuth = 0;
    c.pAuth = c.pAuth + Points(p.AuthExperienceManagement, 4, 2, 4);
    c.pAuth = c.pAuth + Points(p.AuthExperienceScenarios, 4, 1, 4);
    c.pAuth = c.pAuth + Points(p.AuthExperienceInfo, 4, 3, 4);
    c.pAuth = c.pAuth + Points(p.AuthCapacityExecutives, 3, 2, 3);
    c.pAuth = c.pAuth / 64;
    WriteCheckLine(c, "pAuth: ", c.pAuth);

    // Kind 1 averages the organisation score with the authorities' score, kinds 2 and 3 with the
    // transport score, each kept within [0.01, 1].
    c.pOrgT[1] = ClampHigh(ClampLow((c.pOrg + c.pAuth) / 2));
    c.pOrgT[2] = ClampHigh(ClampLow((c.pOrg + c.pTrans) / 2));
    c.pOrgT[3] = c.pOrgT[2];
    WriteCheckLine(c, "pOrgT: ", c.pOrgT[1]);
}

} // namespace

// Runs the three parts in turn. Each writes its own report lines, so this order also sets the
// order of the report.
void ComputeProbabilities(TCompState& c) {
    ChainFactorRanges(c);
    ChainAttitudeTerms(c);
    ChainOrganisationTerms(c);
}
