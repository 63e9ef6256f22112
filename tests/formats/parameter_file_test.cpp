// Parameter files: the date shown for a file, and the bytes that are one
// record.
#include "qstring_print.h"
#include "test_support.h"

#include "ParameterFile.h"
#include "event_record.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

using zavtest::eventRecordBytes;
using zavtest::s;

// FormatFileDate reads its input as year, month and day digits and writes "DD MM YYYY". A missing
// day or month is left empty with its space kept, so "201003" gives " 03 2010". Characters past
// the eighth are ignored.
TEST(FormatFileDate, DayMonthYear) {
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case c : {Case{"20100306", "06 03 2010"}, Case{"", "  "}, Case{"2010", "  2010"},
                         Case{"201003", " 03 2010"}, Case{"2010030612", "06 03 2010"}})
        EXPECT_EQ(FormatFileDate(s(c.in)), s(c.out)) << c.in;
}

// Only an input of exactly 348 bytes decodes: one byte fewer, one byte more, or no bytes at all
// give an empty result.
TEST(ParameterFileBytes, OnlyOneWholeRecordIsAParameterFile) {
    TEventParameters p;
    p.Fate = 42;
    p.EventName.assign("Cup final");
    const QByteArray good = eventRecordBytes(p);
    ASSERT_EQ(good.size(), 348);
    EXPECT_EQ(DecodeParameterFile(good), p);
    EXPECT_FALSE(DecodeParameterFile(good.left(347)));
    EXPECT_FALSE(DecodeParameterFile(good + "x"));
    EXPECT_FALSE(DecodeParameterFile(QByteArray()));

    // A length byte beyond its field reads the field's 24 characters.
    QByteArray longName = good;
    // A length byte of 200 is more than the 24-character field holds. Decoding caps it at 24 and
    // reads "a" to "x", and the next field, EstimatedBy, decodes unchanged.
    longName[zav::kEventNameOffset] = char(200);
    for (int i = 1; i <= 24; ++i)
        longName[zav::kEventNameOffset + i] = char('a' + i - 1);
    const auto decoded = DecodeParameterFile(longName);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->EventName.str(), "abcdefghijklmnopqrstuvwx");
    EXPECT_EQ(decoded->EstimatedBy, p.EstimatedBy);
}
