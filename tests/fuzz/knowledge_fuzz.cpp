// The knowledge base "Zav.knw": whole 440-byte records read in blocks, the
// one pass that feeds the comparable-events scan and the estimation over all
// records (each record loop checked against the tests of both sections), and
// the two report sections they write. The input is the file. The bytes arrive in
// pieces of varying size (as reads of a pipe or a network file system give
// them), sometimes ending in a read error, so records that straddle two
// reads and an error in the middle are met. The event under study is the
// first record's event (a record starts with the 63 answers).
#include "../est/record_by_record.h"
#include "fuzz_support.h"

#include "KnowledgeBase.h"
#include "Zav_00.h"
#include "Zav_41.h"
#include "event_record.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace kb = zav::knowledge;

namespace {

// The input's bytes in pieces whose sizes follow from the input's size.
class PieceSource final : public kb::RecordSource {
public:
    PieceSource(std::string_view bytes, std::uint32_t seed, std::size_t failAfter)
        : bytes_(bytes), state_(seed), failAfter_(failAfter) {}

    std::ptrdiff_t read(unsigned char* buffer, std::size_t size) override {
        if (delivered_ >= failAfter_) {
            errno = EIO;
            return -1;
        }
        state_ = state_ * 1103515245u + 12345u;
        std::size_t n = 1 + (state_ >> 8) % 1500;
        n = std::min({n, size, bytes_.size() - delivered_});
        std::memcpy(buffer, bytes_.data() + delivered_, n);
        delivered_ += n;
        return static_cast<std::ptrdiff_t>(n);
    }
    std::size_t delivered() const { return delivered_; }

private:
    std::string_view bytes_;
    std::uint32_t state_;
    std::size_t failAfter_;
    std::size_t delivered_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    TempFile = QString::fromStdString(zavfuzz::scratchDir() + "/Zav.$$$");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    const auto seed = static_cast<std::uint32_t>(size * 2654435761u);
    const std::size_t failAfter = seed % 3 == 0 ? seed % (size + 1) : SIZE_MAX;
    Settings.DutchLanguage = seed & 8;

    TEventParameters P = zav::NewEventParameters();
    if (size >= kb::kRecordSize)
        zav::decodeEventNumbers(data, P);

    // The walk visits exactly the whole records delivered, in order.
    {
        PieceSource source(file, seed, failAfter);
        std::size_t index = 0;
        const std::int64_t n = kb::ForEachRecord(source, [&](const unsigned char* record) {
            FUZZ_CHECK((index + 1) * kb::kRecordSize <= size, "a record past the end");
            FUZZ_CHECK(std::memcmp(record, data + index * kb::kRecordSize, kb::kRecordSize) == 0,
                       "record " + std::to_string(index) + " is not the file's");
            ++index;
        });
        FUZZ_CHECK(n == static_cast<std::int64_t>(index), "count differs from records visited");
        FUZZ_CHECK(index == source.delivered() / kb::kRecordSize,
                   std::to_string(index) + " records visited of " +
                       std::to_string(source.delivered()) + " bytes delivered");
    }

    const int fd = CreateTempFile(TempFile);
    FUZZ_CHECK(fd >= 0, "cannot create the temporary report file");
    ::close(fd);

    // One pass for both sections, in every record loop this processor has:
    // each gives what the tests of the two sections give record by record.
    PieceSource one(file, seed, failAfter);
    TKnowledgeBasePass pass;
    const std::int64_t records = AddKnowledgeBase(P, one, pass, KnowledgeBaseLoop::Portable);
    FUZZ_CHECK(records == static_cast<std::int64_t>(one.delivered() / kb::kRecordSize),
               "the pass miscounted the records");
    FUZZ_CHECK(pass.Records == records, "the pass kept another count");
    FUZZ_CHECK(pass.ReadError == (failAfter == SIZE_MAX ? 0 : EIO),
               "the pass lost a read error or made one up");
    {
        const esttest::RecordByRecord reference = esttest::TestEachRecord(P, data, records);
        const TOutcomeTotals& scan = reference.comparable;
        const TKnowledgeTotals& q = reference.q;
        for (KnowledgeBaseLoop loop : {KnowledgeBaseLoop::Portable, KnowledgeBaseLoop::Avx2}) {
            if (!KnowledgeBaseLoopAvailable(loop))
                continue;
            PieceSource again(file, seed, failAfter);
            TKnowledgeBasePass other;
            AddKnowledgeBase(P, again, other, loop);
            FUZZ_CHECK(other.Comparable.Count == scan.Count && other.Comparable.Sum == scan.Sum,
                       "a record loop counted other comparable events than the scan's test");
            FUZZ_CHECK(other.Estimation.Q0 == q.Q0 && other.Estimation.Q1 == q.Q1 &&
                           other.Estimation.Q2 == q.Q2,
                       "a record loop gave other estimation totals than the likeness test");
        }
    }

    TOutcomeTotals totals = pass.Comparable;
    for (int k = 1; k <= kb::kOutcomeCount; ++k) {
        FUZZ_CHECK(OutcomeCount(totals, k) >= 0 && OutcomeCount(totals, k) <= records,
                   "outcome count out of range");
        const double mean = OutcomeMean(totals, k);
        FUZZ_CHECK(mean == -999.0 || (mean >= 0.0 && mean <= 1.0), "ratio out of range");
    }
    ReportComparableEvents(totals);

    TKnowledgeTotals q = pass.Estimation;
    std::int64_t n = records;
    if (n == 0)
        n = 1;
    StoreKnowledgeProbabilities(q, n, totals);
    for (int k = 1; k <= kb::kOutcomeCount; ++k) {
        const double p = OutcomeSum(totals, k);
        FUZZ_CHECK(p >= 0.0 && p <= 1.0, "probability out of range: " + std::to_string(p));
    }
    ReportKnowledgeProbabilities(totals, n);
    return 0;
}
