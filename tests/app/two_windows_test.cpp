// Two windows of the program at once, with one settings store and one
// working directory: the second window is another process (other_window)
// that does a running copy's file work through the program's own
// functions. Leaving, full computations, and evaluations stored at the
// same moment.
#include "compute_fixture.h"

#include "TempFileShare.h"
#include "Zav_03.h"
#include "bytes.h"

#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <map>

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

// While a full computation runs, another window's quick computation or
// start-up waits: it neither puts its lines among this computation's
// sections nor empties the file before they are read back.
TEST_F(ComputeTest, AnotherWindowWaitsForTheFullComputationsSections) {
    struct Case {
        const char* name;
        QStringList args; // after the command, the temporary file's name
        QStringList fileAfter;
    };
    const Case cases[] = {
        {"quick computation", L({"quick", "&##1", "check line B"}),
         L({"&##1", "motivation A", "&##2", "comparable A", "&##1", "check line B"})},
        {"start-up", L({"start"}), L({"check on path"})},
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
            other->letRun();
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
    OtherWindow other(
        {QStringLiteral("full"), TempFile, QStringLiteral("&##2"), QStringLiteral("comparable B")});
    control<QScrollBar>("ScrollBarTS1601").setValue(30);
    EXPECT_EQ(other.finish(), 0);
    EXPECT_EQ(zavtest::reportLines(TempFile), L({"&##2", "comparable B", "&##1"}));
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
// there, whole, once, in its window's order.
TEST_F(TwoWindowsEvaluationTest, StoresAtTheSameTimeKeepEveryRecordWhole) {
    constexpr int kEach = 100;
    std::vector<int> numbers(kEach);
    for (int i = 0; i < kEach; ++i)
        numbers[static_cast<std::size_t>(i)] = i;
    OtherWindow other(
        {QStringLiteral("evaluations"), EvalFile, QString::number(kEach), QStringLiteral("66")});
    for (int i = 0; i < kEach; ++i)
        ASSERT_EQ(AppendEvaluationRecord(EvalFile, record(i, 65)), 0);
    EXPECT_EQ(other.finish(), 0);
    const std::map<int, std::vector<int>> expected{{65, numbers}, {66, numbers}};
    EXPECT_EQ(recordsInFile(), expected);
}
