// The full computation: the compute button's road with the real libraries
// on the sample data and with a stand-in for them.
#include "compute_fixture.h"

#include "ResultChart.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <cerrno>

using apptest::ComputeTest;
using apptest::FakeLibraries;

namespace {

QStringList L(std::initializer_list<const char*> lines) {
    QStringList out;
    for (const char* l : lines)
        out << QString::fromLatin1(l);
    return out;
}

bool resultButtonsEnabled(const TForm1& f) {
    bool all = true;
    for (const char* b : {"SpeedB06", "SpeedB07", "SpeedB08"})
        all = all && f.findChild<QToolButton*>(QString::fromLatin1(b))->isEnabled();
    return all;
}

bool anyMarker(const QStringList& lines) {
    return std::any_of(lines.begin(), lines.end(),
                       [](const QString& l) { return IsSectionMarker(l); });
}

} // namespace

TEST_F(ComputeTest, ComputationOnSampleDataFillsTheResultPages) {
    createForm();
    TForm1& f = *form;
    ASSERT_FALSE(resultButtonsEnabled(f));
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);

    EXPECT_TRUE(f.Panel2->isVisibleTo(&f));
    EXPECT_FALSE(f.Panel1->isVisibleTo(&f));
    EXPECT_TRUE(resultButtonsEnabled(f));
    EXPECT_TRUE(f.BitBtn1->isEnabled());

    EXPECT_EQ(lines("Memo30").size(), 78);
    EXPECT_EQ(lines("MemoTS21"), lines("Memo30").mid(4));
    for (const char* page : {"MemoTS22", "MemoTS33", "MemoTS34"}) {
        SCOPED_TRACE(page);
        EXPECT_FALSE(lines(page).isEmpty());
        EXPECT_FALSE(anyMarker(lines(page)));
    }
    EXPECT_GE(EventParams.EventWeekday, 1);
    EXPECT_LE(EventParams.EventWeekday, 7);

    // Chart and grid show the new results.
    auto* series =
        qobject_cast<QBarSeries*>(control<QChartView>("Chart1").chart()->series().constFirst());
    ASSERT_NE(series, nullptr);
    for (int kind = 0; kind < 3; ++kind) {
        const QBarSet* set = series->barSets()[kind];
        ASSERT_EQ(set->count(), 1);
        EXPECT_EQ(set->at(0), BarValue(Predictions.at(kind + 1, 0), Predictions.at(kind + 1, 1)));
    }
    EXPECT_GT(Predictions.at(1, 1), 0.0);
    auto& grid = control<QTableWidget>("StrGTS32");
    EXPECT_EQ(grid.item(1, 1)->text(), FormatReal(Predictions.at(1, 2)));
    EXPECT_EQ(grid.item(3, 2)->text(), FormatReal(Predictions.at(3, 4)));
}

TEST_F(ComputeTest, RoadCallsTheLibrariesInOrderOnAnEmptiedFile) {
    createForm();
    FakeLibraries libs;
    libs.results.Values[0] = 0.25;
    libs.results.Values[1] = 0.5;
    libs.compLines = L({"&##1", "motivation line", "", "&##0", "result note"});
    libs.estLines = L({"&##2", "&##2", "comparable", "&##3", "estimated"});
    TPredictionResults before{};
    before.Values[23] = 7.0;
    Predictions = before;
    libs.duringComp = [&] { EXPECT_EQ(Predictions, before); };
    SetComputationLibraries(&libs);
    {
        QFile stale(TempFile);
        ASSERT_TRUE(stale.open(QIODevice::Append));
        stale.write("&##3\r\nstale line\r\n");
    }

    form->BitBtn1Click();

    EXPECT_EQ(libs.calls, (std::vector<std::string>{"Comp", "Est"}));
    EXPECT_TRUE(libs.motivationRequested);
    EXPECT_EQ(libs.resultsPassed, before);
    EXPECT_EQ(libs.problems, "problems");
    EXPECT_EQ(Predictions, libs.results);

    EXPECT_EQ(lines("MemoTS22"), (QStringList{QStringLiteral("motivation line"), QString()}));
    EXPECT_EQ(lines("MemoTS33"), QStringList{QStringLiteral("comparable")});
    EXPECT_EQ(lines("MemoTS34"), QStringList{QStringLiteral("estimated")});
    // Section "&##0" stands below the report on the results page only.
    EXPECT_EQ(lines("MemoTS21").size(), 75);
    EXPECT_EQ(lines("MemoTS21").last(), QStringLiteral("result note"));
    EXPECT_EQ(lines("Memo30").size(), 78);
    EXPECT_EQ(lines("Memo30").last(), zavtest::regional("probability of accidents: 0.00 - 0.00"));
    EXPECT_EQ(lines("Memo30")[4 + 71], zavtest::regional("probability of violence: 0.25 - 0.50"));
}

TEST_F(ComputeTest, SecondComputationReplacesEveryPage) {
    createForm();
    FakeLibraries libs;
    libs.compLines = L({"&##1", "first motivation"});
    libs.estLines = L({"&##2", "first comparable", "&##3", "first estimate"});
    SetComputationLibraries(&libs);
    form->BitBtn1Click();
    ASSERT_EQ(lines("MemoTS33"), QStringList{QStringLiteral("first comparable")});

    libs.compLines = L({"&##1", "second motivation"});
    libs.estLines = L({"&##2", "second comparable"});
    form->BitBtn1Click();
    EXPECT_EQ(lines("MemoTS22"), QStringList{QStringLiteral("second motivation")});
    EXPECT_EQ(lines("MemoTS33"), QStringList{QStringLiteral("second comparable")});
    EXPECT_EQ(lines("MemoTS34"), QStringList{});
    EXPECT_EQ(lines("Memo30").size(), 78);
    EXPECT_EQ(lines("MemoTS21").size(), 74);
}

TEST_F(ComputeTest, SecondClickWhileComputingIsRefused) {
    createForm();
    FakeLibraries libs;
    libs.compLines = L({"&##1", "motivation"});
    libs.duringComp = [&] {
        EXPECT_FALSE(form->BitBtn1->isEnabled());
        form->BitBtn1Click(); // a click that arrives while messages run
    };
    SetComputationLibraries(&libs);
    form->BitBtn1Click();

    EXPECT_EQ(libs.calls, (std::vector<std::string>{"Comp", "Est"}));
    EXPECT_EQ(lines("MemoTS22"), QStringList{QStringLiteral("motivation")});
    EXPECT_TRUE(form->BitBtn1->isEnabled());
}

TEST_F(ComputeTest, UnreadableTemporaryFileLeavesTheLibraryPagesEmpty) {
    createForm();
    FakeLibraries libs;
    libs.compLines = L({"&##1", "motivation"});
    libs.duringEst = [] { ASSERT_TRUE(QFile::remove(TempFile)); };
    SetComputationLibraries(&libs);
    form->BitBtn1Click();

    EXPECT_EQ(lines("Memo30").size(), 78);
    EXPECT_EQ(lines("MemoTS21").size(), 74);
    for (const char* page : {"MemoTS22", "MemoTS33", "MemoTS34"})
        EXPECT_TRUE(lines(page).isEmpty()) << page;
    EXPECT_EQ(IOErr, ENOENT);
    IOErr = 0;
}
