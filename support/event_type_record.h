// One record of the event-type file "Zav.eve": 72 bytes, no header. A Dutch
// name (bytes 0-24) and an English name (25-49), both length-prefixed
// Windows-1252 strings of at most 24 characters, and the type's code as a
// little-endian 32-bit number at byte 52; the other bytes are not read and
// written as zero.
#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

struct TEventTypeRecord {
    QString DutchName;
    QString EnglishName;
    std::int32_t TypeCode = 0;
};

inline constexpr std::size_t kEventTypeRecordSize = 72;
inline constexpr std::size_t kEventTypeNameCapacity = 24;

using EventTypeRecordBytes = std::array<unsigned char, kEventTypeRecordSize>;

// One record from its 72 bytes. A name length byte beyond 24 is read as 24.
TEventTypeRecord DecodeEventTypeRecord(const unsigned char* bytes);
// The record's 72 bytes; a name is cut to 24 characters.
EventTypeRecordBytes EncodeEventTypeRecord(const TEventTypeRecord& record);
