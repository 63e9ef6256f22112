// StrToIntChecked against a plain reading of its rules: leading blanks, one
// sign, decimal digits or hexadecimal ones after "$" or "0x"/"0X", nothing
// after the digits, the value within the signed 32-bit range; -999 for an
// empty text and -998 for any other failure. The digits are converted by
// std::from_chars, not by the code under test. Half of the inputs are
// arbitrary texts, the other half numbers around the whole 64-bit range
// written in every accepted form, so both ends of the 32-bit range are met.
#include "fuzz_support.h"

#include "Zav_00.h"

#include <QString>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr std::int32_t kEmpty = -999;
constexpr std::int32_t kUnreadable = -998;

std::int32_t reference(const QString& s) {
    if (s.isEmpty())
        return kEmpty;
    const std::u16string text = s.toStdU16String();
    std::size_t i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    int base = 10;
    if (text.compare(i, 1, u"$") == 0) {
        base = 16;
        i += 1;
    } else if (text.compare(i, 2, u"0x") == 0 || text.compare(i, 2, u"0X") == 0) {
        base = 16;
        i += 2;
    }
    std::string digits;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i];
        const bool ok = (c >= u'0' && c <= u'9') ||
                        (base == 16 && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')));
        if (!ok)
            return kUnreadable;
        digits += static_cast<char>(c);
    }
    if (digits.empty())
        return kUnreadable;
    std::uint64_t magnitude = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    if (error != std::errc() || end != digits.data() + digits.size())
        return kUnreadable;
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    if (magnitude > limit)
        return kUnreadable;
    return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                    : static_cast<std::int32_t>(magnitude);
}

// A number written in one of the accepted forms, chosen by `form`.
QString writeNumber(std::int64_t value, std::uint8_t form, std::uint8_t zeros) {
    std::string out(form & 3, ' ');
    const bool negative = value < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    if (negative)
        out += '-';
    else if (form & 4)
        out += '+';
    char buf[32];
    const int base = (form >> 3) % 4 == 0 ? 10 : 16;
    const auto end = std::to_chars(buf, buf + sizeof buf, magnitude, base).ptr;
    std::string digits(buf, end);
    if (base == 16) {
        if (form & 0x40)
            for (char& c : digits)
                c = static_cast<char>(c >= 'a' && c <= 'f' ? c - 'a' + 'A' : c);
        static const char* const kPrefix[] = {"", "$", "0x", "0X"};
        out += kPrefix[(form >> 3) % 4];
    }
    out += std::string(zeros % 12, '0') + digits;
    return QString::fromStdString(out);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zavfuzz::Input in(data, size);
    const std::uint8_t mode = in.byte();
    QString text;
    std::int32_t expected;
    if (mode & 1) {
        // A number near the 32-bit range (within 2^34 of it, most of the
        // time) or anywhere in the 64-bit one, written out.
        const auto raw = in.value<std::int64_t>();
        const std::int64_t value = (mode & 2) ? raw : raw % (std::int64_t{1} << 34);
        const std::uint8_t form = in.byte();
        text = writeNumber(value, form, in.byte());
        expected = value >= INT32_MIN && value <= INT32_MAX ? static_cast<std::int32_t>(value)
                                                            : kUnreadable;
        FUZZ_CHECK(reference(text) == expected, "reference disagrees on " + text.toStdString());
    } else {
        const std::string_view bytes = in.rest();
        if (mode & 2) {
            // Any UTF-16 code units, unpaired surrogates and NUL included.
            std::u16string units(bytes.size() / 2, u'\0');
            std::memcpy(units.data(), bytes.data(), units.size() * 2);
            text = QString::fromStdU16String(units);
        } else {
            text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
        }
        expected = reference(text);
    }
    const std::int32_t got = StrToIntChecked(text);
    FUZZ_CHECK(got == expected, "StrToIntChecked(\"" + zavfuzz::printable(text.toStdString()) +
                                    "\") gave " + std::to_string(got) + ", expected " +
                                    std::to_string(expected));
    return 0;
}
