// The full computation: the compute button's road with the real libraries
// on the sample data and with a stand-in for them.
#include "compute_fixture.h"

#include "ResultChart.h"
#include "event_record.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <cerrno>
#include <functional>

using apptest::ComputeTest;
using apptest::dialogAnswers;
using apptest::FakeLibraries;

namespace {

using zavtest::eventRecordBytes;
using zavtest::L;

// True only when each of the three result tool buttons is enabled; the && stops at the first
// disabled one, so the three read as one flag that a computation must turn from false to true.
bool resultButtonsEnabled(const TForm1& f) {
    bool all = true;
    for (const char* b : {"SpeedB06", "SpeedB07", "SpeedB08"})
        all = all && f.findChild<QToolButton*>(QString::fromLatin1(b))->isEnabled();
    return all;
}

// True when any line is one that IsSectionMarker recognises; the tests use it to require that no
// marker line reaches a result page.
bool anyMarker(const QStringList& lines) {
    return std::any_of(lines.begin(), lines.end(),
                       [](const QString& l) { return IsSectionMarker(l); });
}

} // namespace

TEST_F(ComputeTest, ComputationOnSampleDataFillsTheResultPages) {
    createForm();
    TForm1& f = *form;
    ASSERT_FALSE(resultButtonsEnabled(f));
    // The click goes through Qt's event path, so the button runs as it does for a user, here with
    // the real libraries on the sample files copied by the fixture.
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);

    EXPECT_TRUE(f.Panel2->isVisibleTo(&f));
    EXPECT_FALSE(f.Panel1->isVisibleTo(&f));
    EXPECT_TRUE(resultButtonsEnabled(f));
    EXPECT_TRUE(f.BitBtn1->isEnabled());

    // The report page holds 78 lines and the results page shows the same lines without the first
    // four: Memo30's fifth line is MemoTS21's first.
    EXPECT_EQ(lines("Memo30").size(), 78);
    EXPECT_EQ(lines("MemoTS21"), lines("Memo30").mid(4));
    for (const char* page : {"MemoTS22", "MemoTS33", "MemoTS34"}) {
        SCOPED_TRACE(page);
        EXPECT_FALSE(lines(page).isEmpty());
        EXPECT_FALSE(anyMarker(lines(page)));
    }
    // A valid date gives a weekday from 1 to 7; the weekday test below shows Sunday as 1 and
    // Saturday as 7.
    EXPECT_GE(EventParams.EventWeekday, 1);
    EXPECT_LE(EventParams.EventWeekday, 7);

    // Chart and grid show the new results.
    auto* series =
        qobject_cast<QBarSeries*>(control<QChartView>("Chart1").chart()->series().constFirst());
    ASSERT_NE(series, nullptr);
    // Each of the three bar sets holds one bar, built from columns 0 and 1 of row kind + 1: set 0
    // shows BarValue(at(1, 0), at(1, 1)).
    for (int kind = 0; kind < 3; ++kind) {
        const QBarSet* set = series->barSets()[kind];
        ASSERT_EQ(set->count(), 1);
        EXPECT_EQ(set->at(0), BarValue(Predictions.at(kind + 1, 0), Predictions.at(kind + 1, 1)));
    }
    // A nonzero value makes sure the comparisons above are not met by an all-zero result.
    EXPECT_GT(Predictions.at(1, 1), 0.0);
    auto& grid = control<QTableWidget>("StrGTS32");
    EXPECT_EQ(grid.item(1, 1)->text(), FormatReal(Predictions.at(1, 2)));
    EXPECT_EQ(grid.item(3, 2)->text(), FormatReal(Predictions.at(3, 4)));
}

// The compute button hides its panel and "data" hides the results: the
// control that had the focus goes with them. Each time the panel shown has
// the focus, on a control the user sees, so the keys go on there.
TEST_F(ComputeTest, TheKeysGoOnAtThePanelShown) {
    createForm();
    TForm1& f = *form;
    // Only an active window has a focus widget, so the window is shown and activated before any
    // focus is checked.
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    auto& report = control<QPlainTextEdit>("MemoTS21");
    const auto computeByAClick = [&f] {
        // Going back to the data panel first lets each click start from the input panel, whatever
        // the previous case left shown.
        f.M_Data1Click();
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    };
    // The results shown, the focus in the report.
    const auto fromTheReport = [&] {
        computeByAClick();
        // The focus is put on a control of the results panel, the one the next step hides.
        report.setFocus();
        ASSERT_TRUE(report.hasFocus());
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        const QWidget* panel;
    };
    // The cases run in order on the same window; each starts from where the previous one left the
    // panels and the focus.
    const Case cases[] = {
        {"compute with the keyboard",
         [&f] {
             f.M_Data1Click();
             f.BitBtn1->setFocus();
             QTest::keyClick(f.BitBtn1, Qt::Key_Space);
         },
         f.Panel2},
        {"compute by a click", computeByAClick, f.Panel2},
        {"data from the report by the tool button",
         [&] {
             // Inside a lambda a failed ASSERT only returns from that lambda; the wrapper makes
             // this action return too, so the loop's own ASSERT stops the test.
             ASSERT_NO_FATAL_FAILURE(fromTheReport());
             QTest::mouseClick(f.findChild<QToolButton*>(QStringLiteral("SpeedB05")),
                               Qt::LeftButton);
         },
         f.Panel1},
        {"data from the report on the menu bar with the keyboard",
         [&] {
             ASSERT_NO_FATAL_FAILURE(fromTheReport());
             // Alt pressed and released on the report hands the keyboard to the menu bar, so the
             // following keys are sent to the menu bar itself.
             QTest::keyClick(&report, Qt::Key_Alt);
             for (Qt::Key key : {Qt::Key_Right, Qt::Key_Return}) // "data"
                 QTest::keyClick(f.menuBar(), key);
         },
         f.Panel1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(c.act());
        ASSERT_TRUE(c.panel->isVisible());
        // If the focus left with the hidden control there may be no focus widget at all; each case
        // needs one that is visible and inside the panel shown.
        const QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        EXPECT_TRUE(focused->isVisible()) << focused->objectName().toStdString();
        EXPECT_TRUE(c.panel->isAncestorOf(focused)) << focused->objectName().toStdString();
    }
}

TEST_F(ComputeTest, RoadCallsTheLibrariesInOrderOnAnEmptiedFile) {
    createForm();
    FakeLibraries libs;
    // These two values come back from Comp and appear in the report as the violence range 0.25 -
    // 0.50, checked below.
    libs.results.Values[0] = 0.25;
    libs.results.Values[1] = 0.5;
    libs.compLines = L({"&##1", "motivation line", "", "&##0", "result note"});
    // The marker repeated without lines between adds nothing: MemoTS33 is expected to hold
    // "comparable" only.
    libs.estLines = L({"&##2", "&##2", "comparable", "&##3", "estimated"});
    TPredictionResults before{};
    // The value 7.0 marks the old results: Comp must receive them, and while it runs the window
    // must not have replaced them yet.
    before.Values[23] = 7.0;
    Predictions = before;
    libs.duringComp = [&] { EXPECT_EQ(Predictions, before); };
    SetComputationLibraries(&libs);
    {
        // A stale section is appended to the temporary file before the click; MemoTS34 later shows
        // only "estimated", so the computation empties the file first.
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
    // Only Values[0] and Values[1] are set in the results handed back, so the accident range that
    // ends the report shows zeros.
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
    // The second estimate has no "&##3" section, and the page holding nothing shows that it is
    // replaced, not added to.
    EXPECT_EQ(lines("MemoTS34"), QStringList{});
    EXPECT_EQ(lines("Memo30").size(), 78);
    EXPECT_EQ(lines("MemoTS21").size(), 74);
}

TEST_F(ComputeTest, SecondClickWhileComputingIsRefused) {
    createForm();
    FakeLibraries libs;
    libs.compLines = L({"&##1", "motivation"});
    // The nested click runs while Comp counts as running; it must find the button disabled and
    // call no library, so calls stays at one Comp and one Est.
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
    // The file is removed after both libraries have run, so reading their lines fails; the report
    // is still written, but the three library pages stay empty.
    libs.duringEst = [] { ASSERT_TRUE(QFile::remove(TempFile)); };
    SetComputationLibraries(&libs);
    form->BitBtn1Click();

    EXPECT_EQ(lines("Memo30").size(), 78);
    EXPECT_EQ(lines("MemoTS21").size(), 74);
    for (const char* page : {"MemoTS22", "MemoTS33", "MemoTS34"})
        EXPECT_TRUE(lines(page).isEmpty()) << page;
    EXPECT_EQ(IOErr, ENOENT);
    // IOErr is a global; it is set back to 0 so that no later test sees this error.
    IOErr = 0;
}

// One event, one answer: the same answers give the same results, motivation
// and report at the first computation of a run, at the next one, and after
// they were saved and opened again, also from a file whose weekday field
// belongs to another date. A Sunday counts the expected audience 5 % higher.
TEST_F(ComputeTest, SameAnswersGiveTheSameResultsAtEveryComputation) {
    createForm();
    apptest::useQueuedFileDialogs();
    // The guard restores the file dialogs even when an ASSERT returns from the test early.
    const auto noDialogs = qScopeGuard([] { SetFileDialogRunner(nullptr); });
    setText("SpinEditTS1131", QStringLiteral("21")); // Sunday 21 March 2010
    setText("SpinEditTS1132", QStringLiteral("3"));
    setText("SpinEditTS1133", QStringLiteral("2010"));
    setText("EditTS1203", QStringLiteral("20000"));
    struct Outcome {
        TPredictionResults predictions;
        QStringList motivation;
        QStringList report;
    };
    const auto compute = [this] {
        form->BitBtn1Click();
        return Outcome{Predictions, lines("MemoTS22"), lines("MemoTS21")};
    };
    const Outcome first = compute();
    // The Sunday correction worked through: 20000 × 1.05 = 21000.
    EXPECT_TRUE(first.motivation.contains(
        QStringLiteral("A correction is made for the expected audience: 21000.")))
        << first.motivation.join(QLatin1Char('\n')).toStdString();

    const QString saved = QDir(workDir).filePath(QStringLiteral("cup.mss"));
    dialogAnswers().push_back(saved);
    form->M_SaveAs1Click();
    const QByteArray savedBytes = zavtest::readAll(saved);
    // The saved record is 348 bytes long; byte 16 holds the weekday field that the copies below
    // change.
    ASSERT_EQ(savedBytes.size(), 348);
    QByteArray otherWeekday = savedBytes;
    otherWeekday[16] = 3; // Tuesday
    QByteArray noWeekday = savedBytes;
    noWeekday[16] = 0;
    const QString other = QDir(workDir).filePath(QStringLiteral("tuesday.mss"));
    const QString none = QDir(workDir).filePath(QStringLiteral("none.mss"));
    zavtest::writeFile(other, otherWeekday);
    zavtest::writeFile(none, noWeekday);

    struct Again {
        const char* name;
        QString file; // opened first unless empty
    };
    for (const Again& again :
         {Again{"computed again", QString()}, Again{"reopened", saved},
          Again{"opened with another weekday", other}, Again{"opened without a weekday", none}}) {
        SCOPED_TRACE(again.name);
        if (!again.file.isEmpty()) {
            // Starting from a new event before opening means that equal results can only come from
            // the opened file, not from answers left in the window.
            form->M_New1Click();
            dialogAnswers().push_back(again.file);
            form->M_Open1Click();
        }
        const Outcome next = compute();
        EXPECT_EQ(next.predictions, first.predictions);
        EXPECT_EQ(next.motivation, first.motivation);
        EXPECT_EQ(next.report, first.report);
    }
}

// Every library call, the quick computations included, sees the weekday of
// the record's own date: after a file is opened (whatever its weekday field
// says) and after the answers are gathered, before the report is written.
TEST_F(ComputeTest, EveryLibraryCallSeesTheWeekdayOfTheRecordsDate) {
    createForm();
    FakeLibraries libs;
    SetComputationLibraries(&libs);
    apptest::useQueuedFileDialogs();
    const auto noDialogs = qScopeGuard([] { SetFileDialogRunner(nullptr); });

    // The stored weekday field 2 disagrees with the date, a Friday; every call must see 6, worked
    // out from the date.
    TEventParameters stored;
    stored.EventDay = 7; // Friday 7 May 2010
    stored.EventMonth = 5;
    stored.EventYear = 2010;
    stored.EventWeekday = 2;
    stored.Categorisation = 20;
    stored.Fate = 80;
    const QString file = QDir(workDir).filePath(QStringLiteral("friday.mss"));
    zavtest::writeFile(file, eventRecordBytes(stored));
    dialogAnswers().push_back(file);
    form->M_Open1Click();
    // Opening triggers one Comp per scale whose value changed, here two, set by Categorisation and
    // Fate.
    ASSERT_EQ(libs.params.size(), 2u); // each scale that moved
    for (const TEventParameters& p : libs.params)
        EXPECT_EQ(p.EventWeekday, 6);
    EXPECT_EQ(EventParams.EventWeekday, 6);

    struct DateCase {
        const char* day;
        const char* month;
        const char* year;
        std::int32_t weekday;
    };
    // 18 March 2010 is a Thursday (5), 31 December 2050 a Saturday (7), 21 March 2010 a Sunday
    // (1); an empty day gives 0.
    for (const DateCase& c : {DateCase{"18", "3", "2010", 5}, DateCase{"31", "12", "2050", 7},
                              DateCase{"31", "4", "2010", 6}, // taken as Friday 30 April
                              DateCase{"", "3", "2010", 0}, DateCase{"21", "3", "2010", 1}}) {
        SCOPED_TRACE(testing::Message() << c.day << "-" << c.month << "-" << c.year);
        setText("SpinEditTS1131", QString::fromLatin1(c.day));
        setText("SpinEditTS1132", QString::fromLatin1(c.month));
        setText("SpinEditTS1133", QString::fromLatin1(c.year));
        form->BitBtn1Click();
        // Comp and Est and the window's own record must all carry the same weekday, so it is set
        // before the first library call.
        EXPECT_EQ(libs.compParams.EventWeekday, c.weekday);
        EXPECT_EQ(libs.estParams.EventWeekday, c.weekday);
        EXPECT_EQ(EventParams.EventWeekday, c.weekday);
    }
}
