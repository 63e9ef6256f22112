// The report text: the weekday of the event's date, the date line and the
// whole report in both languages against golden files written by hand.
#include "compute_fixture.h"

#include <QDir>

using apptest::ComputeTest;

namespace {

struct WeekdayCase {
    int day, month, year;
    int loweredDay; // EventDay afterwards
    int weekday;    // 1 Sunday .. 7 Saturday
};

TEST(Weekday, DatesOfTheCalendar) {
    const WeekdayCase cases[] =
        {
            {31, 4, 2010, 30, 6}, // lowered to the month's length: Friday 30 April
            {29, 2, 2001, 28, 4}, // common year: Wednesday 28 February
            {29, 2, 2004, 29, 1}, // leap year: Sunday
            {29, 2, 2000, 29, 3}, // 2000 is a leap year: Tuesday
            {1, 1, 2000, 1, 7},    {1, 3, 2001, 1, 5},   {1, 1, 2004, 1, 5},
            {31, 12, 2050, 31, 7}, {18, 3, 2010, 18, 5}, {30, 2, 2010, 28, 1},
            {31, 12, 1999, 31, 6}, // before the count's start
        };
    const TSettings saved = Settings;
    Settings.DutchLanguage = false;
    for (const WeekdayCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.day << "-" << c.month << "-" << c.year);
        EventParams = TEventParameters{};
        EventParams.EventDay = c.day;
        EventParams.EventMonth = c.month;
        EventParams.EventYear = c.year;
        (void)WeekdayName();
        EXPECT_EQ(EventParams.EventDay, c.loweredDay);
        EXPECT_EQ(EventParams.EventWeekday, c.weekday);
    }
    Settings = saved;
    EventParams = TEventParameters{};
}

TEST(Weekday, NamesInBothLanguagesAndDatesOutsideTheTables) {
    const TSettings saved = Settings;
    EventParams = TEventParameters{};
    EventParams.EventDay = 18;
    EventParams.EventMonth = 3;
    EventParams.EventYear = 2010;
    Settings.DutchLanguage = false;
    EXPECT_EQ(WeekdayName(), QStringLiteral("Thursday"));
    EXPECT_EQ(MonthName(3), QStringLiteral("Mar."));
    Settings.DutchLanguage = true;
    EXPECT_EQ(WeekdayName(), QStringLiteral("donderdag"));
    EXPECT_EQ(MonthName(3), QStringLiteral("maart"));

    // Empty (-999) or unreadable (-998) date inputs: no weekday, no names,
    // the day stays.
    for (const auto& [day, month, year] :
         {std::array{-999, 3, 2010}, std::array{18, -998, 2010}, std::array{18, 13, 2010},
          std::array{18, 3, -999}, std::array{0, 3, 2010}}) {
        EventParams.EventDay = day;
        EventParams.EventMonth = month;
        EventParams.EventYear = year;
        EventParams.EventWeekday = 5;
        EXPECT_EQ(WeekdayName(), QString());
        EXPECT_EQ(EventParams.EventWeekday, 0);
        EXPECT_EQ(EventParams.EventDay, day);
        EXPECT_EQ(MonthName(month),
                  month >= 1 && month <= 12 ? QStringLiteral("maart") : QString());
    }
    Settings = saved;
    EventParams = TEventParameters{};
}

TEST(Weekday, LeapYears) {
    for (const auto& [year, leap] :
         {std::pair{2000, true}, std::pair{2001, false}, std::pair{2004, true},
          std::pair{2100, false}, std::pair{2400, true}, std::pair{2050, false}})
        EXPECT_EQ(IsLeapYear(year), leap) << year;
}

QStringList golden(const char* name) {
    QFile f(QDir(qEnvironmentVariable("ZAV_SOURCE_DIR"))
                .filePath(QStringLiteral("tests/app/golden/") + QString::fromLatin1(name)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

// The time line follows the system's long time format; the golden holds
// the time as it starts in every format, and its numbers in the C form.
void expectReportMatchesGolden(const QStringList& report, const QStringList& golden) {
    const QStringList expected = zavtest::regional(golden);
    ASSERT_EQ(report.size(), 78);
    ASSERT_EQ(expected.size(), 78);
    for (qsizetype i = 0; i < report.size(); ++i) {
        if (i == 2)
            EXPECT_TRUE(report[i].startsWith(expected[i])) << report[i].toStdString();
        else
            EXPECT_EQ(report[i], expected[i]) << "line " << i + 1;
    }
    EXPECT_FALSE(report[2].contains(QStringLiteral("UTC")));
}

TEST_F(ComputeTest, ReportInEnglishMatchesGolden) {
    createForm();
    enterGoldenAnswers();
    form->ShowReport();

    const QStringList memo30 = lines("Memo30");
    expectReportMatchesGolden(memo30, golden("report_en.txt"));
    // The results page has the same lines without the heading.
    EXPECT_EQ(lines("MemoTS21"), memo30.mid(4));
    EXPECT_EQ(EventParams.EventWeekday, 5);
}

TEST_F(ComputeTest, ReportInDutchMatchesGolden) {
    zavtest::storeSettings(true, workDir);
    createForm();
    ASSERT_TRUE(Settings.DutchLanguage);
    enterGoldenAnswers();
    form->ShowReport();

    const QStringList memo30 = lines("Memo30");
    expectReportMatchesGolden(memo30, golden("report_nl.txt"));
    EXPECT_EQ(lines("MemoTS21"), memo30.mid(4));
}

TEST_F(ComputeTest, ReportLinesAreCutToTheirStringLength) {
    createForm();
    enterGoldenAnswers();
    setText("EditTS1101", QString(300, QLatin1Char('x')));
    EventParams.EventDay = 31;
    EventParams.EventMonth = 4;
    form->ShowReport();

    const QStringList report = lines("MemoTS21");
    ASSERT_EQ(report.size(), 74);
    EXPECT_EQ(report[0], QString(255, QLatin1Char('x')));
    // The day lowered to the month's length is the day shown and kept.
    EXPECT_EQ(report[1], QStringLiteral("Friday  Apr. 30 2010."));
    EXPECT_EQ(EventParams.EventDay, 30);
    EXPECT_EQ(EventParams.EventWeekday, 6);
}
