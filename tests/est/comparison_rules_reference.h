// The reference of the estimation's comparison rules, written plainly, one
// past event and one test at a time: the comparability test of the
// comparable events and the wider likeness test of the estimation. The
// estimation itself runs its own loop over the knowledge base (every answer
// tested against ranges worked out once, see KnowledgeBasePass.cpp); the
// tests check that loop against this reference, and this reference against
// the rules' edge cases. A fault found here is a fault of the reference,
// not of the program.
#pragma once

#include "KnowledgeBase.h"
#include "Zav_41.h"

#include <cstdint>
#include <cstdlib>

namespace esttest {

// |A - B| <= Tol, the difference taken without overflow; a negative Tol
// counts as 0.
inline bool WithinTolerance(std::int32_t A, std::int32_t B, std::int32_t Tol) {
    const std::int64_t diff =
        std::llabs(static_cast<std::int64_t>(A) - static_cast<std::int64_t>(B));
    return diff <= (Tol < 0 ? 0 : static_cast<std::int64_t>(Tol));
}

// The audience-size test between the event's optimal number p and a past
// event's r: within the tolerance of p's class, or both large (p >= 40000
// and r >= 30000).
inline bool AudienceSizePasses(std::int32_t p, std::int32_t r) {
    const int c = AudienceClass(p);
    return (c > 0 && WithinTolerance(p, r, AudienceTolerance(c))) || (p >= 40000 && r >= 30000);
}

// How many of the ten strategy conditions a past event meets.
inline int StrategyCount(const unsigned char* record) {
    int n = 0;
    for (const StrategyCondition& c : kStrategyConditions)
        if (zav::knowledge::field(record, c.number) == c.value)
            ++n;
    return n;
}

// The tests of comparability in the order they are made; the first one a
// past event fails, or Comparable.
enum class ComparableCheck {
    AudienceSize,
    AverageAge,
    PercentMen,
    Animosity,
    Subgroups,
    DrugsAlcohol,
    Location2,
    Categorisation,
    Strategy,
    Fate,
    Comparable
};

// The comparability test against one event under study.
class ComparableEventTest {
public:
    explicit ComparableEventTest(const TEventParameters& P) : P_(P) {}

    ComparableCheck firstFailure(const unsigned char* record) const {
        namespace kb = zav::knowledge;
        using C = ComparableCheck;
        using kb::field;
        if (!AudienceSizePasses(P_.OptimalNumber, field(record, kb::kOptimalNumber)))
            return C::AudienceSize;
        if (!WithinTolerance(P_.AverageAge, field(record, kb::kAverageAge), 10))
            return C::AverageAge;
        if (!WithinTolerance(P_.PercentMen, field(record, kb::kPercentMen), 15))
            return C::PercentMen;
        if (!WithinTolerance(P_.Animosity, field(record, kb::kAnimosity), 1))
            return C::Animosity;
        if (!WithinTolerance(P_.Subgroups, field(record, kb::kSubgroups), 1))
            return C::Subgroups;
        if (!WithinTolerance(P_.DrugsAlcohol, field(record, kb::kDrugsAlcohol), 1))
            return C::DrugsAlcohol;
        if (!WithinTolerance(P_.Location2, field(record, kb::kLocation2), 0))
            return C::Location2;
        if (!WithinTolerance(P_.Categorisation, field(record, kb::kCategorisation), 10))
            return C::Categorisation;
        if (!WithinTolerance(::StrategyCount(P_), StrategyCount(record), 2))
            return C::Strategy;
        if (!WithinTolerance(P_.Fate, field(record, kb::kFate), 10))
            return C::Fate;
        return C::Comparable;
    }
    bool comparable(const unsigned char* record) const {
        return firstFailure(record) == ComparableCheck::Comparable;
    }

private:
    TEventParameters P_;
};

// The wider likeness test of the estimation: 1 when the past event is alike
// (age, men, animosity, subgroups, drugs and alcohol, inside or outside),
// else 0.
inline int Likeness(const TEventParameters& P, const unsigned char* record) {
    namespace kb = zav::knowledge;
    using kb::field;
    const bool alike = WithinTolerance(P.AverageAge, field(record, kb::kAverageAge), 210) &&
                       WithinTolerance(P.PercentMen, field(record, kb::kPercentMen), 215) &&
                       WithinTolerance(P.Animosity, field(record, kb::kAnimosity), 21) &&
                       WithinTolerance(P.Subgroups, field(record, kb::kSubgroups), 21) &&
                       WithinTolerance(P.DrugsAlcohol, field(record, kb::kDrugsAlcohol), 21) &&
                       WithinTolerance(P.Location2, field(record, kb::kLocation2), 20);
    return alike ? 1 : 0;
}

} // namespace esttest
