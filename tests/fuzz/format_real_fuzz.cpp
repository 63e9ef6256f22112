// FormatReal against its rules, worked out independently of its own
// digit-string method: two decimals from at most seven significant digits,
// halves away from zero, the regional decimal separator, a minus sign only
// on a value that does not round to zero, scientific notation only past
// seven integer digits. Below 2^63 the expected text is built exactly with
// integer arithmetic; above it, form and closeness are checked.
#include "fuzz_support.h"

#include "Zav_00.h"

#include <QLocale>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

std::string toStd(const QString& s) {
    return s.toStdString();
}

// The digits of v, with at least `width` digits (leading zeros).
std::string decimal(std::uint64_t v, std::size_t width = 1) {
    std::string s = std::to_string(v);
    if (s.size() < width)
        s.insert(0, width - s.size(), '0');
    return s;
}

std::uint64_t pow10(int n) {
    std::uint64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Scientific form of a whole number of 7 significant digits times 10^exp:
// "d[<sep>ddd]E<exp>" with the mantissa's trailing zeros left out.
std::string scientific(std::uint64_t sevenDigits, int exp, const std::string& sep) {
    std::string m = decimal(sevenDigits);
    while (m.size() > 1 && m.back() == '0')
        m.pop_back();
    std::string out(1, m[0]);
    if (m.size() > 1)
        out += sep + m.substr(1);
    return out + "E" + std::to_string(exp);
}

// The text the rules give for |x| when |x| < 2^63, without the sign.
std::string expectedMagnitude(double a, const std::string& sep, bool& zero) {
    if (a < 1e7) {
        // Fixed notation. Below 10^5 two decimals; from 10^5 the seven
        // significant digits leave one decimal, from 10^6 none. The scaled
        // value is exact in long double (53 + 7 bits), and so is adding 0.5.
        const int decimals = a < 1e5 ? 2 : a < 1e6 ? 1 : 0;
        const long double scaled = static_cast<long double>(a) * pow10(decimals);
        const auto units = static_cast<std::uint64_t>(std::floor(scaled + 0.5L));
        zero = units == 0;
        const std::uint64_t whole = units / pow10(decimals);
        if (whole >= 10000000) // rounded up to 10^7: eight integer digits
            return scientific(1000000, 7, sep);
        std::string frac = decimals == 0 ? "" : decimal(units % pow10(decimals), decimals);
        frac.resize(2, '0');
        return decimal(whole) + sep + frac;
    }
    // Scientific: round the exact value to seven significant digits. The
    // whole part is exact as an integer; a fraction can only decide a tie,
    // and the unit (10^(exp-6) >= 10) is even, so a fraction never sits on
    // a half.
    zero = false;
    const auto whole = static_cast<std::uint64_t>(a);
    const int exp = static_cast<int>(decimal(whole).size()) - 1;
    const std::uint64_t unit = pow10(exp - 6);
    std::uint64_t digits = whole / unit;
    if (whole % unit >= unit / 2)
        ++digits;
    if (digits == 10000000)
        return scientific(1000000, exp + 1, sep);
    return scientific(digits, exp, sep);
}

// Above 2^63: "d[<sep>d..]E<exp>" with at most seven digits, within half a
// unit of the seventh digit of x.
void checkLarge(double x, const std::string& out, const std::string& sep) {
    std::string body = out;
    if (x < 0) {
        FUZZ_CHECK(!body.empty() && body[0] == '-', out);
        body.erase(0, 1);
    }
    const auto e = body.find('E');
    FUZZ_CHECK(e != std::string::npos && e > 0, out);
    std::string mant = body.substr(0, e);
    const std::string expText = body.substr(e + 1);
    FUZZ_CHECK(!expText.empty() && expText.find_first_not_of("0123456789") == std::string::npos,
               out);
    FUZZ_CHECK(mant[0] >= '1' && mant[0] <= '9', out);
    std::string digits(1, mant[0]);
    if (mant.size() > 1) {
        FUZZ_CHECK(mant.compare(1, sep.size(), sep) == 0, out);
        digits += mant.substr(1 + sep.size());
        FUZZ_CHECK(digits.size() <= 7 && digits.back() != '0', out);
        FUZZ_CHECK(digits.find_first_not_of("0123456789") == std::string::npos, out);
    }
    const int exp = std::stoi(expText);
    const long double value =
        std::stold(digits) * std::pow(10.0L, exp - static_cast<int>(digits.size()) + 1);
    const long double halfUnit = 0.5L * std::pow(10.0L, exp - 6);
    FUZZ_CHECK(std::fabs(value - std::fabs(static_cast<long double>(x))) <= halfUnit * (1 + 1e-12L),
               out);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zavfuzz::Input in(data, size);
    const bool dutch = in.byte() & 1;
    QLocale::setDefault(dutch ? QLocale(QLocale::Dutch, QLocale::Netherlands) : QLocale::c());
    const std::string sep = dutch ? "," : ".";
    const double x = in.value<double>();

    const std::string out = toStd(FormatReal(x));
    char shown[64];
    std::snprintf(shown, sizeof shown, "%.17g", x);
    const std::string what = "FormatReal(" + std::string(shown) + ") gave \"" + out + "\"";
    FUZZ_CHECK(out.size() <= 255, what);
    if (std::isnan(x)) {
        FUZZ_CHECK(out == "NAN", what);
        return 0;
    }
    if (std::isinf(x)) {
        FUZZ_CHECK(out == (x < 0 ? "-INF" : "INF"), what);
        return 0;
    }
    const double a = std::fabs(x);
    if (a >= 9223372036854775808.0) {
        checkLarge(x, out, sep);
        return 0;
    }
    bool zero = false;
    const std::string magnitude = expectedMagnitude(a, sep, zero);
    const std::string expected = (x < 0 && !zero ? "-" : "") + magnitude;
    FUZZ_CHECK(out == expected, what + ", expected \"" + expected + "\"");
    return 0;
}
