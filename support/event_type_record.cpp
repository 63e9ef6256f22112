/*
 * Converts one event-type record between its fixed 72-byte image and TEventTypeRecord, using the
 * byte helpers for the layout and the ANSI conversion for the names; the offsets below fix where
 * each field sits.
 */
#include "event_type_record.h"

#include "ansi.h"
#include "bytes.h"

namespace {

constexpr std::size_t kDutchNameOffset = 0;
// 25 is the Dutch name's length byte plus its 24 characters, so the English name ends at byte 49
// and bytes 50 and 51 carry nothing.
constexpr std::size_t kEnglishNameOffset = 25;
constexpr std::size_t kTypeCodeOffset = 52;

} // namespace

TEventTypeRecord DecodeEventTypeRecord(const unsigned char* bytes) {
    using namespace zav::bytes;
    TEventTypeRecord r;
    r.DutchName = zav::fromAnsi(getShortString(bytes + kDutchNameOffset, kEventTypeNameCapacity));
    r.EnglishName =
        zav::fromAnsi(getShortString(bytes + kEnglishNameOffset, kEventTypeNameCapacity));
    r.TypeCode = getInt32(bytes + kTypeCodeOffset);
    return r;
}

EventTypeRecordBytes EncodeEventTypeRecord(const TEventTypeRecord& record) {
    using namespace zav::bytes;
    // The value-initialised array starts all zero, so bytes the encoder never writes (50, 51 and
    // 56 to 71) come out zero.
    EventTypeRecordBytes b{};
    putShortString(b.data() + kDutchNameOffset, kEventTypeNameCapacity,
                   zav::toAnsiString(record.DutchName));
    putShortString(b.data() + kEnglishNameOffset, kEventTypeNameCapacity,
                   zav::toAnsiString(record.EnglishName));
    putInt32(b.data() + kTypeCodeOffset, record.TypeCode);
    return b;
}
