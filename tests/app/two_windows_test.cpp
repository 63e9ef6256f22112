// Two windows of the program at once, with one settings store and one
// working directory: the second window is another process (other_window)
// that does a running copy's file work through the program's own
// functions. Leaving, full and quick computations, start-up while another
// window computes (or is stuck in a message during its computation), and
// evaluations stored at the same moment.
#include "compute_fixture.h"

#include "TempFileShare.h"
#include "Zav_03.h"
#include "bytes.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <chrono>
#include <map>
#include <thread>

using apptest::AppTest;
using apptest::ComputeTest;
using apptest::FakeLibraries;

namespace {

// Another running copy of the program, started with one of other_window's
// commands; the constructor returns once it has written "ready".
class OtherWindow {
public:
    explicit OtherWindow(const QStringList& args) {
        process_.start(QStringLiteral(ZAV_OTHER_WINDOW), args);
        EXPECT_TRUE(process_.waitForStarted(60000));
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(60000))
                break;
        EXPECT_EQ(process_.readLine(), QByteArray("ready\n"));
    }
    ~OtherWindow() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    OtherWindow(const OtherWindow&) = delete;
    OtherWindow& operator=(const OtherWindow&) = delete;

    // Gives it time to do its work, or to get stuck waiting.
    void letRun() { process_.waitForFinished(500); }

    // Closes its input without waiting: a section it keeps ends.
    void release() { process_.closeWriteChannel(); }

    bool running() const { return process_.state() != QProcess::NotRunning; }

    // Closes its input (a holder leaves then) and waits for its end: its
    // exit code, or -1 when it did not end normally within a minute.
    int finish() {
        process_.closeWriteChannel();
        if (process_.state() != QProcess::NotRunning)
            process_.waitForFinished(60000);
        if (process_.state() != QProcess::NotRunning ||
            process_.exitStatus() != QProcess::NormalExit)
            return -1;
        const QByteArray errors = process_.readAllStandardError();
        EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
        return process_.exitCode();
    }

private:
    QProcess process_;
};

// This window's sections wait at most `wait` while the object lives: a
// test that expects the wait to end in giving up need not sit through the
// whole of it, and one that expects the other window to let go in time
// waits as long as a slow machine may need.
class SectionWaitFor {
public:
    explicit SectionWaitFor(std::chrono::milliseconds wait) { SetTempFileSectionWait(wait); }
    ~SectionWaitFor() { SetTempFileSectionWait(kTempFileSectionWait); }
    SectionWaitFor(const SectionWaitFor&) = delete;
    SectionWaitFor& operator=(const SectionWaitFor&) = delete;
};

constexpr std::chrono::milliseconds kNoWait{0};
constexpr std::chrono::milliseconds kAMinute{60000};

using zavtest::L;

} // namespace

// Whichever window leaves first, the file stays for the other; the last to
// leave deletes it.
TEST_F(AppTest, LeavingKeepsTheTemporaryFileOfAnotherRunningWindow) {
    createForm();
    const QString temp = TempFile;
    {
        OtherWindow other({QStringLiteral("hold"), temp});
        form.reset();
        EXPECT_TRUE(QFileInfo::exists(temp)) << "deleted under the other window";
        EXPECT_EQ(other.finish(), 0);
    }
    EXPECT_FALSE(QFileInfo::exists(temp)) << "left behind by the last window";

    createForm();
    {
        OtherWindow other({QStringLiteral("hold"), temp});
        EXPECT_EQ(other.finish(), 0);
    }
    ASSERT_TRUE(QFileInfo::exists(temp)) << "deleted under this window";
    // A scale step after the other window has gone still writes its marker
    // (no "Error 2" report).
    control<QScrollBar>("ScrollBarTS1601").setValue(30);
    EXPECT_EQ(zavtest::reportLines(temp).last(), QStringLiteral("&##1"));
    form.reset();
    EXPECT_FALSE(QFileInfo::exists(temp));
}

// While a full computation runs, another window's quick computation waits:
// it does not put its lines among this computation's sections. Another
// window's start-up waits for nothing and does not empty the file before
// the sections are read back.
TEST_F(ComputeTest, AnotherWindowKeepsOutOfTheFullComputationsSections) {
    struct Case {
        const char* name;
        QStringList args; // after the command, the temporary file's name
        bool waits;       // for the end of this window's computation
        QStringList fileAfter;
    };
    const Case cases[] = {
        {"quick computation", L({"quick", "&##1", "check line B"}), true,
         L({"&##1", "motivation A", "&##2", "comparable A", "&##1", "check line B"})},
        {"start-up", L({"start"}), false, L({"&##1", "motivation A", "&##2", "comparable A"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        createForm();
        FakeLibraries libs;
        libs.compLines = L({"&##1", "motivation A"});
        libs.estLines = L({"&##2", "comparable A"});
        std::unique_ptr<OtherWindow> other;
        libs.duringComp = [&] {
            QStringList args = c.args;
            args.insert(1, TempFile);
            other = std::make_unique<OtherWindow>(args);
            if (c.waits)
                other->letRun();
            else
                EXPECT_EQ(other->finish(), 0) << "did not end during the computation";
        };
        SetComputationLibraries(&libs);
        form->BitBtn1Click();

        EXPECT_EQ(lines("MemoTS22"), QStringList{QStringLiteral("motivation A")});
        EXPECT_EQ(lines("MemoTS33"), QStringList{QStringLiteral("comparable A")});
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(other->finish(), 0);
        EXPECT_EQ(zavtest::reportLines(TempFile), c.fileAfter);
        other.reset();
        form.reset();
        SetComputationLibraries(nullptr);
    }
}

// A scale moved while another window's full computation runs: the quick
// computation's marker waits until that computation has read its sections
// back.
TEST_F(AppTest, AQuickComputationWaitsForAnotherWindowsFullComputation) {
    createForm();
    const SectionWaitFor wait(kAMinute);
    OtherWindow other(
        {QStringLiteral("full"), TempFile, QStringLiteral("&##2"), QStringLiteral("comparable B")});
    control<QScrollBar>("ScrollBarTS1601").setValue(30);
    EXPECT_EQ(other.finish(), 0);
    EXPECT_EQ(zavtest::reportLines(TempFile), L({"&##2", "comparable B", "&##1"}));
}

// A window that starts while another one holds the file waits for nothing,
// also while the other's computation is stuck (a message nobody answers,
// a stopped process): its window comes up at once and the other's file is
// not emptied. Its quick computations are left out while the other
// computes, and run (appending their markers) while the other only holds
// the file.
TEST_F(AppTest, StartUpWaitsForNoOtherWindowAndEmptiesNotItsFile) {
    struct Case {
        const char* command;
        bool quickComputationsRun;
    };
    const Case cases[] = {{"section", false}, {"hold", true}};
    const QStringList before = L({"&##2", "comparable B"});
    // Start-up's wait does not depend on the one of later computations.
    const SectionWaitFor wait(kAMinute);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const QString temp = tempFileIn(workDir);
        zavtest::writeFile(temp, "&##2\r\ncomparable B\r\n");
        OtherWindow other({QString::fromLatin1(c.command), temp});
        createForm();
        EXPECT_EQ(TempFile, temp);
        const QStringList after = zavtest::reportLines(temp);
        EXPECT_EQ(after.mid(0, 2), before) << "emptied under the other window";
        if (c.quickComputationsRun)
            EXPECT_EQ(after.mid(2), QStringList(after.size() - 2, QStringLiteral("&##1")));
        else
            EXPECT_EQ(after, before);
        EXPECT_EQ(other.finish(), 0) << "start-up waited for the other window";
        form.reset();
    }
}

// Another window's computation outlasts the wait (its message is not
// answered): the compute button says so in the window's language and
// changes nothing; once the other is done, the same answers compute.
TEST_F(ComputeTest, AFullComputationGivesUpWhileAnotherWindowComputes) {
    struct Case {
        bool dutch;
        const char* message;
    };
    const Case cases[] = {
        {false, "Another window of the program is computing. Nothing has been computed; try again "
                "in a moment."},
        {true, "Een ander venster van het programma is aan het rekenen. Er is niets berekend; "
               "probeer het zo dadelijk opnieuw."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        zavtest::storeSettings(c.dutch, workDir);
        createForm();
        FakeLibraries libs;
        libs.compLines = L({"&##1", "motivation A"});
        SetComputationLibraries(&libs);
        setText("EditTS1101", QStringLiteral("Cup final"));
        const TEventParameters params = EventParams;
        const TPredictionResults predictions = Predictions;
        const QStringList file = zavtest::reportLines(TempFile);
        {
            const SectionWaitFor wait(kNoWait);
            OtherWindow other({QStringLiteral("section"), TempFile});
            form->BitBtn1Click();

            const auto shown = zavtest::takeMessages();
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(shown[0].type, TMsgDlgType::mtWarning);
            EXPECT_TRUE(libs.calls.empty());
            EXPECT_EQ(zavtest::eventRecordBytes(EventParams), zavtest::eventRecordBytes(params));
            EXPECT_EQ(Predictions, predictions);
            EXPECT_FALSE(form->Panel1->isHidden()) << "the input pages stay";
            EXPECT_TRUE(form->Panel2->isHidden());
            for (const char* button : {"SpeedB06", "SpeedB07", "SpeedB08"})
                EXPECT_FALSE(control<QToolButton>(button).isEnabled()) << button;
            EXPECT_TRUE(form->BitBtn1->isEnabled());
            EXPECT_EQ(zavtest::reportLines(TempFile), file);
            EXPECT_EQ(other.finish(), 0);
        }
        form->BitBtn1Click();
        EXPECT_EQ(libs.calls, (std::vector<std::string>{"Comp", "Est"}));
        EXPECT_EQ(EventParams.EventName.str(), "Cup final");
        EXPECT_EQ(lines("MemoTS22"), QStringList{QStringLiteral("motivation A")});
        form.reset();
        SetComputationLibraries(nullptr);
    }
}

// While it waits for another window's computation, a computation keeps its
// window alive (pending messages run): here one of them lets the other
// window go on, and the computation is then carried out.
TEST_F(ComputeTest, AComputationWaitsForAnotherWindowWithItsWindowAlive) {
    createForm();
    FakeLibraries libs;
    libs.compLines = L({"&##1", "motivation A"});
    libs.results.Values[0] = 0.75;
    SetComputationLibraries(&libs);
    const SectionWaitFor wait(kAMinute);
    struct Case {
        const char* name;
        std::function<void()> compute;
    };
    const Case cases[] = {
        {"full computation", [this] { form->BitBtn1Click(); }},
        {"quick computation", [this] { control<QScrollBar>("ScrollBarTS1601").setValue(30); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        libs.calls.clear();
        OtherWindow other({QStringLiteral("section"), TempFile});
        // Due once the computation waits (a quick computation lets
        // pending messages run before it starts to); the test cannot fail
        // on it, only a computation that waits without letting messages
        // run can.
        QTimer::singleShot(100, [&other] { other.release(); });
        c.compute();
        EXPECT_FALSE(libs.calls.empty()) << "not computed";
        EXPECT_EQ(other.finish(), 0) << "waited without letting messages run";
    }
    EXPECT_EQ(control<QProgressBar>("ProgrBarTS16").value(), 76);
}

// The user closes the window while its computation waits for another
// window's: the computation gives up at once and the program leaves. Once
// the program was told to leave, its message loop ends at once every time
// it runs, so a wait that paused in it would go round without a pause for
// the rest of its time, and leave behind timers that kept the program busy
// for minutes after its window had gone.
TEST_F(ComputeTest, ClosingTheWindowWhileAComputationWaitsEndsTheProgram) {
    createForm();
    form->show();
    FakeLibraries libs;
    SetComputationLibraries(&libs);
    OtherWindow other({QStringLiteral("section"), TempFile});
    {
        zavtest::HangGuard guard("leaving while a computation waits for another window");
        QTimer::singleShot(0, [this] {
            // Due once the computation waits.
            QTimer::singleShot(100, [this] { form->close(); });
            form->BitBtn1Click();
        });
        QApplication::exec();
        EXPECT_TRUE(libs.calls.empty()) << "computed while the other window computes";
        form.reset();
    }
    zavtest::takeMessages();
    EXPECT_EQ(other.finish(), 0);
    SetComputationLibraries(nullptr);
}

// Another window's computation outlasts the wait of a scale step: the step
// shows its position, but its quick computation is left out without a
// message and the bar keeps its value; a later step computes again.
TEST_F(ComputeTest, AQuickComputationGivesUpQuietlyWhileAnotherWindowComputes) {
    createForm();
    FakeLibraries libs;
    libs.results.Values[0] = 0.75;
    SetComputationLibraries(&libs);
    QProgressBar& bar = control<QProgressBar>("ProgrBarTS16");
    const int value = bar.value();
    ASSERT_NE(value, 76);
    const QStringList file = zavtest::reportLines(TempFile);
    {
        const SectionWaitFor wait(kNoWait);
        OtherWindow other({QStringLiteral("section"), TempFile});
        control<QScrollBar>("ScrollBarTS1601").setValue(30);
        EXPECT_EQ(control<QLabel>("LabTS1607").text(), QStringLiteral("30"));
        EXPECT_EQ(EventParams.Categorisation, 30);
        EXPECT_TRUE(libs.calls.empty());
        EXPECT_EQ(bar.value(), value);
        EXPECT_EQ(zavtest::reportLines(TempFile), file);
        EXPECT_EQ(other.finish(), 0);
    }
    control<QScrollBar>("ScrollBarTS1601").setValue(40);
    EXPECT_EQ(libs.calls, std::vector<std::string>{"Comp"});
    EXPECT_EQ(bar.value(), 76);
}

class TwoWindowsEvaluationTest : public AppTest {
protected:
    static EvaluationRecordBytes record(int number, unsigned char tag) {
        EvaluationRecordBytes r;
        r.fill(tag);
        zav::bytes::putInt32(r.data(), number);
        return r;
    }
    // The records of the evaluation file by their tag byte, each with the
    // numbers in their order in the file; a record that is not whole (mixed
    // tags) goes under tag 0.
    std::map<int, std::vector<int>> recordsInFile() const {
        const QByteArray bytes = zavtest::readAll(EvalFile);
        EXPECT_EQ(bytes.size() % 440, 0);
        std::map<int, std::vector<int>> out;
        for (qsizetype at = 0; at + 440 <= bytes.size(); at += 440) {
            const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
            const bool whole =
                std::all_of(p + 4, p + 440, [p](unsigned char b) { return b == p[4]; });
            out[whole ? p[4] : 0].push_back(zav::bytes::getInt32(p));
        }
        return out;
    }
};

// The other window stores its evaluation between this one's opening of the
// file and its writing: both records are kept.
TEST_F(TwoWindowsEvaluationTest, AnotherStoreMeanwhileKeepsBothRecords) {
    QTimer::singleShot(0, [] {
        const auto [status, out] = zavtest::runProgram(
            QStringLiteral(ZAV_OTHER_WINDOW),
            {QStringLiteral("evaluations"), EvalFile, QStringLiteral("1"), QStringLiteral("66")});
        EXPECT_EQ(status, 0);
    });
    EXPECT_EQ(AppendEvaluationRecord(EvalFile, record(0, 65)), 0);
    const std::map<int, std::vector<int>> expected{{65, {0}}, {66, {0}}};
    EXPECT_EQ(recordsInFile(), expected);
}

// Two windows storing many evaluations at the same time: every record is
// there, whole, once, in its window's order. This window starts once the
// other's first record is in the file, so the two run side by side. An
// append that does not lock the file loses records here: tens of the
// 10,000 (where 100 each often lost none and 2,000 each, without waiting
// for the other's start, at times only one).
TEST_F(TwoWindowsEvaluationTest, StoresAtTheSameTimeKeepEveryRecordWhole) {
    constexpr int kEach = 5000;
    std::vector<int> numbers(kEach);
    for (int i = 0; i < kEach; ++i)
        numbers[static_cast<std::size_t>(i)] = i;
    OtherWindow other(
        {QStringLiteral("evaluations"), EvalFile, QString::number(kEach), QStringLiteral("66")});
    while (QFileInfo(EvalFile).size() < 440 && other.running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (int i = 0; i < kEach; ++i)
        ASSERT_EQ(AppendEvaluationRecord(EvalFile, record(i, 65)), 0);
    EXPECT_EQ(other.finish(), 0);
    const std::map<int, std::vector<int>> expected{{65, numbers}, {66, numbers}};
    EXPECT_EQ(recordsInFile(), expected);
}
