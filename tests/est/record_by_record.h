// What the tests of the two sections of an estimation give a knowledge base
// when each record is tested on its own by the reference of the comparison
// rules: the totals against which the estimation's one pass over the file
// is checked (unit tests and fuzz target).
#pragma once

#include "KnowledgeBase.h"
#include "Zav_41.h"
#include "comparison_rules_reference.h"

#include <cstddef>
#include <cstdint>

namespace esttest {

struct RecordByRecord {
    TOutcomeTotals comparable; // the comparable events' outcomes
    TKnowledgeTotals q;        // the estimation's totals over all events
};

inline RecordByRecord TestEachRecord(const TEventParameters& P, const unsigned char* data,
                                     std::int64_t records) {
    namespace kb = zav::knowledge;
    RecordByRecord r;
    const ComparableEventTest test(P);
    for (std::int64_t i = 0; i < records; ++i) {
        const unsigned char* record = data + i * static_cast<std::int64_t>(kb::kRecordSize);
        if (test.comparable(record))
            for (int k = 1; k <= kb::kOutcomeCount; ++k)
                AddOutcome(r.comparable, k, 0, 1, kb::outcomeFlag(record, k));
        const int w = Likeness(P, record);
        for (std::size_t k = 0; k < kb::kOutcomeCount; ++k) {
            const std::int32_t v = kb::outcomeFlag(record, static_cast<int>(k) + 1);
            r.q.Q0[k] += v;
            r.q.Q1[k] += w;
            r.q.Q2[k] += (v == 1 && w == 1) ? 1 : 0;
        }
    }
    return r;
}

} // namespace esttest
