// The event-type file "Zav.eve": 72-byte records, no header, read one by
// one to the end; a tail shorter than a record is not a record. Each name is
// at most 24 characters (a length byte beyond 24 is read as 24), the type
// code is the little-endian word at byte 52, and a record written back reads
// the same. The input is the file, read through the program's own reader.
#include "fuzz_support.h"

#include "EventTypeFile.h"
#include "ansi.h"

#include <stdexcept>
#include <string>

namespace {

std::string pathOfFile() {
    return zavfuzz::scratchDir() + "/Zav.eve";
}

QString name(const std::uint8_t* field) {
    const std::size_t n = field[0] < kEventTypeNameCapacity ? field[0] : kEventTypeNameCapacity;
    return zav::fromAnsi(reinterpret_cast<const char*>(field + 1), static_cast<qsizetype>(n));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zavfuzz::writeFile(pathOfFile(), std::string_view(reinterpret_cast<const char*>(data), size));
    EventTypeReader reader;
    FUZZ_CHECK(reader.open(QString::fromStdString(pathOfFile())) == 0, "cannot open the file");
    std::size_t count = 0;
    TEventTypeRecord record;
    try {
        while (reader.next(record)) {
            const std::uint8_t* bytes = data + count * kEventTypeRecordSize;
            FUZZ_CHECK((count + 1) * kEventTypeRecordSize <= size, "a record past the end");
            const std::string at = "record " + std::to_string(count);
            FUZZ_CHECK(record.DutchName == name(bytes), at + ": Dutch name");
            FUZZ_CHECK(record.EnglishName == name(bytes + 25), at + ": English name");
            const auto code = static_cast<std::int32_t>(
                static_cast<std::uint32_t>(bytes[52]) | static_cast<std::uint32_t>(bytes[53]) << 8 |
                static_cast<std::uint32_t>(bytes[54]) << 16 |
                static_cast<std::uint32_t>(bytes[55]) << 24);
            FUZZ_CHECK(record.TypeCode == code, at + ": type code");
            const EventTypeRecordBytes again = EncodeEventTypeRecord(record);
            const TEventTypeRecord back = DecodeEventTypeRecord(again.data());
            FUZZ_CHECK(back.DutchName == record.DutchName &&
                           back.EnglishName == record.EnglishName &&
                           back.TypeCode == record.TypeCode,
                       at + ": does not survive being written");
            ++count;
        }
        reader.close();
    } catch (const std::runtime_error& e) {
        FUZZ_CHECK(false, std::string("reading a regular file failed: ") + e.what());
    }
    FUZZ_CHECK(count == size / kEventTypeRecordSize,
               std::to_string(count) + " records read from " + std::to_string(size) + " bytes");
    return 0;
}
