// The weights file "Zav.wgh" and the computation that uses what it holds.
// The reader takes the first 240 bytes as 30 doubles and refuses weights
// that are not finite or leave a divisor sum of zero; weights it accepts
// drive the whole probability chain and combination. An input is the file's
// first 240 bytes, then optionally a 348-byte parameter record for the event
// (else the new-event answers) and a byte of flags: motivation lines, check
// lines, Dutch texts.
#include "fuzz_support.h"

#include "Zav_00.h"
#include "Zav_31.h"
#include "event_record.h"

#include <algorithm>
#include <cmath>
#include <unistd.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The motivation and check lines go to a temporary report file of our own.
    TempFile = QString::fromStdString(zavfuzz::scratchDir() + "/Zav.$$$");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zavfuzz::Input in(data, size);
    if (in.left() < TWeightRecord::ByteSize)
        return 0; // a short file is refused before anything is decoded
    zav::WeightBytes bytes{};
    const std::string_view weightBytes = in.bytes(bytes.size());
    std::copy(weightBytes.begin(), weightBytes.end(), bytes.begin());
    const TWeightRecord w = zav::decodeWeights(bytes);
    FUZZ_CHECK(zav::encodeWeights(w) == bytes, "the weights do not encode back to their bytes");

    const bool usable = zav::weightsUsable(w);
    for (int i = 0; i < TWeightRecord::DoubleCount; ++i)
        if (!std::isfinite(w.value(i)))
            FUZZ_CHECK(!usable, "weights with a value that is not finite were accepted");
    if (!usable)
        return 0;

    TCompState c;
    c.Weights = w;
    if (in.left() >= zav::kEventRecordSize) {
        zav::EventRecordBytes record{};
        const std::string_view recordBytes = in.bytes(record.size());
        std::copy(recordBytes.begin(), recordBytes.end(), record.begin());
        c.EventParams = zav::decodeEventRecord(record);
    } else {
        c.EventParams = zav::NewEventParameters();
    }
    const std::uint8_t flags = in.byte();
    c.WriteMotivation = flags & 1;
    c.CheckMode = flags & 2;
    Settings.DutchLanguage = flags & 4;
    c.ProblemsWord.Word.assign(Settings.DutchLanguage ? "problemen" : "problems");
    // The combination always writes its section marker: start each run
    // with an empty file.
    const int fd = CreateTempFile(TempFile);
    FUZZ_CHECK(fd >= 0, "cannot create the temporary report file");
    ::close(fd);

    ComputeProbabilities(c);
    CombineResults(c);
    for (int k = 1; k <= 3; ++k)
        for (int d = 6; d < 8; ++d)
            FUZZ_CHECK(c.Predictions.at(k, d) == 0, "a double that carries nothing was changed");
    return 0;
}
