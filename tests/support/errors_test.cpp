// Coded error reports, the log file and the temporary report file's writer.
#include "Zav_00.h"
#include "file_access.h"
#include "qstring_print.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>

namespace {

// What a missing file reads as, so an empty file is told from none.
const QByteArray kMissing = "<missing>";

class ErrorReports : public testing::Test {
protected:
    void SetUp() override {
        LogStarted = false;
        Settings.DutchLanguage = false;
        IOErr = 0;
    }
    void TearDown() override { Settings.DutchLanguage = false; }
};

} // namespace

TEST_F(ErrorReports, MessagesPerCodeInBothLanguages) {
    struct Case {
        int code;
        bool dutch;
        const char* text;
    } cases[] = {
        {0, false,
         "Zav\rFatal error.\r\rFile F not found. Computations can not be performed. The program "
         "does not continue. Try to find the requested file, and put it in the map."},
        {0, true,
         "Zav\rFatale fout.\r\rBestand F niet gevonden. Berekeningen kunnen niet worden "
         "uitgevoerd. Het programma gaat niet verder. Probeer het gevraagde bestand te vinden en "
         "plaats hem in de map."},
        {1, false, "File F not found. Now the list containing types of events is not available."},
        {1, true, "Bestand Fniet gevonden. De lijst met soorten evenementen in niet beschikbaar."},
        {100, false, "Error at reading file F."},
        {100, true, "Fout bij lezen van bestand F."},
        {101, false,
         "Error at writing file F. The disk is full or you have no right to write in the "
         "entitled map"},
        {101, true,
         "Fout bij schrijven van bestand F. De schijf is vol of u hebt geen schrijfrechten in de "
         "opgegeven map."},
        {7, false, "Error 7. Contact the authors."},
        {7, true, "Fout 7. Raadpleeg de auteurs."},
        {28, false, "Error 28. Contact the authors."},
        {-1, false, ""},
    };
    for (const auto& c : cases) {
        Settings.DutchLanguage = c.dutch;
        EXPECT_EQ(ErrorMessage(c.code, "F").toStdString(), c.text) << c.code << c.dutch;
    }
}

TEST_F(ErrorReports, LongMessagesAreCutTo255InDialogAndLog) {
    const QString name(300, QLatin1Char('n'));
    ReportError(100, name);
    const auto shown = zavtest::takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text.size(), 255);
    EXPECT_EQ(zavtest::readAll("Zav.log", kMissing), shown[0].text.toLatin1() + "\r\n");
}

TEST_F(ErrorReports, FirstReportEmptiesTheLogThenReportsAppend) {
    zavtest::writeFile("Zav.log", "old line from an earlier run\r\n");
    ReportError(-5, "x"); // shows nothing, writes nothing, but empties the log
    EXPECT_TRUE(zavtest::takeMessages().empty());
    EXPECT_EQ(zavtest::readAll("Zav.log", kMissing), "");
    EXPECT_TRUE(LogStarted);

    ReportError(100, "a");
    ReportError(101, "b");
    const auto shown = zavtest::takeMessages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].type, TMsgDlgType::mtWarning);
    EXPECT_EQ(zavtest::readAll("Zav.log", kMissing),
              "Error at reading file a.\r\nError at writing file b. The disk "
              "is full or you have no right to write in the entitled map\r\n");

    // A deliverable's first report (another copy of the state) empties it again.
    LogStarted = false;
    ReportError(7, "c");
    zavtest::takeMessages();
    EXPECT_EQ(zavtest::readAll("Zav.log", kMissing), "Error 7. Contact the authors.\r\n");
}

TEST_F(ErrorReports, ReportClearsIOErr) {
    IOErr = 13;
    ReportError(-1, "");
    EXPECT_EQ(IOErr, 0);
}

TEST_F(ErrorReports, CodeZeroShowsTheFatalErrorAndEndsWithoutLogLine) {
    Settings.DutchLanguage = true;
    EXPECT_THROW(ReportError(0, "/data/Zav.wgh"), zavtest::FatalExit);
    const auto shown = zavtest::takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].type, TMsgDlgType::mtError);
    EXPECT_TRUE(shown[0].text.startsWith("Zav\rFatale fout."));
    EXPECT_EQ(zavtest::readAll("Zav.log", kMissing), "");
}

TEST_F(ErrorReports, LogLinkIsNotFollowed) {
    const QString target = zavtest::makeScratchDir("victim") + "/precious";
    zavtest::writeFile(target, "keep");
    QFile::remove("Zav.log");
    ASSERT_TRUE(QFile::link(target, "Zav.log"));
    ReportError(100, "x");
    zavtest::takeMessages();
    EXPECT_EQ(zavtest::readAll(target, kMissing), "keep");
    QFile::remove("Zav.log");
}

class TempLines : public ErrorReports {
protected:
    void SetUp() override {
        ErrorReports::SetUp();
        TempFile = zavtest::makeScratchDir("tmp") + "/Zav.$$$";
        QFile f(TempFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
};

TEST_F(TempLines, AppendsLinesWithCrLfInWindows1252CutTo255) {
    WriteTempLine("&##1");
    WriteTempLine("");
    WriteTempLine(QString::fromUtf8("caf\u00e9"));
    WriteTempLine(QString(300, QLatin1Char('x')));
    EXPECT_EQ(zavtest::readAll(TempFile, kMissing),
              QByteArray("&##1\r\n\r\ncaf\xe9\r\n") + QByteArray(255, 'x') + "\r\n");
}

TEST_F(TempLines, FailuresAreReportedWithTheSystemErrorNumber) {
    struct Case {
        const char* what;
        QString file;
        int code;
    } cases[] = {
        {"missing", zavtest::makeScratchDir("m") + "/Zav.$$$", 2},
        {"directory", zavtest::makeScratchDir("d"), 21},
        {"a device, no regular file", "/dev/full", 22},
    };
    for (const auto& c : cases) {
        TempFile = c.file;
        WriteTempLine("line");
        const auto shown = zavtest::takeMessages();
        ASSERT_EQ(shown.size(), 1u) << c.what;
        EXPECT_EQ(shown[0].text, QString("Error %1. Contact the authors.").arg(c.code)) << c.what;
        EXPECT_EQ(IOErr, 0);
    }
    EXPECT_FALSE(QFileInfo::exists(cases[0].file)); // never created
}

TEST_F(TempLines, ALineThatDoesNotFitIsLostWhole) {
    WriteTempLine("first");
    {
        // The disk takes 3 more bytes: "sec" would be left before the next
        // line.
        zavtest::FileSizeLimit full(7 + 3);
        WriteTempLine("second");
    }
    const auto shown = zavtest::takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QString("Error %1. Contact the authors.").arg(EFBIG));
    WriteTempLine("third");
    EXPECT_EQ(zavtest::readAll(TempFile, kMissing), "first\r\nthird\r\n");
}

// Where the temporary report file or the log is expected, something else:
// nothing waits, nothing is written into it, nothing is created elsewhere.
TEST_F(TempLines, NoFileButSomethingElseInItsPlace) {
    for (const zavtest::Fault fault : zavtest::kFaults) {
        const QString dir = zavtest::makeScratchDir(QString("fault%1").arg(int(fault)));
        TempFile = dir + "/Zav.$$$";
        const zavtest::FaultState state =
            zavtest::plantFault(fault, TempFile, dir, zavtest::FaultFor::Writing);
        {
            zavtest::HangGuard guard(zavtest::faultName(fault));
            WriteTempLine("line");
        }
        // A link is refused as such, whatever it points to; a FIFO as no
        // regular file, also when it has no reader.
        const int code = fault == zavtest::Fault::Fifo        ? zav::kNotARegularFile
                         : fault == zavtest::Fault::Directory ? EISDIR
                                                              : ELOOP;
        const auto shown = zavtest::takeMessages();
        ASSERT_EQ(shown.size(), 1u) << zavtest::faultName(fault);
        EXPECT_EQ(shown[0].text, ErrorMessage(code, TempFile)) << zavtest::faultName(fault);
        EXPECT_TRUE(zavtest::faultUntouched(fault, state));

        // The program's own creation of the file refuses it too, except a
        // directory's name, which no file can take.
        {
            zavtest::HangGuard guard(zavtest::faultName(fault));
            const int fd = CreateTempFile(TempFile);
            EXPECT_LT(fd, 0) << zavtest::faultName(fault);
            if (fd >= 0)
                ::close(fd);
        }
        EXPECT_TRUE(zavtest::faultUntouched(fault, state));
    }
}

TEST_F(ErrorReports, LogInPlaceOfSomethingElseIsLeftAlone) {
    const QString start = QDir::currentPath();
    for (const zavtest::Fault fault : zavtest::kFaults) {
        const QString dir = QDir(start).filePath(QString("scratch/logfault%1").arg(int(fault)));
        QDir(dir).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir));
        ASSERT_TRUE(QDir::setCurrent(dir));
        const zavtest::FaultState state =
            zavtest::plantFault(fault, dir + "/Zav.log", dir, zavtest::FaultFor::Writing);
        LogStarted = false;
        {
            zavtest::HangGuard guard(zavtest::faultName(fault));
            ReportError(100, "x"); // empties the log, then appends to it
        }
        EXPECT_EQ(zavtest::takeMessages().size(), 1u) << zavtest::faultName(fault);
        EXPECT_TRUE(zavtest::faultUntouched(fault, state));
    }
    QDir::setCurrent(start);
}

TEST_F(TempLines, LinkInPlaceOfTheFileIsRefused) {
    const QString target = zavtest::makeScratchDir("elsewhere") + "/other";
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QFile::remove(TempFile);
    ASSERT_TRUE(QFile::link(target, TempFile));
    WriteTempLine("secret");
    EXPECT_EQ(zavtest::takeMessages().size(), 1u);
    EXPECT_EQ(zavtest::readAll(target, kMissing), "");
}

TEST_F(TempLines, ARunOfLinesGivesWhatLineByLineGives) {
    // The same bytes and the same reports with the file kept open for a run
    // of lines as with an opening for each line, on a good file, on none, on
    // a directory, and on a file that takes only part of the lines (the file
    // size limit stands for a full disk).
    const QStringList lines = {"&##2", "", QString::fromUtf8("caf\u00e9"),
                               QString(300, QLatin1Char('x')), "last"};
    struct Case {
        const char* what;
        QString file; // empty: the fixture's file
        rlim_t room;  // bytes the file may reach; RLIM_INFINITY for no limit
    };
    const Case cases[] = {
        {"good file", QString(), RLIM_INFINITY},
        {"missing", zavtest::makeScratchDir("m") + "/Zav.$$$", RLIM_INFINITY},
        {"directory", zavtest::makeScratchDir("d"), RLIM_INFINITY},
        {"room for two lines and a part", QString(), 6 + 2 + 3},
        {"room for part of the long line", QString(), 6 + 2 + 6 + 100},
    };
    const QString fixtureFile = TempFile;
    const auto run = [&](const Case& c, bool inOneRun) {
        TempFile = c.file.isEmpty() ? fixtureFile : c.file;
        if (c.file.isEmpty())
            zavtest::writeFile(TempFile, "");
        rlimit old{};
        ::getrlimit(RLIMIT_FSIZE, &old);
        const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = old;
        limited.rlim_cur = c.room;
        ::setrlimit(RLIMIT_FSIZE, &limited);
        {
            std::optional<TempLineRun> oneRun;
            if (inOneRun)
                oneRun.emplace();
            for (const QString& line : lines)
                WriteTempLine(line);
        }
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldSignal);
        QStringList shown;
        for (const auto& m : zavtest::takeMessages())
            shown << m.text;
        return std::make_pair(zavtest::readAll(TempFile, kMissing), shown);
    };
    for (const Case& c : cases) {
        const auto lineByLine = run(c, false);
        const auto inOneRun = run(c, true);
        EXPECT_EQ(inOneRun.first, lineByLine.first) << c.what;
        EXPECT_EQ(inOneRun.second, lineByLine.second) << c.what;
        EXPECT_EQ(IOErr, 0) << c.what;
    }
}

TEST(SectionMarker, FirstThreeCharacters) {
    EXPECT_TRUE(IsSectionMarker("&##1"));
    EXPECT_TRUE(IsSectionMarker("&##"));
    EXPECT_TRUE(IsSectionMarker("&##text meant as text"));
    EXPECT_FALSE(IsSectionMarker(" &##1"));
    EXPECT_FALSE(IsSectionMarker("a &## b"));
    EXPECT_FALSE(IsSectionMarker("&#"));
}

TEST_F(TempLines, ARunFollowsAChangeOfFile) {
    // A run keeps the file of its lines open; a line for another file goes
    // to that file, and once the run ends no file stays open: a file put in
    // the first one's place afterwards takes the next line.
    const QString first = TempFile;
    const QString second = zavtest::makeScratchDir("second") + "/Zav.$$$";
    zavtest::writeFile(second, "");
    {
        const TempLineRun run;
        WriteTempLine("a");
        TempFile = second;
        WriteTempLine("b");
        TempFile = first;
        WriteTempLine("c");
    }
    EXPECT_EQ(zavtest::readAll(first, kMissing), "a\r\nc\r\n");
    EXPECT_EQ(zavtest::readAll(second, kMissing), "b\r\n");
    QFile::remove(first);
    zavtest::writeFile(first, "");
    WriteTempLine("d");
    EXPECT_EQ(zavtest::readAll(first, kMissing), "d\r\n");
    EXPECT_TRUE(zavtest::takeMessages().empty());
}
