// Reading the knowledge base: whole records only, in blocks, and what a
// read error or a short read leaves.
#include "KnowledgeBase.h"
#include "Zav_41.h"
#include "est_test_util.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace kb = zav::knowledge;

namespace {

// Serves bytes from memory, at most `step` at a time, and fails with -1 once
// `failAt` bytes have been served.
class MemorySource : public kb::RecordSource {
public:
    MemorySource(std::string bytes, std::size_t step, std::size_t failAt = SIZE_MAX)
        : bytes_(std::move(bytes)), step_(step), failAt_(failAt) {}
    std::ptrdiff_t read(unsigned char* buffer, std::size_t size) override {
        if (pos_ >= failAt_)
            return -1;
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

    MemorySource forScan(bytes, 100000, 1100);
    TOutcomeTotals totals;
    EXPECT_EQ(AddComparableOutcomes(P, forScan, totals), 2);
    EXPECT_EQ(OutcomeCount(totals, 1), 2);

    MemorySource forEstimate(bytes, 100000, 1100);
    TKnowledgeTotals q;
    EXPECT_EQ(AddKnowledgeTotals(P, forEstimate, q), 2);
    EXPECT_EQ(q.Q0[0], 2.0);
    EXPECT_EQ(q.Q1[0], 2.0);
    EXPECT_EQ(q.Q2[0], 2.0);
}
