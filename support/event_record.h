// The 348-byte image of TEventParameters (parameter files, and the first 252
// bytes of every evaluation and knowledge-base record).
#pragma once

#include "zav_types.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace zav {

inline constexpr std::size_t kEventRecordSize = 348;
inline constexpr std::size_t kEventNumbersSize = 252; // the 63 numbers

using EventRecordBytes = std::array<unsigned char, kEventRecordSize>;

// Offsets of the five strings and their capacities.
inline constexpr std::size_t kEventTypeTextOffset = 252;
inline constexpr std::size_t kEventNameOffset = 277;
inline constexpr std::size_t kEstimatedByOffset = 302;
inline constexpr std::size_t kDateMadeOffset = 327;
inline constexpr std::size_t kDateLastChangeOffset = 336;

// The answers a new event starts with in the program (the date fields, the
// type code and the weekday left at 0), field by field.
inline constexpr std::array<std::int32_t, 63> kNewEventNumbers = {
    0, 0, 0,  0, 0, 14, 2, 100, 100, 30, 0, 50, 0, 0, 0, 0, 0, 0, 0, 0,  1,
    0, 1, 10, 0, 5, 0,  1, 1,   1,   2,  2, 0,  2, 2, 2, 2, 2, 2, 2, 2,  2,
    1, 2, 1,  2, 2, 2,  1, 0,   0,   0,  0, 30, 0, 0, 0, 0, 0, 0, 0, 50, 50};

// A record with the new-event answers and empty strings.
inline TEventParameters NewEventParameters() {
    TEventParameters p;
    for (int i = 0; i < TEventParameters::NumberCount; ++i)
        p.number(i) = kNewEventNumbers[static_cast<std::size_t>(i)];
    return p;
}

// Reads the 63 numbers from the first 252 bytes at p.
void decodeEventNumbers(const unsigned char* p, TEventParameters& out);
// Writes the 63 numbers to the first 252 bytes at p.
void encodeEventNumbers(const TEventParameters& in, unsigned char* p);

// Whole record. Length bytes larger than their field are clamped; string
// tails and the three last bytes are written as zero.
TEventParameters decodeEventRecord(const EventRecordBytes& bytes);
EventRecordBytes encodeEventRecord(const TEventParameters& params);

} // namespace zav
