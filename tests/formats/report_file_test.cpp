// The temporary report file: routing its sections to the result pages,
// emptying it and reading it back.
#include "qstring_print.h"
#include "test_support.h"

#include "ReportFile.h"
#include "Zav_00.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The bytes are wrapped in a read-only QBuffer, so routing reads them as it would read a file.
TReportSections route(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    EXPECT_TRUE(buffer.open(QIODevice::ReadOnly));
    return RouteReportSections(buffer);
}

using zavtest::L;

// The name labels the case through SCOPED_TRACE, and the expected value holds the four page lists.
struct RoutingCase {
    const char* name;
    QByteArray file;
    TReportSections expected;
};

// Markers "&##0" to "&##3" send the lines that follow to results, motivation, third and fourth.
// Lines before any marker go to motivation. A marker counts only as a whole line at the start of a
// line: "&##1 ", "&##12" and "&##1" with an extra CR are unknown markers, and the lines after them
// are dropped until a known marker comes.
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
    // The four pages are compared one by one, so a failure names the page that differs.
    for (const RoutingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TReportSections got = route(c.file);
        EXPECT_EQ(got.results, c.expected.results);
        EXPECT_EQ(got.motivation, c.expected.motivation);
        EXPECT_EQ(got.third, c.expected.third);
        EXPECT_EQ(got.fourth, c.expected.fourth);
    }
}

// A 300-character line is cut to 255, and the rest of it is dropped rather than read as a new
// line, so "next" still comes second.
TEST(ReportSections, LongLinesAreCutTo255Characters) {
    const QByteArray longLine(300, 'y');
    const TReportSections got = route("&##3\r\n" + longLine + "\r\nnext\r\n");
    EXPECT_EQ(got.fourth, (QStringList{QString(255, QLatin1Char('y')), QStringLiteral("next")}));
}

// Each test works in a scratch directory named after the test, so the Zav.$$$ paths of different
// tests do not meet. TearDown sets the global IOErr back to 0 so that a test's error does not
// carry over into the next test.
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

// The file is created with mode 0600 and length 0. Emptying an existing file cuts it to zero
// bytes.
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

// Zav.$$$ is a symbolic link to target. Emptying leaves the target's bytes as they were, and
// reading fails with ELOOP and leaves the sections empty.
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

// A failed read clears sections, the stale line included, and sets IOErr to ENOENT. A read that
// succeeds resets a leftover IOErr of 5 to 0.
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
    // Each kind of fault gets its own scratch directory. plantFault records a state, and
    // faultUntouched compares against it afterwards to show that the calls changed nothing.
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

// A read that fails after some bytes ends the reading there: the lines
// before it are routed, and the failure is reported as the file's read
// error, not taken for the end of the file.
TEST_F(TempReportFileTest, AReadErrorIsReportedAfterTheLinesBeforeIt) {
    zavtest::writeFile(path, "&##1\r\nA\r\n&##2\r\nB\r\n");
    TReportSections sections;
    {
        // The nine bytes "&##1\r\nA\r\n" come through before reads fail, so only "A" is routed and
        // the "&##2" section never arrives.
        zavtest::FailingReads device(9);
        // The read still returns true. The failure shows up as a single warning carrying error
        // message 100 for the path, and IOErr stays 0.
        EXPECT_TRUE(ReadTempReportFile(path, sections));
    }
    EXPECT_EQ(sections.motivation, QStringList{QStringLiteral("A")});
    EXPECT_TRUE(sections.third.isEmpty());
    const auto messages = zavtest::takeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, ErrorMessage(100, path));
    EXPECT_EQ(messages[0].type, TMsgDlgType::mtWarning);
    EXPECT_EQ(IOErr, 0);
}

} // namespace
