// Reading the knowledge base: whole records only, in blocks, and what a
// read error or a short read leaves.
#include "KnowledgeBase.h"
#include "Zav_00.h"
#include "Zav_41.h"
#include "est_test_util.h"
#include "record_by_record.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sched.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace kb = zav::knowledge;

namespace {

// Serves bytes from memory, at most `step` at a time, and fails with -1 once
// `failAt` bytes have been served.
class MemorySource : public kb::RecordSource {
public:
    MemorySource(std::string bytes, std::size_t step, std::size_t failAt = SIZE_MAX)
        : bytes_(std::move(bytes)), step_(step), failAt_(failAt) {}
    std::ptrdiff_t read(unsigned char* buffer, std::size_t size) override {
        if (pos_ >= failAt_) {
            errno = EIO;
            return -1;
        }
        std::size_t n = std::min({size, step_, bytes_.size() - pos_, failAt_ - pos_});
        std::memcpy(buffer, bytes_.data() + pos_, n);
        pos_ += n;
        return static_cast<std::ptrdiff_t>(n);
    }

private:
    std::string bytes_;
    std::size_t step_;
    std::size_t failAt_;
    std::size_t pos_ = 0;
};

// A file of `count` records whose AverageAge is the record's position.
std::string numberedRecords(int count) {
    std::vector<zav::knowledge::TKnowledgeRecord> records;
    for (int i = 0; i < count; ++i) {
        auto r = esttest::pastEvent();
        r.Numbers[kb::kAverageAge] = i;
        records.push_back(r);
    }
    return esttest::knowledgeBytes(records);
}

// The AverageAge of each record visited.
std::vector<int> visit(kb::RecordSource& source, std::int64_t& count) {
    std::vector<int> seen;
    count = kb::ForEachRecord(source, [&](const unsigned char* record) {
        seen.push_back(kb::field(record, kb::kAverageAge));
    });
    return seen;
}

std::vector<int> upTo(int n) {
    std::vector<int> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        v[static_cast<std::size_t>(i)] = i;
    return v;
}

} // namespace

TEST(KnowledgeReader, WholeRecordsFromFileSizes) {
    const QString dir = zavtest::makeScratchDir("reader");
    const std::string three = numberedRecords(3);
    struct Case {
        std::size_t size;
        int records;
    };
    for (const Case c :
         {Case{0, 0}, Case{439, 0}, Case{440, 1}, Case{879, 1}, Case{880, 2}, Case{1319, 2}}) {
        const QString path = dir + "/Zav.knw";
        zavtest::writeFile(path, three.substr(0, c.size));
        kb::FileSource file(path);
        ASSERT_EQ(file.openError(), 0);
        std::int64_t count = 0;
        EXPECT_EQ(visit(file, count), upTo(c.records)) << c.size << " bytes";
        EXPECT_EQ(count, c.records);
    }
}

TEST(KnowledgeReader, ManyBlocksInOrder) {
    // More records than one block holds, and a block boundary inside the
    // last partial block.
    const int n = int(kb::kBlockRecords) * 3 + 17;
    const QString path = zavtest::makeScratchDir("blocks") + "/Zav.knw";
    zavtest::writeFile(path, numberedRecords(n) + std::string(100, '\x7f'));
    kb::FileSource file(path);
    std::int64_t count = 0;
    EXPECT_EQ(visit(file, count), upTo(n));
    EXPECT_EQ(count, n);
}

TEST(KnowledgeReader, ShortReadsAssembleWholeRecords) {
    for (std::size_t step : {1u, 7u, 439u, 441u, 1000u}) {
        MemorySource source(numberedRecords(5) + "xyz", step);
        std::int64_t count = 0;
        EXPECT_EQ(visit(source, count), upTo(5)) << "step " << step;
    }
}

TEST(KnowledgeReader, ReadErrorStopsAtTheLastWholeRecord) {
    struct Case {
        std::size_t failAt;
        int records;
    };
    // The error comes at a record boundary, inside a record, before anything.
    for (const Case c : {Case{880, 2}, Case{1000, 2}, Case{1319, 2}, Case{0, 0}, Case{439, 0}}) {
        for (std::size_t step : {64u, 100000u}) {
            MemorySource source(numberedRecords(5), step, c.failAt);
            std::int64_t count = 0;
            EXPECT_EQ(visit(source, count), upTo(c.records)) << c.failAt << " step " << step;
            EXPECT_EQ(count, c.records);
        }
    }
}

TEST(KnowledgeReader, OpenErrorsAreErrnoValues) {
    const QString dir = zavtest::makeScratchDir("open");
    EXPECT_EQ(kb::FileSource(dir + "/Zav.knw").openError(), ENOENT);
    EXPECT_EQ(kb::FileSource(dir).openError(), EISDIR);
}

TEST(KnowledgeReader, ReadErrorCountsOnlyTheRecordsRead) {
    // Four comparable, alike events with violence during; the read fails in
    // the middle of the third.
    std::vector<zav::knowledge::TKnowledgeRecord> records(4, esttest::pastEvent());
    for (auto& r : records)
        r.outcome(1) = 1;
    const std::string bytes = esttest::knowledgeBytes(records);
    const TEventParameters P = esttest::newEventParams();

    MemorySource source(bytes, 100000, 1100);
    TKnowledgeBasePass pass;
    EXPECT_EQ(AddKnowledgeBase(P, source, pass), 2);
    EXPECT_EQ(pass.Records, 2);
    EXPECT_EQ(OutcomeCount(pass.Comparable, 1), 2);
    EXPECT_EQ(pass.Estimation.Q0[0], 2.0);
    EXPECT_EQ(pass.Estimation.Q1[0], 2.0);
    EXPECT_EQ(pass.Estimation.Q2[0], 2.0);
}

TEST(KnowledgeReader, OnePassAgreesWithTheTestsOfEachSection) {
    // Events and past events whose answers lie on and next to the edges of
    // every tolerance, and at the ends of the 32-bit range; the one pass
    // must count exactly what the comparability test, the accumulators and
    // the likeness test give record by record.
    std::uint32_t seed = 20240331;
    const auto next = [&seed](std::size_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    const std::int32_t extremes[] = {INT32_MIN, INT32_MAX, -999, -998, 0};
    // An answer and the tolerances of the two tests on it.
    struct Compared {
        int number;
        std::int32_t narrow, wide;
    };
    const Compared compared[] = {
        {kb::kAverageAge, 10, 210},   {kb::kPercentMen, 15, 215}, {kb::kSubgroups, 1, 21},
        {kb::kAnimosity, 1, 21},      {kb::kDrugsAlcohol, 1, 21}, {kb::kLocation2, 0, 20},
        {kb::kCategorisation, 10, 0}, {kb::kFate, 10, 0},
    };
    // Mostly the event's own answer, else an edge of a tolerance or an
    // extreme value.
    const auto draw = [&](std::int32_t base, const Compared& c) -> std::int32_t {
        const std::int64_t offsets[] = {c.narrow, c.narrow + 1, c.wide, c.wide + 1};
        switch (next(8)) {
        case 0:
            return extremes[next(std::size(extremes))];
        case 1:
        case 2: {
            const std::int64_t v = base + (next(2) == 0 ? 1 : -1) * offsets[next(4)];
            return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
        }
        default:
            return base;
        }
    };
    // A strategy answer: mostly the event's own, else one that meets the
    // condition or one that does not, so that past events meet a few
    // conditions more or fewer than the event, on both sides of the limit
    // of two.
    const auto drawStrategy = [&](std::int32_t base, const StrategyCondition& c) -> std::int32_t {
        if (next(3) != 0)
            return base;
        return next(2) == 0 ? c.value : c.value + 1;
    };
    // Event numbers at the edges of the audience classes, with records at
    // the edges of each class's tolerance.
    const std::int32_t optimalNumbers[] = {0,     1,    100,   101,       40000,     40001,
                                           50000, -999, 25000, INT32_MAX, INT32_MIN, 7000};
    for (std::int32_t optimal : optimalNumbers) {
        TEventParameters P = esttest::newEventParams();
        P.OptimalNumber = optimal;
        if (optimal == 7000)
            P.AverageAge = INT32_MAX;
        if (optimal == 101)
            P.AverageAge = INT32_MIN;
        // An event meeting 5 strategy conditions (the new event meets 2).
        if (optimal == 100 || optimal == 40001) {
            P.PlanFlexibility = 2;
            P.ZeroTolerance = 2;
            P.CrowdControl = 2;
        }
        const std::int32_t tolerance =
            AudienceClass(optimal) > 0 ? AudienceTolerance(AudienceClass(optimal)) : 0;
        std::vector<zav::knowledge::TKnowledgeRecord> records;
        for (int i = 0; i < 1000; ++i) {
            auto r = esttest::pastEvent();
            for (const Compared& c : compared)
                r.Numbers[std::size_t(c.number)] = draw(P.number(c.number), c);
            for (const StrategyCondition& c : kStrategyConditions)
                r.Numbers[std::size_t(c.number)] = drawStrategy(P.number(c.number), c);
            const std::int32_t numbers[] = {optimal, 30000, 29999};
            const std::int64_t audience =
                next(2) == 0 ? numbers[next(3)]
                             : std::int64_t(optimal) + std::int64_t(next(2) == 0 ? 1 : -1) *
                                                           (tolerance + std::int64_t(next(2)));
            r.Numbers[kb::kOptimalNumber] =
                static_cast<std::int32_t>(std::clamp<std::int64_t>(audience, INT32_MIN, INT32_MAX));
            for (int k = 1; k <= kb::kOutcomeCount; ++k) {
                const std::int32_t flags[] = {0, 1, 1, 0, 2, -1, INT32_MAX, INT32_MIN};
                r.outcome(k) = flags[next(std::size(flags))];
            }
            records.push_back(r);
        }
        const std::string bytes = esttest::knowledgeBytes(records);

        const esttest::RecordByRecord reference =
            esttest::TestEachRecord(P, reinterpret_cast<const unsigned char*>(bytes.data()),
                                    static_cast<std::int64_t>(records.size()));
        const TOutcomeTotals& comparable = reference.comparable;
        const TKnowledgeTotals& q = reference.q;

        // Every record loop this processor has gives the same totals.
        for (KnowledgeBaseLoop loop : {KnowledgeBaseLoop::Portable, KnowledgeBaseLoop::Avx2}) {
            if (!KnowledgeBaseLoopAvailable(loop))
                continue;
            const int kind = static_cast<int>(loop);
            MemorySource source(bytes, 3000);
            TKnowledgeBasePass pass;
            EXPECT_EQ(AddKnowledgeBase(P, source, pass, loop), std::int64_t(records.size()));
            EXPECT_EQ(pass.Comparable.Count, comparable.Count) << optimal << " loop " << kind;
            EXPECT_EQ(pass.Comparable.Sum, comparable.Sum) << optimal << " loop " << kind;
            EXPECT_EQ(pass.Estimation.Q0, q.Q0) << optimal << " loop " << kind;
            EXPECT_EQ(pass.Estimation.Q1, q.Q1) << optimal << " loop " << kind;
            EXPECT_EQ(pass.Estimation.Q2, q.Q2) << optimal << " loop " << kind;
            // The drawn values reach both outcomes of the likeness test, and
            // of the comparability test wherever the event's number has a
            // class.
            EXPECT_GT(pass.Estimation.Q1[0], 0.0) << optimal;
            EXPECT_LT(pass.Estimation.Q1[0], double(records.size())) << optimal;
            if (AudienceClass(optimal) > 0 || optimal >= 40000) {
                EXPECT_GT(OutcomeCount(pass.Comparable, 1), 0) << optimal;
            }
        }
    }
}

namespace {

// Past events with varied answers and flags: some comparable with the new
// event, some alike only, some neither, some with flags outside 0 and 1.
std::string variedRecords(int count, std::uint32_t seed) {
    const auto next = [&seed](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<std::int32_t>((seed >> 8) % n);
    };
    std::vector<kb::TKnowledgeRecord> records;
    for (int i = 0; i < count; ++i) {
        auto r = esttest::pastEvent();
        r.Numbers[kb::kAverageAge] += next(25) - 12;
        r.Numbers[kb::kPercentMen] += next(41) - 20;
        r.Numbers[kb::kAnimosity] += next(3) - 1;
        r.Numbers[kb::kOptimalNumber] += next(2001) - 1000;
        for (int k = 1; k <= kb::kOutcomeCount; ++k) {
            const std::int32_t flags[] = {0, 1, 0, 1, 2, -1};
            r.outcome(k) = flags[next(std::size(flags))];
        }
        records.push_back(r);
    }
    return esttest::knowledgeBytes(records);
}

void expectSamePass(const TKnowledgeBasePass& got, const TKnowledgeBasePass& want,
                    const std::string& what) {
    EXPECT_EQ(got.Records, want.Records) << what;
    EXPECT_EQ(got.ReadError, want.ReadError) << what;
    EXPECT_EQ(got.Comparable.Count, want.Comparable.Count) << what;
    EXPECT_EQ(got.Comparable.Sum, want.Comparable.Sum) << what;
    EXPECT_EQ(got.Estimation.Q0, want.Estimation.Q0) << what;
    EXPECT_EQ(got.Estimation.Q1, want.Estimation.Q1) << what;
    EXPECT_EQ(got.Estimation.Q2, want.Estimation.Q2) << what;
}

} // namespace

// A knowledge base read in two halves side by side counts what one reading
// of the whole file counts, also when a half fails: the records after the
// failure do not count, whichever half it is in, and the failure is kept.
TEST(KnowledgeReader, HalvesReadSideBySideCountAsTheWholeFile) {
    const int n = 3000;
    const std::string bytes = variedRecords(n, 77);
    const TEventParameters P = esttest::newEventParams();
    struct Case {
        std::int64_t first; // records in the first half
        std::size_t failAt; // byte of the file where reading fails
    };
    const Case cases[] = {
        {1500, SIZE_MAX},
        {1, SIZE_MAX},
        {n - 1, SIZE_MAX},
        {1500, 700 * kb::kRecordSize + 13}, // in the first half
        {1500, 1500 * kb::kRecordSize},     // at the second half's start
        {1500, 2600 * kb::kRecordSize + 1}, // in the second half
        {1500, 1499 * kb::kRecordSize + 1}, // in the first half's last record
    };
    for (const Case& c : cases) {
        std::string what = "first half " + std::to_string(c.first);
        what += c.failAt == SIZE_MAX ? "" : ", failing at byte " + std::to_string(c.failAt);

        MemorySource whole(bytes, 5000, c.failAt);
        TKnowledgeBasePass want;
        const std::int64_t wantCount = AddKnowledgeBase(P, whole, want);
        EXPECT_EQ(want.ReadError, c.failAt == SIZE_MAX ? 0 : EIO) << what;

        const std::size_t split = static_cast<std::size_t>(c.first) * kb::kRecordSize;
        const auto failIn = [&](std::size_t from, std::size_t size) {
            return c.failAt >= from && c.failAt - from < size ? c.failAt - from : SIZE_MAX;
        };
        MemorySource first(bytes.substr(0, split), 5000, failIn(0, split));
        MemorySource second(bytes.substr(split), 5000, failIn(split, bytes.size() - split));
        TKnowledgeBasePass got;
        EXPECT_EQ(AddKnowledgeBaseHalves(P, first, c.first, second, got), wantCount) << what;
        expectSamePass(got, want, what);
        EXPECT_GT(OutcomeCount(want.Comparable, 1), 0) << what;
    }
}

// An exception in either half leaves the reading on the calling thread,
// after both halves are done with.
TEST(KnowledgeReader, AnExceptionOfEitherHalfReachesTheCaller) {
    class ThrowingSource : public kb::RecordSource {
    public:
        std::ptrdiff_t read(unsigned char*, std::size_t) override {
            throw std::runtime_error("no bytes");
        }
    };
    const std::string bytes = variedRecords(100, 5);
    const TEventParameters P = esttest::newEventParams();
    for (const bool secondThrows : {true, false}) {
        MemorySource good(bytes, 5000);
        ThrowingSource bad;
        TKnowledgeBasePass pass;
        kb::RecordSource& first = secondThrows ? static_cast<kb::RecordSource&>(good) : bad;
        kb::RecordSource& second = secondThrows ? static_cast<kb::RecordSource&>(bad) : good;
        EXPECT_THROW(AddKnowledgeBaseHalves(P, first, 100, second, pass), std::runtime_error)
            << (secondThrows ? "second" : "first");
    }
}

// The reading threads follow the processors this thread may run on, as
// `taskset -c 0` restricts them: with one, a large knowledge base is read
// by one thread.
TEST(KnowledgeReader, ReadersFollowTheProcessorAffinity) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(::sched_getaffinity(0, sizeof allowed, &allowed), 0);
    if (CPU_COUNT(&allowed) >= 2) {
        EXPECT_EQ(KnowledgeBaseReaders(kRecordsReadInHalves), 2);
    }
    EXPECT_EQ(KnowledgeBaseReaders(kRecordsReadInHalves - 1), 1);

    int cpu = 0;
    while (!CPU_ISSET(cpu, &allowed))
        ++cpu;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    const int readers = KnowledgeBaseReaders(kRecordsReadInHalves);
    ASSERT_EQ(::sched_setaffinity(0, sizeof allowed, &allowed), 0);
    EXPECT_EQ(readers, 1);
}

// A knowledge base large enough to be read in halves gives what one
// reading of it gives, trailing bytes of a record not counted.
TEST(KnowledgeReader, ALargeKnowledgeBaseReadInHalvesCountsAsOneReading) {
    const QString dir = zavtest::makeScratchDir("halves");
    KnwFile = dir + "/Zav.knw";
    const int n = static_cast<int>(kRecordsReadInHalves) + 3;
    const std::string bytes = variedRecords(n, 4242) + std::string(439, '\x01');
    zavtest::writeFile(KnwFile, QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    const TEventParameters P = esttest::newEventParams();

    MemorySource whole(bytes, 1 << 20);
    TKnowledgeBasePass want;
    want.Records = AddKnowledgeBase(P, whole, want);
    EXPECT_EQ(want.Records, n);
    const TKnowledgeBasePass got = ReadKnowledgeBase(P);
    EXPECT_EQ(got.OpenError, 0);
    expectSamePass(got, want, "halves");
}
