// The weighted combination: for each incident kind and pair, a weighted mean
// of the chained factor, the attitude term and the organisation term, scaled
// by the kind's total weight and by a weighted mean of the two subjective
// scales, rounded to two decimals.
#include "Zav_00.h"
#include "Zav_31.h"

#include <cmath>

void CombineResults(TCompState& c) {
    const TWeightRecord& w = c.Weights;
    WriteTempLine(QStringLiteral("&##1"));
    const double pSubjCat = static_cast<double>(c.EventParams.Categorisation) / 100;
    const double pSubjFat = static_cast<double>(c.EventParams.Fate) / 100;
    WriteCheckLine(c, "pSubjCat: ", pSubjCat);
    WriteCheckLine(c, "pSubjFat: ", pSubjFat);
    for (int i = 1; i <= 3; ++i) {
        WriteCheckLine(c, "R3(", i, c.pOrgT[i]);
        for (int j = 1; j <= 3; ++j) {
            WriteCheckLine(c, "R2(", j, c.ExpAtt[i][j]);
            for (int m = 1; m <= 2; ++m) {
                const double P = m == 1 ? c.pFact[i].Low : c.pFact[i].High;
                WriteCheckLine(c, "R1(", m, P);
                const double M =
                    (w.wFact[i] * P + w.wExpAtt[i][j] * c.ExpAtt[i][j] + w.wOrgT[i] * c.pOrgT[i]) /
                    (w.wFact[i] + w.wExpAtt[i][j] + w.wOrgT[i]);
                const double S = (w.wSubjCat[i] * pSubjCat + w.wSubjFat[i] * pSubjFat) /
                                 (w.wSubjCat[i] + w.wSubjFat[i]);
                double v = M * w.wTotal[i] * S;
                // Two decimals, halves to the even neighbour. A value just
                // below zero rounds to -0.0, which goes back as +0.0.
                v = std::nearbyint(v * 100) / 100;
                if (v == 0)
                    v = 0;
                c.Predictions.at(i, 2 * (j - 1) + (m - 1)) = v;
            }
            SeparatePair(c.Predictions.at(i, 2 * (j - 1)), c.Predictions.at(i, 2 * (j - 1) + 1));
        }
    }
}
