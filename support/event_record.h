// The 348-byte image of TEventParameters (parameter files, and the first 252
// bytes of every evaluation and knowledge-base record).
#pragma once

#include "zav_types.h"

#include <array>
#include <cstddef>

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

// Reads the 63 numbers from the first 252 bytes at p.
void decodeEventNumbers(const unsigned char* p, TEventParameters& out);
// Writes the 63 numbers to the first 252 bytes at p.
void encodeEventNumbers(const TEventParameters& in, unsigned char* p);

// Whole record. Length bytes larger than their field are clamped; string
// tails and the three last bytes are written as zero.
TEventParameters decodeEventRecord(const EventRecordBytes& bytes);
EventRecordBytes encodeEventRecord(const TEventParameters& params);

} // namespace zav
