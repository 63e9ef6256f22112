/*
 * Builds the report's text lines by reading the window's controls by object name together with the
 * shared EventParams, Settings and Predictions, and keeps memo contents as line lists. ReportLines
 * makes one Controls lookup, then adds lines in a fixed order, each passed through reportText so
 * it fits an 8-bit string. Month and weekday names come from the tables, chosen by
 * Settings.DutchLanguage. WeekdayName writes the weekday into EventParams and may lower the day
 * there, so ReportLines changes that record as a side effect. The memo helpers store a dynamic
 * property beside the text so an empty memo and a memo of one empty line stay apart.
 */
#include "Report.h"

#include "InputPage.h"
#include "SpinEdit.h"
#include "Zav_00.h"
#include "ansi.h"

#include <QComboBox>
#include <QDateTime>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

// Weekday 1 is Sunday.
constexpr std::array<const char*, 7> kWeekdaysEnglish{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 7> kWeekdaysDutch{"zondag",    "maandag", "dinsdag", "woensdag",
                                                    "donderdag", "vrijdag", "zaterdag"};
// English month names are abbreviated and Dutch ones written in full; both are indexed by month
// minus 1.
constexpr std::array<const char*, 12> kMonthsEnglish{
    "Jan.", "Febr.", "Mar.", "Apr.", "May", "June", "July", "Aug.", "Sep.", "Oct.", "Nov.", "Dec."};
constexpr std::array<const char*, 12> kMonthsDutch{"januari",   "februari", "maart",    "april",
                                                   "mei",       "juni",     "juli",     "augustus",
                                                   "september", "oktober",  "november", "december"};
bool validMonth(std::int32_t month) {
    return month >= 1 && month <= 12;
}

// A report line passes through an 8-bit string of at most 255 characters.
QString reportText(const QString& text) {
    // The cut happens after conversion, so kMaxText counts 8-bit bytes of the converted text.
    return zav::fromAnsi(zav::toAnsi(text).left(kMaxText));
}

// Reads the window's controls by their names, each found in one walk over
// the window's objects.
class Controls {
public:
    // findChildren walks the whole subtree, not just direct children; unnamed objects are skipped,
    // and all objects sharing a name stay in that name's list.
    explicit Controls(const QWidget& window) {
        for (QObject* o : window.findChildren<QObject*>())
            if (!o->objectName().isEmpty())
                byName_[o->objectName()].append(o);
    }

    // Throws std::logic_error when no QLabel carries the name, so a renamed label stops the report
    // rather than leaving a line out.
    QString caption(const char* name) const { return control<QLabel>(name).text(); }

    // The text an input shows: a line edit's or spin input's characters, a
    // list input's chosen option (empty without a choice).
    QString text(const char* name) const {
        // The types are tried in this order and the first object of a matching type wins; a name
        // with none of the three throws std::logic_error.
        if (auto* edit = find<QLineEdit>(name))
            return edit->text();
        if (auto* combo = find<QComboBox>(name))
            return combo->currentText();
        if (auto* spin = find<TSpinEdit>(name))
            return spin->text();
        throw std::logic_error(std::string("no input ") + name);
    }

    QString position(const char* name) const {
        // The scroll bar's current value as a decimal number, e.g. a bar at 37 gives "37".
        return QString::number(control<QScrollBar>(name).value());
    }

private:
    template <typename T> T* find(const char* name) const {
        // value() gives an empty list for an unknown name, so nullptr comes back; qobject_cast
        // skips same-named objects of other types.
        for (QObject* o : byName_.value(QString::fromLatin1(name)))
            if (auto* c = qobject_cast<T*>(o))
                return c;
        return nullptr;
    }
    template <typename T> T& control(const char* name) const {
        T* c = find<T>(name);
        if (c == nullptr)
            throw std::logic_error(std::string("no control ") + name);
        return *c;
    }

    // Filled once in the constructor; controls added or renamed later are not seen.
    QHash<QString, QObjectList> byName_;
};

// The date line: weekday name, blanks, day, month name and year.
QString dateLine(const QString& weekday) {
    // Dutch puts the day before the month, English the month before the day; both end with the
    // year and a full stop. An empty weekday still leaves the blanks at the start.
    const QString day = QString::number(EventParams.EventDay);
    const QString year = QString::number(EventParams.EventYear);
    const QString month = MonthName(EventParams.EventMonth);
    const QString name = weekday + QLatin1Char(' ');
    if (Settings.DutchLanguage)
        return name + QStringLiteral("  ") + day + month + QLatin1Char(' ') + year +
               QLatin1Char('.');
    return name + QLatin1Char(' ') + month + QLatin1Char(' ') + day + QLatin1Char(' ') + year +
           QLatin1Char('.');
}

// The overall range of an incident kind (1 to 3).
QString range(int kind) {
    // Columns 0 and 1 of the kind's row in Predictions, each formatted by FormatReal and joined by
    // " - ".
    return FormatReal(Predictions.at(kind, 0)) + QStringLiteral(" - ") +
           FormatReal(Predictions.at(kind, 1));
}

} // namespace

bool IsLeapYear(std::int32_t Year) {
    // Every fourth year is leap except century years, which are leap only when divisible by 400.
    return (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
}

QString MonthName(std::int32_t month) {
    // Checked first so the array index month - 1 stays within 0..11.
    if (!validMonth(month))
        return QString();
    const auto i = static_cast<std::size_t>(month - 1);
    return QString::fromLatin1(Settings.DutchLanguage ? kMonthsDutch[i] : kMonthsEnglish[i]);
}

std::int32_t WeekdayOfDate(std::int32_t day, std::int32_t month, std::int32_t year) {
    // Out-of-range input returns 0 before any QDate is built, so WeekdayName never indexes its
    // tables for such a date.
    if (!validMonth(month) || day < 1 || year < 1 || year > 9999)
        return 0;
    // Qt counts Monday 1 to Sunday 7 on the same Gregorian calendar; the
    // record counts Sunday 1 to Saturday 7.
    const QDate first(year, month, 1);
    // Trace: Qt's Sunday 7 gives 7 % 7 + 1 = 1, Monday 1 gives 2, Saturday 6 gives 7. The day is
    // first lowered to the month's length, e.g. 31 in a 30-day month counts as the 30th.
    return QDate(year, month, std::min(day, first.daysInMonth())).dayOfWeek() % 7 + 1;
}

void SetEventWeekday(TEventParameters& params) {
    // Recomputed from the three date fields, so it must run again after any of them changes.
    params.EventWeekday = WeekdayOfDate(params.EventDay, params.EventMonth, params.EventYear);
}

QString WeekdayName() {
    TEventParameters& p = EventParams;
    // EventParams is changed in place, and the weekday is stored before the check, so a date
    // without a weekday stores 0.
    SetEventWeekday(p);
    if (p.EventWeekday == 0)
        return QString();
    // A day past the month's end becomes its last day.
    p.EventDay = std::min(p.EventDay, QDate(p.EventYear, p.EventMonth, 1).daysInMonth());
    // EventWeekday is 1..7 here, so the index is 0..6.
    const auto i = static_cast<std::size_t>(p.EventWeekday - 1);
    return QString::fromLatin1(Settings.DutchLanguage ? kWeekdaysDutch[i] : kWeekdaysEnglish[i]);
}

QString LongTimeText(const QTime& time) {
    // The system's long time format without its time zone, which the
    // report's time never carried.
    const QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    QString withoutZone;
    bool quoted = false;
    for (const QChar ch : format) {
        if (ch == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || ch != QLatin1Char('t'))
            withoutZone += ch;
    }
    return QLocale::system().toString(time, withoutZone.trimmed());
}

QStringList ReportHeading(const QDateTime& now) {
    // Only the time goes through reportText; the date holds digits and blanks only. The fourth
    // entry is the empty line.
    return {QStringLiteral("ZAV"), now.date().toString(QStringLiteral("dd MM yyyy")),
            reportText(LongTimeText(now.time())), QString()};
}

QStringList ReportLines(const QWidget& window) {
    // One Controls walk serves every lookup below; any missing caption, input or scroll bar throws
    // std::logic_error out of this function.
    const Controls c(window);
    QStringList lines;
    const auto add = [&lines](const QString& line) { lines << reportText(line); };
    const QString colon = QStringLiteral(": ");

    add(c.text("EditTS1101"));
    // WeekdayName runs here, updating EventParams before the date line is formed.
    add(dateLine(WeekdayName()));
    add(QString());
    add(LangText("Beginwaarden berekeningen", "Start values computations"));
    add(QString());

    // Each pair is a caption label and its input, written as "caption: text" in the table's order.
    static constexpr std::array<std::array<const char*, 2>, 21> kPage12{{
        {"LabTS1202", "EditTS1202"},  {"LabTS1203", "EditTS1203"},     {"LabTS1204", "EditTS1204"},
        {"LabTS1205", "ComboTS1205"}, {"LabTS1206", "EditTS1206"},     {"LabTS1207", "ComboTS1207"},
        {"LabTS1208", "ComboTS1208"}, {"LabTS1209", "ComboTS1209"},    {"LabTS1210", "ComboTS1210"},
        {"LabTS1211", "ComboTS1211"}, {"LabTS1212", "ComboTS1212"},    {"LabTS1214", "ComboTS1214"},
        {"LabTS1215", "ComboTS1215"}, {"LabTS1216", "ComboTS1216"},    {"LabTS1217", "ComboTS1217"},
        {"LabTS1218", "ComboTS1218"}, {"LabTS1219", "SpinEditTS1219"}, {"LabTS1220", "ComboTS1220"},
        {"LabTS1221", "EditTS1221"},  {"LabTS1222", "EditTS1222"},     {"LabTS1223", "EditTS1223"},
    }};
    for (const auto& [label, input] : kPage12)
        add(c.caption(label) + colon + c.text(input));

    // These prefixes serve the two blocks below, which repeat the same layout for the P and O
    // inputs; only the O block has the 1305 row.
    const QString expects = QStringLiteral("- ") + LangText("verwacht", "expects");
    const QString reputation = QStringLiteral("- ") + LangText("reputatie", "reputation");
    const QString commotion =
        QStringLiteral("-") + LangText("maatschappelijke onrust: ", "social commotion: ");
    const QString sub = QStringLiteral("-- ");
    add(c.caption("LabTS13P"));
    add(expects);
    add(sub + c.caption("LabTS1302") + colon + c.text("ComboTS1302P"));
    add(reputation);
    add(sub + c.caption("LabTS1304") + colon + c.text("ComboTS1304P"));
    add(commotion + c.text("ComboTS1306P"));
    add(c.caption("LabTS13O"));
    add(expects);
    add(sub + c.caption("LabTS1302") + colon + c.text("ComboTS1302O"));
    add(reputation);
    add(sub + c.caption("LabTS1304") + colon + c.text("ComboTS1304O"));
    add(sub + c.caption("LabTS1305") + colon + c.text("ComboTS1305O"));
    add(commotion + c.text("ComboTS1306O"));
    add(c.caption("LabTS1313") + colon + c.text("ComboTS1314"));
    add(c.caption("LabTS1315") + colon + c.text("ComboTS1316"));

    const QString item = QStringLiteral("- ");
    // Takes alternating label and input names, stepping two at a time, so each list must hold an
    // even number of names.
    const auto rows = [&](std::initializer_list<const char*> labelsAndInputs) {
        for (auto it = labelsAndInputs.begin(); it != labelsAndInputs.end(); it += 2)
            add(item + c.caption(*it) + colon + c.text(*(it + 1)));
    };
    add(c.caption("LabTS1402"));
    rows({"LabTS1403", "ComboTS1403", "LabTS1404", "ComboTS1404", "LabTS1405", "ComboTS1405",
          "LabTS1406", "ComboTS1406"});
    add(c.caption("LabTS1407"));
    rows({"LabTS1408", "ComboTS1408", "LabTS1409", "ComboTS1409"});
    add(c.caption("LabTS1412"));
    rows({"LabTS1413", "ComboTS1413", "LabTS1414", "ComboTS1414", "LabTS1415", "ComboTS1415",
          "LabTS1416", "ComboTS1416", "LabTS1417", "ComboTS1417"});

    rows({"LabTS1502", "ComboTS1502", "LabTS1503", "ComboTS1503"});
    // Two captions are joined with nothing between them, read as one caption split over two
    // labels.
    add(item + c.caption("LabTS1504") + c.caption("LabTS1505") + colon + c.text("ComboTS1505"));
    add(item + c.caption("LabTS1506") + colon + c.text("SpinEditTS1506"));
    // Each row is two caption labels read as one caption, followed by its input.
    static constexpr std::array<std::array<const char*, 3>, 7> kTwoLineRows{{
        {"LabTS1507", "LabTS1508", "ComboTS1508"},
        {"LabTS1509", "LabTS1510", "ComboTS1510"},
        {"LabTS1511", "LabTS1512", "ComboTS1512"},
        {"LabTS1513", "LabTS1514", "ComboTS1514"},
        {"LabTS1515", "LabTS1516", "ComboTS1516"},
        {"LabTS1517", "LabTS1518", "ComboTS1518"},
        {"LabTS1519", "LabTS1520", "ComboTS1520"},
    }};
    for (const auto& [first, second, input] : kTwoLineRows)
        add(item + c.caption(first) + c.caption(second) + colon + c.text(input));

    add(QString());
    const QString subjective = LangText("subjectieve ", "subjective ");
    // These two lines give a scroll bar's position number, not a chosen option's text.
    add(subjective + c.caption("LabTS1601") + colon + c.position("ScrollBarTS1601"));
    add(subjective + c.caption("LabTS1604") + colon + c.position("ScrollBarTS1604"));
    add(QString());

    add(LangText("Uitkomsten / voorspellingen", "Results / predictions"));
    // range reads Predictions rows 1, 2 and 3, one per incident kind.
    add(LangText("kans op geweld", "probability of violence") + colon + range(1));
    add(LangText("kans op gedrang", "probability of pushing") + colon + range(2));
    add(LangText("kans op ongelukken", "probability of accidents") + colon + range(3));
    return lines;
}

// An empty memo and a memo of one empty line look alike in the editor, so
// the memo remembers whether it holds lines.
namespace {
// Name of a dynamic property on the memo object; MemoLines reads it back.
const char* const kHoldsLines = "zavHoldsLines";
}

void ClearMemo(QPlainTextEdit& memo) {
    // The property is set after clear(), so a cleared memo always reads as holding no lines.
    memo.clear();
    memo.setProperty(kHoldsLines, false);
}

void SetMemoLines(QPlainTextEdit& memo, const QStringList& lines) {
    memo.clear();
    // The joined lines make the same lines as adding them one by one; in one
    // edit block the memo takes them in as one change.
    QTextCursor cursor(memo.document());
    cursor.beginEditBlock();
    // Joining with '\n' makes one text block per line; an empty list inserts nothing.
    cursor.insertText(lines.join(QLatin1Char('\n')));
    cursor.endEditBlock();
    // Example: {""} leaves the editor looking empty but sets the property true, so MemoLines
    // returns one empty line; {} sets it false and MemoLines returns none.
    memo.setProperty(kHoldsLines, !lines.isEmpty());
}

QStringList MemoLines(const QPlainTextEdit& memo) {
    // A memo never set through SetMemoLines has no property, which reads false, so it yields no
    // lines whatever text it shows.
    if (!memo.property(kHoldsLines).toBool())
        return {};
    QStringList lines;
    // Every block becomes one line, including an empty last block.
    for (QTextBlock b = memo.document()->begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines;
}
