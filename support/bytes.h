// Little-endian field access for the fixed binary layouts of the data files.
// Every reader checks its size before calling these.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace zav::bytes {

inline std::int32_t getInt32(const unsigned char* p) {
    const std::uint32_t v = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) |
                            (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
    return static_cast<std::int32_t>(v);
}

inline void putInt32(unsigned char* p, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

inline double getDouble(const unsigned char* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | p[i];
    return std::bit_cast<double>(v);
}

inline void putDouble(unsigned char* p, double value) {
    auto v = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) {
        p[i] = static_cast<unsigned char>(v);
        v >>= 8;
    }
}

// A length-prefixed string of capacity `capacity` at p: the length byte is
// clamped to the capacity.
inline std::string getShortString(const unsigned char* p, std::size_t capacity) {
    std::size_t n = p[0];
    if (n > capacity)
        n = capacity;
    return std::string(reinterpret_cast<const char*>(p + 1), n);
}

// Writes text (cut to capacity) with its length byte and zero-fills the tail.
inline void putShortString(unsigned char* p, std::size_t capacity, std::string_view text) {
    const std::size_t n = text.size() > capacity ? capacity : text.size();
    p[0] = static_cast<unsigned char>(n);
    std::memset(p + 1, 0, capacity);
    if (n > 0)
        std::memcpy(p + 1, text.data(), n);
}

} // namespace zav::bytes
