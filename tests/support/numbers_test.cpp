/*
 * Checks the number and text helpers against tables of inputs and expected outputs:
 * StrToIntChecked parsing, FormatReal formatting, language selection by LangText, and conversion
 * between QString and ANSI bytes. FormatRealTest restores the C locale after each test, because
 * QLocale::setDefault changes it for the whole process.
 */
#include "Zav_00.h"
#include "ansi.h"

#include <QLocale>

#include <gtest/gtest.h>

// Empty text gives -999, and any other invalid text gives -998. Leading blanks are accepted but
// trailing ones are not. "$" and "0x" mark hex, and a minus sign may precede "$". Values must fit
// int32, so "$80000000" is rejected.
TEST(StrToIntChecked, Table) {
    struct Case {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"", -999},
        {"0", 0},
        {"42", 42},
        {"-5", -5},
        {"+7", 7},
        {"   12", 12},
        {"12 ", -998},
        {"   ", -998},
        {"12a", -998},
        {"a12", -998},
        {"-", -998},
        {"2147483647", 2147483647},
        {"2147483648", -998},
        {"-2147483648", -2147483647 - 1},
        {"-2147483649", -998},
        {"99999999999999999999", -998},
        {"$1F", 31},
        {"0x1f", 31},
        {"0X10", 16},
        {"-$10", -16},
        {"$", -998},
        {"0x", -998},
        {"$7FFFFFFF", 2147483647},
        {"$80000000", -998},
        {"1.5", -998},
        {"0012", 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToIntChecked(QString::fromLatin1(c.text)), c.value) << '"' << c.text << '"';
}

class FormatRealTest : public testing::Test {
protected:
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

// 1.005 and 12345.675 round down because their doubles lie just below the half. Results that round
// to zero drop the minus sign, so -0.001 gives "0.00".
TEST_F(FormatRealTest, FixedTwoDecimalsFromSevenDigitsHalfAwayFromZero) {
    QLocale::setDefault(QLocale::c());
    struct Case {
        double x;
        const char* text;
    } cases[] = {
        {0.0, "0.00"},
        {0.5, "0.50"},
        {0.125, "0.13"},
        {1.005, "1.00"},
        {0.005, "0.01"},
        {0.0049, "0.00"},
        {-999, "-999.00"},
        {123456.789, "123456.80"},
        {-0.001, "0.00"},
        {-0.0, "0.00"},
        {-0.125, "-0.13"},
        {0.995, "0.99"},
        {0.9950000001, "1.00"},
        {1234567.0, "1234567.00"},
        {9999999.4, "9999999.00"},
        {12345.675, "12345.67"} /* its double lies below the half */,
        {1, "1.00"},
        {0.06, "0.06"},
        {2.5, "2.50"},
        {99.999, "100.00"},
        {-998, "-998.00"},
        {0.001, "0.00"},
        {1e-300, "0.00"},
        {-5e-324, "0.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatReal(c.x).toStdString(), c.text) << c.x;
}

// 9999999.6 rounds to 10000000, which has eight integer digits, so it goes scientific as "1E7".
// Trailing zeros of the mantissa are dropped.
TEST_F(FormatRealTest, MoreThanSevenIntegerDigitsGoScientific) {
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(FormatReal(12345678.0).toStdString(), "1.234568E7");
    EXPECT_EQ(FormatReal(99999999.0).toStdString(), "1E8");
    EXPECT_EQ(FormatReal(9999999.6).toStdString(), "1E7");
    EXPECT_EQ(FormatReal(1.7976931348623157e308).toStdString(), "1.797693E308");
    EXPECT_EQ(FormatReal(-2.5e15).toStdString(), "-2.5E15");
}

TEST_F(FormatRealTest, RegionalDecimalComma) {
    // The Dutch locale gives a decimal comma with no grouping.
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    EXPECT_EQ(FormatReal(0.5).toStdString(), "0,50");
    EXPECT_EQ(FormatReal(-999).toStdString(), "-999,00");
    EXPECT_EQ(FormatReal(123456.789).toStdString(), "123456,80");
}

TEST(LangText, PicksByLanguageFlag) {
    Settings.DutchLanguage = true;
    EXPECT_EQ(LangText("ja", "yes"), "ja");
    Settings.DutchLanguage = false;
    EXPECT_EQ(LangText("ja", "yes"), "yes");
}

TEST(Ansi, Windows1252RoundTripAndUnmappable) {
    const QString text = QString::fromUtf8("caf\u00e9 \u20ac \u201cq\u201d");
    const QByteArray b = zav::toAnsi(text);
    EXPECT_EQ(b, QByteArray("caf\xe9 \x80 \x93q\x94"));
    EXPECT_EQ(zav::fromAnsi(b), text);
    // A character the code page cannot hold becomes "?".
    EXPECT_EQ(zav::toAnsi(QString::fromUtf8("\u4e2d")), QByteArray("?"));
}
