// The full computation: routing of the temporary report file's sections,
// emptying and reading that file, and the compute button's road with the
// real libraries on the sample data and with a stand-in for them.
#include "compute_fixture.h"

#include "ReportFile.h"
#include "ResultChart.h"
#include "event_record.h"

#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using apptest::ComputeTest;
using apptest::dialogAnswers;
using apptest::FakeLibraries;

namespace {

TReportSections route(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    EXPECT_TRUE(buffer.open(QIODevice::ReadOnly));
    return RouteReportSections(buffer);
}

QStringList L(std::initializer_list<const char*> lines) {
    QStringList out;
    for (const char* l : lines)
        out << QString::fromLatin1(l);
    return out;
}

struct RoutingCase {
    const char* name;
    QByteArray file;
    TReportSections expected;
};

TEST(ReportSections, RouteEachSectionToItsPage) {
    const RoutingCase cases[] = {
        {"one section each",
         "&##1\r\nA\r\n&##2\r\nB\r\n&##3\r\nC\r\n",
         {{}, L({"A"}), L({"B"}), L({"C"})}},
        {"lines before the first marker",
         "check on path\r\nX\r\n&##2\r\nB\r\n",
         {{}, L({"check on path", "X"}), L({"B"}), {}}},
        {"results section", "&##0\r\nR\r\n&##1\r\nM\r\n", {L({"R"}), L({"M"}), {}, {}}},
        {"unknown marker drops until the next known one",
         "&##7\r\nx\r\ny\r\n&##3\r\nC\r\n",
         {{}, {}, {}, L({"C"})}},
        {"markers without a digit",
         "&##\r\nx\r\n&##abc\r\ny\r\n&##2\r\nB\r\n",
         {{}, {}, L({"B"}), {}}},
        {"a marker with more after its digit",
         "&##1 \r\nx\r\n&##12\r\ny\r\n&##1\r\nM\r\n",
         {{}, L({"M"}), {}, {}}},
        {"one CR more is part of the marker",
         "&##2\r\nB\r\n&##1\r\r\nx\r\n",
         {{}, {}, L({"B"}), {}}},
        {"a repeated marker continues its section",
         "&##1\r\nA\r\n&##2\r\nB\r\n&##2\r\n&##1\r\nC\r\n",
         {{}, L({"A", "C"}), L({"B"}), {}}},
        {"empty lines are kept", "&##1\r\n\r\nA\r\n\r\n", {{}, L({"", "A", ""}), {}, {}}},
        {"a marker further on is text",
         "&##2\r\nx&##1\r\n &##3\r\n",
         {{}, {}, L({"x&##1", " &##3"}), {}}},
        {"LF alone and no end on the last line", "A\n&##3\nC", {{}, L({"A"}), {}, L({"C"})}},
        {"Windows-1252 text",
         "&##1\r\nschatting % potenti\xEBle\r\n",
         {{}, QStringList{QStringLiteral("schatting % potentiële")}, {}, {}}},
        {"empty file", "", {}},
    };
    for (const RoutingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TReportSections got = route(c.file);
        EXPECT_EQ(got.results, c.expected.results);
        EXPECT_EQ(got.motivation, c.expected.motivation);
        EXPECT_EQ(got.third, c.expected.third);
        EXPECT_EQ(got.fourth, c.expected.fourth);
    }
}

TEST(ReportSections, LongLinesAreCutTo255Characters) {
    const QByteArray longLine(300, 'y');
    const TReportSections got = route("&##3\r\n" + longLine + "\r\nnext\r\n");
    EXPECT_EQ(got.fourth, (QStringList{QString(255, QLatin1Char('y')), QStringLiteral("next")}));
}

class TempReportFileTest : public testing::Test {
protected:
    void SetUp() override {
        dir = zavtest::makeScratchDir(
            QString::fromUtf8(testing::UnitTest::GetInstance()->current_test_info()->name()));
        path = dir + QStringLiteral("/Zav.$$$");
    }
    void TearDown() override { IOErr = 0; }

    QString dir;
    QString path;
};

TEST_F(TempReportFileTest, EmptyingCreatesForTheOwnerOrTruncates) {
    EmptyTempReportFile(path);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 0);

    zavtest::writeFile(path, "&##1\r\nold\r\n");
    EmptyTempReportFile(path);
    EXPECT_EQ(zavtest::readAll(path), QByteArray());
}

TEST_F(TempReportFileTest, SymbolicLinkIsNeverFollowed) {
    const QString target = dir + QStringLiteral("/target");
    zavtest::writeFile(target, "&##1\r\nsecret\r\n");
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()),
              0);

    EmptyTempReportFile(path); // fails quietly
    EXPECT_EQ(zavtest::readAll(target), QByteArray("&##1\r\nsecret\r\n"));

    TReportSections sections;
    EXPECT_FALSE(ReadTempReportFile(path, sections));
    EXPECT_EQ(IOErr, ELOOP);
    EXPECT_EQ(sections, TReportSections{});
}

TEST_F(TempReportFileTest, MissingFileKeepsItsErrorNumber) {
    TReportSections sections;
    sections.motivation << QStringLiteral("stale");
    EXPECT_FALSE(ReadTempReportFile(path, sections));
    EXPECT_EQ(IOErr, ENOENT);
    EXPECT_EQ(sections, TReportSections{});

    zavtest::writeFile(path, "&##2\r\nB\r\n");
    IOErr = 5;
    EXPECT_TRUE(ReadTempReportFile(path, sections));
    EXPECT_EQ(IOErr, 0);
    EXPECT_EQ(sections.third, QStringList{QStringLiteral("B")});
}

// Something else under the file's name: emptying and reading neither wait
// nor read without end, and change nothing there.
TEST_F(TempReportFileTest, SomethingElseInItsPlace) {
    for (const zavtest::Fault fault : zavtest::kFaults) {
        const QString place =
            zavtest::makeScratchDir(QString::fromLatin1(zavtest::faultName(fault)));
        const QString file = place + QStringLiteral("/Zav.$$$");
        const zavtest::FaultState state =
            zavtest::plantFault(fault, file, place, zavtest::FaultFor::Writing);
        TReportSections sections;
        {
            zavtest::HangGuard guard(zavtest::faultName(fault));
            EmptyTempReportFile(file);
            EXPECT_FALSE(ReadTempReportFile(file, sections)) << zavtest::faultName(fault);
        }
        EXPECT_NE(IOErr, 0);
        EXPECT_EQ(sections, TReportSections{});
        EXPECT_TRUE(zavtest::faultUntouched(fault, state));
    }
}

// A read that fails after some bytes ends the reading there, like the end
// of the file.
TEST_F(TempReportFileTest, AReadErrorEndsTheReading) {
    zavtest::writeFile(path, "&##1\r\nA\r\n&##2\r\nB\r\n");
    TReportSections sections;
    {
        zavtest::FailingReads device(9);
        EXPECT_TRUE(ReadTempReportFile(path, sections));
    }
    EXPECT_EQ(sections.motivation, QStringList{QStringLiteral("A")});
    EXPECT_TRUE(sections.third.isEmpty());
}

bool resultButtonsEnabled(const TForm1& f) {
    bool all = true;
    for (const char* b : {"SpeedB06", "SpeedB07", "SpeedB08"})
        all = all && f.findChild<QToolButton*>(QString::fromLatin1(b))->isEnabled();
    return all;
}

QByteArray recordBytes(const TEventParameters& p) {
    const zav::EventRecordBytes b = zav::encodeEventRecord(p);
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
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

// One event, one answer: the same answers give the same results, motivation
// and report at the first computation of a run, at the next one, and after
// they were saved and opened again, also from a file whose weekday field
// belongs to another date. A Sunday counts the expected audience 5 % higher.
TEST_F(ComputeTest, SameAnswersGiveTheSameResultsAtEveryComputation) {
    createForm();
    apptest::useQueuedFileDialogs();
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
    EXPECT_TRUE(first.motivation.contains(
        QStringLiteral("A correction is made for the expected audience: 21000.")))
        << first.motivation.join(QLatin1Char('\n')).toStdString();

    const QString saved = QDir(workDir).filePath(QStringLiteral("cup.mss"));
    dialogAnswers().push_back(saved);
    form->M_SaveAs1Click();
    const QByteArray savedBytes = zavtest::readAll(saved);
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

    TEventParameters stored;
    stored.EventDay = 7; // Friday 7 May 2010
    stored.EventMonth = 5;
    stored.EventYear = 2010;
    stored.EventWeekday = 2;
    stored.Categorisation = 20;
    stored.Fate = 80;
    const QString file = QDir(workDir).filePath(QStringLiteral("friday.mss"));
    zavtest::writeFile(file, recordBytes(stored));
    dialogAnswers().push_back(file);
    form->M_Open1Click();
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
    for (const DateCase& c : {DateCase{"18", "3", "2010", 5}, DateCase{"31", "12", "2050", 7},
                              DateCase{"31", "4", "2010", 6}, // taken as Friday 30 April
                              DateCase{"", "3", "2010", 0}, DateCase{"21", "3", "2010", 1}}) {
        SCOPED_TRACE(testing::Message() << c.day << "-" << c.month << "-" << c.year);
        setText("SpinEditTS1131", QString::fromLatin1(c.day));
        setText("SpinEditTS1132", QString::fromLatin1(c.month));
        setText("SpinEditTS1133", QString::fromLatin1(c.year));
        form->BitBtn1Click();
        EXPECT_EQ(libs.compParams.EventWeekday, c.weekday);
        EXPECT_EQ(libs.estParams.EventWeekday, c.weekday);
        EXPECT_EQ(EventParams.EventWeekday, c.weekday);
    }
}
