#include "Zav1Crypt.h"

#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

constexpr std::string_view kLabel = kCryptLabel;
constexpr std::string_view kKey = "Valdora-Zav";
// A stored line is read back as at most 255 characters.
constexpr std::size_t kMaxStored = 255;
// Each text byte takes two hex digits after the label: (255 − 10) / 2 = 122 bytes, so a stored
// line has at most 10 + 244 = 254 characters.
constexpr std::size_t kMaxTextBytes = (kMaxStored - kLabel.size()) / 2;
constexpr std::size_t kMaxShown = 255;

unsigned char mask(std::size_t i) {
    // The position term wraps to one byte: i = 1 gives 114, and i = 4 gives 333, which wraps to
    // 77.
    return static_cast<unsigned char>(static_cast<unsigned char>(kKey[i % kKey.size()]) ^
                                      static_cast<unsigned char>(i * 73u + 41u));
}

// 0 to 15 for '0'-'9', 'a'-'f' and 'A'-'F'; -1 for any other character.
int hexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

} // namespace

std::string Crypt_Write(const std::string& text) {
    std::size_t n = text.size() < kMaxTextBytes ? text.size() : kMaxTextBytes;
    // Do not split a multi-byte character: step back over continuation bytes.
    if (n < text.size())
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out(kLabel);
    for (std::size_t i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(static_cast<unsigned char>(text[i]) ^ mask(i));
        out += kHex[b >> 4];
        out += kHex[b & 0x0F];
    }
    return out;
}

std::string Crypt_Read(const std::string& stored) {
    static const std::string unknown = "???";
    if (stored.compare(0, kLabel.size(), kLabel) != 0)
        return unknown;
    const std::string_view payload = std::string_view(stored).substr(kLabel.size());
    if (payload.size() % 2 != 0)
        return unknown;
    std::string bytes;
    bytes.reserve(payload.size() / 2);
    for (std::size_t i = 0; i < payload.size(); i += 2) {
        const int hi = hexDigitValue(payload[i]);
        const int lo = hexDigitValue(payload[i + 1]);
        if (hi < 0 || lo < 0)
            return unknown;
        // i counts hex digits, two per byte, so i / 2 is the byte's position and matches the mask
        // that Crypt_Write used.
        bytes += static_cast<char>(static_cast<unsigned char>((hi << 4) | lo) ^ mask(i / 2));
    }
    // Invalid UTF-8 turns into replacement characters here.
    const QList<uint> decoded = QString::fromUtf8(bytes.data(), qsizetype(bytes.size())).toUcs4();
    std::u32string shown;
    for (const uint c : decoded) {
        // The cap counts decoded characters, not bytes, so a text of many multi-byte characters is
        // still cut at 255.
        if (shown.size() == kMaxShown)
            break;
        shown += isControl(c) ? U'?' : static_cast<char32_t>(c);
    }
    return QString::fromUcs4(shown.data(), qsizetype(shown.size())).toStdString();
}
