// The report of a full computation: the event's name and date, the answers
// of input pages 2 to 6 under the captions the window shows, and the three
// overall probability ranges; plus the weekday of the event's date, which the
// report shows and stores in the event record.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

class QDateTime;
class QTime;
class QPlainTextEdit;
class QWidget;
struct TEventParameters;

// True for a leap year of the Gregorian calendar.
bool IsLeapYear(std::int32_t Year);

// The weekday of a date, 1 Sunday .. 7 Saturday; a day past the month's end
// counts as the month's last day (29 February of a common year as the
// 28th). A date whose month is not 1 to 12, whose day is below 1 or whose
// year is not 1 to 9999 has no weekday: 0.
std::int32_t WeekdayOfDate(std::int32_t day, std::int32_t month, std::int32_t year);

// Gives the record the weekday of its own date. Whatever sets the record's
// date (gathering the answers, opening a parameter file) does this before
// any library sees the record, so the same answers always meet the same
// weekday rules.
void SetEventWeekday(TEventParameters& params);

// Lowers EventParams.EventDay to the length of its month, stores the
// weekday of the date in EventParams.EventWeekday (see WeekdayOfDate) and
// returns its name in the current language; for a date without a weekday
// the name is empty and the day is left as it is.
QString WeekdayName();

// The month's name in the current language; empty for a month not 1 to 12.
QString MonthName(std::int32_t month);

// The time in the system's long time format, without a time zone.
QString LongTimeText(const QTime& time);

// The four heading lines that only the saved, printed and copied report
// carries: "ZAV", the date "dd mm yyyy", the time in the system's long time
// format, an empty line.
QStringList ReportHeading(const QDateTime& now);

// The 74 report lines from the controls below `window` (found by their
// names), EventParams and Predictions. Computes the weekday first (see
// WeekdayName). Every line is an 8-bit text of at most 255 characters.
QStringList ReportLines(const QWidget& window);

// A memo's lines as the program sees them: a memo set to one empty line
// holds that line, although it looks like an empty memo.
void ClearMemo(QPlainTextEdit& memo);
// Replaces the memo's text by the lines, in one go.
void SetMemoLines(QPlainTextEdit& memo, const QStringList& lines);
QStringList MemoLines(const QPlainTextEdit& memo);
