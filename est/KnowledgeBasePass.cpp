// One pass over the knowledge base for both sections of an estimation: each
// record is tested for comparability (the scan) and for likeness (the
// estimation) in the same visit, most answers several at a time.
//
// The record loop is written once, in KnowledgeBaseLoop.inc, and compiled
// twice: for every processor (four answers at a time) and, where the
// compiler can, for processors with AVX2 (eight at a time). The second is
// chosen at run time when the processor has it.
#include "KnowledgeBase.h"
#include "Zav_41.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstring>
#include <exception>
#include <optional>
#include <sched.h>
#include <system_error>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#include <immintrin.h>
#define ZAV_AVX2_LOOP 1
#endif

namespace kb = zav::knowledge;

namespace {

// The 32-bit values within a tolerance of a number: a closed range tested
// with one unsigned comparison.
struct ValueRange {
    std::uint32_t low = 0;
    std::uint32_t width = UINT32_MAX; // by default every value

    ValueRange() = default;
    // The values v with |a - v| <= tol, a negative tol counting as 0.
    ValueRange(std::int32_t a, std::int32_t tol) {
        const std::int64_t t = tol < 0 ? 0 : tol;
        const std::int64_t lo = std::max<std::int64_t>(INT32_MIN, std::int64_t(a) - t);
        const std::int64_t hi = std::min<std::int64_t>(INT32_MAX, std::int64_t(a) + t);
        low = static_cast<std::uint32_t>(static_cast<std::int32_t>(lo));
        width = static_cast<std::uint32_t>(hi - lo);
    }
    // The values from lo to hi (lo <= hi).
    static ValueRange Between(std::int32_t lo, std::int32_t hi) {
        ValueRange r;
        r.low = static_cast<std::uint32_t>(lo);
        r.width = static_cast<std::uint32_t>(std::int64_t(hi) - lo);
        return r;
    }
    bool holds(std::int32_t v) const { return static_cast<std::uint32_t>(v) - low <= width; }
};

// The record numbers of an event's optimal number with which a past event
// passes the audience-size test: one range, or none.
std::optional<ValueRange> AudienceRange(std::int32_t p) {
    // From 40000 up every record number from 30000 passes; at 40000 this
    // holds class 10's range of 30000 to 50000.
    if (p >= 40000)
        return ValueRange::Between(30000, INT32_MAX);
    const int c = AudienceClass(p);
    if (c == 0)
        return std::nullopt;
    return ValueRange(p, AudienceTolerance(c));
}

// What both tests ask of each answer of a record, worked out once for the
// event under study: a range per answer and test (every value for an
// answer the test does not read), and the strategy counts that pass.
class AnswerTests {
public:
    explicit AnswerTests(const TEventParameters& P) {
        const std::optional<ValueRange> audience = AudienceRange(P.OptimalNumber);
        alike_[kb::kAverageAge] = {P.AverageAge, 210};
        alike_[kb::kPercentMen] = {P.PercentMen, 215};
        alike_[kb::kAnimosity] = {P.Animosity, 21};
        alike_[kb::kSubgroups] = {P.Subgroups, 21};
        alike_[kb::kDrugsAlcohol] = {P.DrugsAlcohol, 21};
        alike_[kb::kLocation2] = {P.Location2, 20};
        comparable_[kb::kOptimalNumber] = audience.value_or(ValueRange());
        comparable_[kb::kAverageAge] = {P.AverageAge, 10};
        comparable_[kb::kPercentMen] = {P.PercentMen, 15};
        comparable_[kb::kAnimosity] = {P.Animosity, 1};
        comparable_[kb::kSubgroups] = {P.Subgroups, 1};
        comparable_[kb::kDrugsAlcohol] = {P.DrugsAlcohol, 1};
        comparable_[kb::kLocation2] = {P.Location2, 0};
        comparable_[kb::kCategorisation] = {P.Categorisation, 10};
        comparable_[kb::kFate] = {P.Fate, 10};
        // No past event is comparable when P's number has no audience-size
        // class: then no strategy count passes.
        if (audience) {
            const ValueRange passing(StrategyCount(P), 2);
            for (int t = 0; t <= static_cast<int>(kStrategyConditions.size()); ++t)
                if (passing.holds(t))
                    strategyCounts_ |= 1u << t;
        }
    }

    // The range answer `number` must lie in for each test.
    ValueRange alike(int number) const { return alike_[static_cast<std::size_t>(number)]; }
    ValueRange comparable(int number) const {
        return comparable_[static_cast<std::size_t>(number)];
    }
    // Bit t set when a past event meeting t strategy conditions passes the
    // strategy test.
    unsigned strategyCounts() const { return strategyCounts_; }
    // The value that meets the strategy condition on answer `number`, if
    // there is one.
    static std::optional<std::int32_t> strategyValue(int number) {
        for (const StrategyCondition& c : kStrategyConditions)
            if (c.number == number)
                return c.value;
        return std::nullopt;
    }

private:
    std::array<ValueRange, kb::kFate + 1> alike_{};
    std::array<ValueRange, kb::kFate + 1> comparable_{};
    unsigned strategyCounts_ = 0;
};

// What the loop counts. A record whose six flags are all 0 or 1 (nearly
// every record) only counts its kind: its pattern of flags (bits 0 to 2 for
// outcomes 1 to 3, bits 4 to 6 for outcomes 4 to 6, where the loads put
// them), and whether it is alike (bit 3) and comparable (bit 7). Any other
// record adds its flags here one by one.
class PassCounts {
public:
    static constexpr unsigned kKinds = 256;
    // The records of each kind, in two tables that the loop takes in turn,
    // so that records of the same kind one after the other do not wait for
    // each other's count.
    using KindTables = std::int64_t[2][kKinds];
    KindTables& kinds() { return kinds_; }

    void addUnusual(const unsigned char* record, bool alike, bool comparable) {
        alikeCount_ += alike;
        for (std::size_t k = 0; k < kb::kOutcomeCount; ++k) {
            const std::int32_t flag = kb::outcomeFlag(record, static_cast<int>(k) + 1);
            flagSum_[k] += flag;
            alikeFlagged_[k] += alike & (flag == 1);
            if (comparable) {
                // A flag outside 0 to 1 is neither added nor counted.
                comparableCount_[k] += static_cast<std::uint32_t>(flag) <= 1;
                comparableFlagged_[k] += flag == 1;
            }
        }
    }

    // Adds the totals of both sections to pass. The flags are whole
    // numbers, so the sums are kept as integers and turned into doubles
    // once: the values that adding each flag to a double gives (every
    // partial sum stays exact below 2^53, that is for any file under 2^22
    // records), without a floating-point chain per record.
    void store(TKnowledgeBasePass& pass) const {
        std::int64_t alike = alikeCount_;
        auto flagSum = flagSum_;
        auto alikeFlagged = alikeFlagged_;
        auto comparableCount = comparableCount_;
        auto comparableFlagged = comparableFlagged_;
        for (unsigned kind = 0; kind < kKinds; ++kind) {
            const std::int64_t n = kinds_[0][kind] + kinds_[1][kind];
            const bool isAlike = kind & kAlike;
            const bool isComparable = kind & kComparable;
            alike += isAlike * n;
            for (std::size_t k = 0; k < kb::kOutcomeCount; ++k) {
                const bool flagged = (kind >> kFlagBit[k]) & 1u;
                flagSum[k] += flagged * n;
                alikeFlagged[k] += (flagged && isAlike) * n;
                comparableCount[k] += isComparable * n;
                comparableFlagged[k] += (flagged && isComparable) * n;
            }
        }
        for (std::size_t k = 0; k < kb::kOutcomeCount; ++k) {
            pass.Comparable.Count[k] += comparableCount[k];
            pass.Comparable.Sum[k] += static_cast<double>(comparableFlagged[k]);
            pass.Estimation.Q0[k] += static_cast<double>(flagSum[k]);
            pass.Estimation.Q1[k] += static_cast<double>(alike);
            pass.Estimation.Q2[k] += static_cast<double>(alikeFlagged[k]);
        }
    }

    static constexpr unsigned kAlike = 1u << 3;
    static constexpr unsigned kComparable = 1u << 7;
    static constexpr std::array<unsigned, kb::kOutcomeCount> kFlagBit = {0, 1, 2, 4, 5, 6};

private:
    KindTables kinds_ = {};
    std::int64_t alikeCount_ = 0;
    std::array<std::int64_t, kb::kOutcomeCount> flagSum_{};           // Q0
    std::array<std::int64_t, kb::kOutcomeCount> alikeFlagged_{};      // Q2
    std::array<std::int64_t, kb::kOutcomeCount> comparableCount_{};   // valid flags
    std::array<std::int64_t, kb::kOutcomeCount> comparableFlagged_{}; // flags 1
};

// The first number of each flag load: the flags of outcomes 1 to 3 and of
// 4 to 6 are three consecutive numbers each.
constexpr int kFirstFlag = static_cast<int>(kb::kOutcomeOffset[0] / 4);
constexpr int kFirstFlagAfter = static_cast<int>(kb::kOutcomeOffset[3] / 4);
static_assert(kb::kOutcomeOffset[1] == kb::kOutcomeOffset[0] + 4 &&
              kb::kOutcomeOffset[2] == kb::kOutcomeOffset[0] + 8 &&
              kb::kOutcomeOffset[4] == kb::kOutcomeOffset[3] + 4 &&
              kb::kOutcomeOffset[5] == kb::kOutcomeOffset[3] + 8 &&
              kFirstFlagAfter == kFirstFlag + 4);

} // namespace

// ---- The loop for every processor: four answers at a time ----

namespace portable_loop {
namespace {

struct Lanes {
    using Int = std::int32_t __attribute__((vector_size(16)));
    using Unsigned = std::uint32_t __attribute__((vector_size(16)));
    static constexpr int kWidth = 4;
    // Answers 7-10, 11-14 and 16-19, read by both tests; 12-15 (for 15),
    // 50-53, 54-57, 58-61 and 59-62, read by the comparability test alone.
    static constexpr int kAnswerGroups[] = {kb::kOptimalNumber, kb::kPercentMen, 16};
    static constexpr int kComparableGroups[] = {12, kb::kPlanFlexibility, 54, 58, 59};
    // Flags in lanes 0 to 2 of each load.
    static constexpr int kFlagGroups[] = {kFirstFlag, kFirstFlagAfter};
    static constexpr Int kFlagLanes = {-1, -1, -1, 0};

    // Numbers first .. first + 3 of a record (little-endian in the file).
    static Int Load(const unsigned char* record, int first) {
        Int v;
        std::memcpy(&v, record + 4 * first, sizeof v);
        if constexpr (std::endian::native == std::endian::big) {
            for (int i = 0; i < kWidth; ++i)
                v[i] = kb::field(record, first + i);
        }
        return v;
    }
    // Bit i set when lane i of a comparison's result is set.
    static unsigned Bits(Int mask) {
#if defined(__SSE2__)
        return static_cast<unsigned>(
            _mm_movemask_ps(_mm_castsi128_ps(__builtin_bit_cast(__m128i, mask))));
#else
        return (mask[0] & 1u) | (mask[1] & 2u) | (mask[2] & 4u) | (mask[3] & 8u);
#endif
    }
    // True when every bit of every lane is 0.
    static bool AllZero(Int v) {
#if defined(__SSE2__)
        const __m128i x = __builtin_bit_cast(__m128i, v);
        return _mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_setzero_si128())) == 0xFFFF;
#else
        return (v[0] | v[1] | v[2] | v[3]) == 0;
#endif
    }
    // The flags that are 1 at the bits of PassCounts (lanes 0 to 2 of each
    // load, the fourth lane 0).
    static unsigned FlagPattern(const Int (&ones)[2]) {
        return Bits(ones[0]) | (Bits(ones[1]) << 4);
    }
};

#include "KnowledgeBaseLoop.inc"

} // namespace
} // namespace portable_loop

// ---- The loop for processors with AVX2: eight answers at a time ----

#if ZAV_AVX2_LOOP
#pragma GCC push_options
#pragma GCC target("avx2,popcnt")
namespace avx2_loop {
namespace {

struct Lanes {
    using Int = std::int32_t __attribute__((vector_size(32)));
    using Unsigned = std::uint32_t __attribute__((vector_size(32)));
    static constexpr int kWidth = 8;
    // Answers 7-14 and 12-19, read by both tests; 50-57 and 55-62, read by
    // the comparability test alone.
    static constexpr int kAnswerGroups[] = {kb::kOptimalNumber, 12};
    static constexpr int kComparableGroups[] = {kb::kPlanFlexibility, 55};
    // Flags in lanes 0 to 2 and 4 to 6.
    static constexpr int kFlagGroups[] = {kFirstFlag};
    static constexpr Int kFlagLanes = {-1, -1, -1, 0, -1, -1, -1, 0};

    // Numbers first .. first + 7 of a record (x86 is little-endian).
    static Int Load(const unsigned char* record, int first) {
        return __builtin_bit_cast(
            Int, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(record + 4 * first)));
    }
    // Bit i set when lane i of a comparison's result is set.
    static unsigned Bits(Int mask) {
        return static_cast<unsigned>(
            _mm256_movemask_ps(_mm256_castsi256_ps(__builtin_bit_cast(__m256i, mask))));
    }
    // True when every bit of every lane is 0.
    static bool AllZero(Int v) {
        const __m256i x = __builtin_bit_cast(__m256i, v);
        return _mm256_testz_si256(x, x) != 0;
    }
    // The flags that are 1 at the bits of PassCounts (lanes 3 and 7 are 0).
    static unsigned FlagPattern(const Int (&ones)[1]) { return Bits(ones[0]); }
};

#include "KnowledgeBaseLoop.inc"

} // namespace
} // namespace avx2_loop
#pragma GCC pop_options
#endif

bool KnowledgeBaseLoopAvailable(KnowledgeBaseLoop loop) {
    switch (loop) {
    case KnowledgeBaseLoop::Automatic:
    case KnowledgeBaseLoop::Portable:
        return true;
    case KnowledgeBaseLoop::Avx2:
#if ZAV_AVX2_LOOP
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
#else
        return false;
#endif
    }
    return false;
}

std::int64_t AddKnowledgeBase(const TEventParameters& P, kb::RecordSource& source,
                              TKnowledgeBasePass& pass, KnowledgeBaseLoop loop) {
    if (loop != KnowledgeBaseLoop::Portable)
        loop = KnowledgeBaseLoopAvailable(KnowledgeBaseLoop::Avx2) ? KnowledgeBaseLoop::Avx2
                                                                   : KnowledgeBaseLoop::Portable;
    const AnswerTests tests(P);
    PassCounts counts;
    kb::RecordBlocks blocks(source);
    std::int64_t n = 0;
#if ZAV_AVX2_LOOP
    if (loop == KnowledgeBaseLoop::Avx2)
        n = avx2_loop::Pass(blocks, tests, counts);
    else
#endif
        n = portable_loop::Pass(blocks, tests, counts);
    counts.store(pass);
    pass.Records += n;
    if (pass.ReadError == 0)
        pass.ReadError = blocks.readError();
    return n;
}

std::int64_t AddKnowledgeBaseHalves(const TEventParameters& P, kb::RecordSource& firstHalf,
                                    std::int64_t firstRecords, kb::RecordSource& secondHalf,
                                    TKnowledgeBasePass& pass, KnowledgeBaseLoop loop) {
    TKnowledgeBasePass first;
    TKnowledgeBasePass second;
    std::exception_ptr secondFailure;
    const auto readSecond = [&] {
        try {
            AddKnowledgeBase(P, secondHalf, second, loop);
        } catch (...) {
            secondFailure = std::current_exception();
        }
    };
    {
        // Joined when this block is left, also by an exception of the
        // first half.
        std::jthread reader;
        try {
            reader = std::jthread(readSecond);
        } catch (const std::system_error&) {
            // No thread to be had: the second half is read after the first.
        }
        AddKnowledgeBase(P, firstHalf, first, loop);
        if (!reader.joinable())
            readSecond();
    }
    if (secondFailure)
        std::rethrow_exception(secondFailure);
    const auto add = [&pass](const TKnowledgeBasePass& half) {
        for (std::size_t k = 0; k < kb::kOutcomeCount; ++k) {
            pass.Comparable.Count[k] += half.Comparable.Count[k];
            pass.Comparable.Sum[k] += half.Comparable.Sum[k];
            pass.Estimation.Q0[k] += half.Estimation.Q0[k];
            pass.Estimation.Q1[k] += half.Estimation.Q1[k];
            pass.Estimation.Q2[k] += half.Estimation.Q2[k];
        }
        pass.Records += half.Records;
        if (pass.ReadError == 0)
            pass.ReadError = half.ReadError;
    };
    // The file in order: the second half counts only after a whole first.
    add(first);
    if (first.Records < firstRecords || first.ReadError != 0)
        return first.Records;
    add(second);
    return first.Records + second.Records;
}

int KnowledgeBaseReaders(std::int64_t records) {
    if (records < kRecordsReadInHalves)
        return 1;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // A machine with more processors than the set can name counts as
    // having two.
    const int processors =
        ::sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 2;
    return processors >= 2 ? 2 : 1;
}
