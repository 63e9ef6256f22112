// Parameter files: exactly one 348-byte record, nothing before or after it.
// Any other size is refused; a record's numbers are its little-endian words
// at byte 4*i, its strings at most their field's capacity (a length byte
// beyond it is read as the capacity), and what is read writes back to a
// record that reads the same. The file reader agrees with the byte decoder.
// The input is the file.
#include "fuzz_support.h"

#include "ParameterFile.h"
#include "ansi.h"
#include "event_record.h"

#include <QByteArray>

#include <string>

namespace {

std::int32_t word(const std::uint8_t* p) {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
        static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

template <std::size_t N>
void checkString(const ShortString<N>& s, const std::uint8_t* field, const char* name) {
    const std::size_t n = field[0] < N ? field[0] : N;
    FUZZ_CHECK(s.Length == n, std::string(name) + ": length " + std::to_string(s.Length));
    FUZZ_CHECK(s.str() == std::string(reinterpret_cast<const char*>(field + 1), n), name);
}

std::string pathOfFile() {
    return zavfuzz::scratchDir() + "/event.mss";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<TEventParameters> decoded = DecodeParameterFile(bytes);
    FUZZ_CHECK(decoded.has_value() == (size == zav::kEventRecordSize),
               "a file of " + std::to_string(size) + " bytes");

    // The file reader: the same answer as the decoder, an error for a file
    // that is not one record.
    zavfuzz::writeFile(pathOfFile(), std::string_view(bytes.constData(), size));
    TEventParameters fromFile;
    const int error = ReadParameterFile(QString::fromStdString(pathOfFile()), fromFile);
    if (!decoded) {
        FUZZ_CHECK(error != 0, "a file of " + std::to_string(size) + " bytes was read");
        return 0;
    }
    FUZZ_CHECK(error == 0, "reading gave " + std::to_string(error));
    FUZZ_CHECK(fromFile == *decoded, "the file reader and the decoder differ");

    const TEventParameters& p = *decoded;
    for (int i = 0; i < TEventParameters::NumberCount; ++i)
        FUZZ_CHECK(p.number(i) == word(data + 4 * i), "number " + std::to_string(i));
    checkString(p.EventTypeText, data + zav::kEventTypeTextOffset, "EventTypeText");
    checkString(p.EventName, data + zav::kEventNameOffset, "EventName");
    checkString(p.EstimatedBy, data + zav::kEstimatedByOffset, "EstimatedBy");
    checkString(p.DateMade, data + zav::kDateMadeOffset, "DateMade");
    checkString(p.DateLastChange, data + zav::kDateLastChangeOffset, "DateLastChange");

    // Saved again, the record reads the same.
    const zav::EventRecordBytes again = zav::encodeEventRecord(p);
    FUZZ_CHECK(zav::decodeEventRecord(again) == p, "the record does not survive a save");

    // The dates shown for an opened file: "dd mm yyyy" from up to 8
    // characters, so never longer than 10.
    const QString made = FormatFileDate(zav::fromAnsi(p.DateMade.str()));
    FUZZ_CHECK(made.size() <= 10, made.toStdString());
    return 0;
}
