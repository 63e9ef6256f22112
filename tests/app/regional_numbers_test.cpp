// Numbers as a user on a Dutch system sees them. The tests run in C.UTF-8 and
// again in nl_NL.UTF-8, where QApplication (here as in the program) sets the
// C library's locale from the environment, so printf and strtod would write
// and read a decimal comma. Every probability, ratio and factor of a full
// computation must still come out in fixed notation with two decimals and the
// regional separator: "0.13" in C.UTF-8, "0,13" in Dutch, never "1,,E65".
#include "compute_fixture.h"

#include "ResultChart.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>

#include <clocale>

using apptest::ComputeTest;
using apptest::FakeLibraries;

namespace {

// A probability, ratio or factor as FormatReal writes it in this run.
bool isRegionalTwoDecimals(const QString& number) {
    const QString pattern = QStringLiteral("^-?[0-9]+") +
                            QRegularExpression::escape(QLocale().decimalPoint()) +
                            QStringLiteral("[0-9]{2}$");
    return QRegularExpression(pattern).match(number).hasMatch();
}

// The number at the end of a library line ("... is 0,01." or "...: 0,33."),
// empty when the line does not end so.
QString trailingNumber(const QString& line) {
    static const QRegularExpression end(QStringLiteral("(?:: | is )(\\S+)\\.$"));
    const QRegularExpressionMatch m = end.match(line);
    return m.hasMatch() ? m.captured(1) : QString();
}

// The lines that end with one of the openings' numbers; each must be in the
// regional form.
int expectRegionalNumbers(const QStringList& lines, const QStringList& openings,
                          const char* where) {
    int found = 0;
    for (const QString& line : lines) {
        const bool wanted = std::any_of(openings.begin(), openings.end(),
                                        [&](const QString& o) { return line.startsWith(o); });
        if (!wanted)
            continue;
        ++found;
        EXPECT_TRUE(isRegionalTwoDecimals(trailingNumber(line)))
            << where << ": " << line.toStdString();
    }
    return found;
}

// "x.xx" for a result the model rounded to two decimals, in the form of the
// run's regional setting; written without FormatReal.
QString twoDecimals(double value) {
    return zavtest::regional(QString::number(value, 'f', 2));
}

} // namespace

TEST(RegionalSetting, TheCLibraryRunsInTheLocaleOfTheRun) {
    // What the C library would write is what the regional setting says:
    // so the tests below see the C library's locale at work.
    const QString decimalPoint = QString::fromLocal8Bit(std::localeconv()->decimal_point);
    EXPECT_EQ(decimalPoint, QLocale().decimalPoint());
    const QString run = qEnvironmentVariable("ZAV_TEST_LOCALE");
    if (run.startsWith(QStringLiteral("nl_NL"))) {
        EXPECT_EQ(decimalPoint, QStringLiteral(","));
    } else if (run == QStringLiteral("C.UTF-8")) {
        EXPECT_EQ(decimalPoint, QStringLiteral("."));
    }
}

TEST_F(ComputeTest, FullComputationWritesRegionalNumbersOnEveryPage) {
    zavtest::storeSettings(true, workDir);
    createForm();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->BitBtn1Click();

    // The report: the three overall ranges.
    const QStringList report = lines("Memo30");
    ASSERT_EQ(report.size(), 78);
    const char* kinds[] = {"kans op geweld: ", "kans op gedrang: ", "kans op ongelukken: "};
    for (int kind = 1; kind <= 3; ++kind)
        EXPECT_EQ(report[4 + 70 + kind], QString::fromLatin1(kinds[kind - 1]) +
                                             twoDecimals(Predictions.at(kind, 0)) + " - " +
                                             twoDecimals(Predictions.at(kind, 1)));
    EXPECT_EQ(lines("MemoTS21"), report.mid(4));

    // The grid: the low ends of the two sides.
    auto& grid = control<QTableWidget>("StrGTS32");
    for (int row = 1; row <= 3; ++row)
        for (int column = 1; column <= 2; ++column)
            EXPECT_EQ(grid.item(row, column)->text(), twoDecimals(Predictions.at(row, 2 * column)))
                << row << "," << column;

    // The chart: the marks, "#,##0.##" of the middles, and the axis labels.
    QChart& chart = *control<QChartView>("Chart1").chart();
    QStringList expectedMarks;
    for (int kind = 1; kind <= 3; ++kind) {
        QString value =
            QString::number(BarValue(Predictions.at(kind, 0), Predictions.at(kind, 1)), 'f', 2);
        while (value.contains(QLatin1Char('.')) &&
               (value.endsWith(QLatin1Char('0')) || value.endsWith(QLatin1Char('.'))))
            value.chop(1);
        expectedMarks << QString::fromLatin1("abc").mid(kind - 1, 1) + "  " +
                             zavtest::regional(value);
    }
    EXPECT_EQ(apptest::chartMarkTexts(chart), expectedMarks);
    QStringList axisLabels;
    for (QGraphicsItem* item : chart.scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item))
            axisLabels << text->toPlainText();
    for (const char* label : {"0", "0.2", "0.4", "0.6", "0.8", "1"})
        EXPECT_TRUE(axisLabels.contains(zavtest::regional(QString::fromLatin1(label))))
            << label << " in " << axisLabels.join(QLatin1Char('|')).toStdString();

    // The libraries' pages: the motivation's two impact lines, the six
    // ratios of comparable events and the six estimated probabilities.
    const QStringList impact{QStringLiteral("De impact van de ")};
    const QStringList ratios{QStringLiteral("Fractie ")};
    const QStringList probabilities{QStringLiteral("Kans op ")};
    EXPECT_EQ(expectRegionalNumbers(lines("MemoTS22"), impact, "motivation"), 2);
    EXPECT_EQ(expectRegionalNumbers(lines("MemoTS33"), ratios, "comparable events"), 6);
    EXPECT_EQ(expectRegionalNumbers(lines("MemoTS34"), probabilities, "estimates"), 6);

    // The temporary report file holds the same lines, as the libraries wrote
    // them.
    const QStringList temp = zavtest::reportLines(TempFile);
    EXPECT_EQ(expectRegionalNumbers(temp, impact + ratios + probabilities, "Zav.$$$"), 14);
}

TEST_F(ComputeTest, ResultsShowTwoDecimalsWithTheRegionalSeparator) {
    createForm();
    FakeLibraries libs;
    libs.results.Values[0] = 0.125; // halves go away from zero
    libs.results.Values[1] = 0.375;
    libs.results.Values[2] = 0.125;
    libs.results.Values[16] = 1234567.0;
    libs.results.Values[17] = 12345678.0; // more than seven integer digits
    SetComputationLibraries(&libs);
    form->BitBtn1Click();

    const QStringList report = lines("Memo30");
    ASSERT_EQ(report.size(), 78);
    EXPECT_EQ(report[4 + 71], zavtest::regional("probability of violence: 0.13 - 0.38"));
    EXPECT_EQ(report[4 + 73],
              zavtest::regional("probability of accidents: 1234567.00 - 1.234568E7"));
    EXPECT_EQ(control<QTableWidget>("StrGTS32").item(1, 1)->text(), zavtest::regional("0.13"));
    EXPECT_EQ(apptest::chartMarkTexts(*control<QChartView>("Chart1").chart()).value(0),
              zavtest::regional("a  0.25"));
}
