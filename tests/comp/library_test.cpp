// The shared library Zav3 as the program loads it: what it exports, that it
// keeps its own settings and reads them from the settings store, and the
// sample weights file the build makes for it.
#include "Zav1.h"
#include "Zav3.h"
#include "Zav_00.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

QString RuntimeDir() {
    return QString::fromLocal8Bit(std::getenv("ZAV_RUNTIME_DIR"));
}
QString SourceDir() {
    return QString::fromLocal8Bit(std::getenv("ZAV_SOURCE_DIR"));
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs a program; returns its exit status and standard output.
std::pair<int, QByteArray> RunProgram(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return {-1, {}};
    return {p.exitCode(), p.readAllStandardOutput()};
}

TEST(Zav3Library, ExportsOnlyZavComp) {
    const auto [status, out] = RunProgram("nm", {"-D", "--defined-only", ZAV3_FILE});
    ASSERT_EQ(status, 0);
    QStringList names;
    for (const QString& line : QString::fromLatin1(out).split('\n', Qt::SkipEmptyParts))
        names << line.split(QRegularExpression("\\s+")).last();
    EXPECT_EQ(names, QStringList{"Zav__Comp"});
}

class Zav3Settings : public testing::Test {
protected:
    void SetUp() override {
        // The library looks for the weights file in the directory that was
        // current when it was loaded: this test's starting directory.
        const QString wgh = QDir::current().absoluteFilePath("Zav.wgh");
        QFile::remove(wgh);
        ASSERT_TRUE(QFile::copy(RuntimeDir() + "/Zav.wgh", wgh));
    }
    static void Store(bool dutch, const QString& path) {
        Open_Registry("Zav");
        Write_Registry_Bool("Set", "Lang", dutch);
        Write_Registry_String("Set", "Path", path.toStdString());
        Close_Registry();
    }
    static QString WorkDir(const QString& name) {
        const QString dir = zavtest::makeScratchDir(name);
        QFile f(dir + "/Zav.$$$");
        f.open(QIODevice::WriteOnly);
        return dir;
    }
    static TPredictionResults Compute() {
        TEventParameters e;
        e.OptimalNumber = 100;
        e.ExpectedNumber = 500;
        e.Categorisation = 50;
        e.Fate = 50;
        TProblemsWord w;
        w.Word.assign("problems");
        TPredictionResults r;
        Zav__Comp(&e, &r, &w, true);
        return r;
    }
};

TEST_F(Zav3Settings, LanguageAndWorkingDirectoryComeFromTheStore) {
    // This program's own copy of the settings says English and another
    // directory; the library must not see it.
    Settings.DutchLanguage = false;
    Settings.WorkPath = zavtest::makeScratchDir("program");
    const QString dutchDir = WorkDir("dutch");
    const QString englishDir = WorkDir("english");

    Store(true, dutchDir);
    const TPredictionResults r = Compute();
    QList<QByteArray> lines = ReadAll(dutchDir + "/Zav.$$$").split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], "&##1\r");
    EXPECT_EQ(lines[1], "Motivatie achter de voorspellingen.\r");
    EXPECT_FALSE(Settings.DutchLanguage) << "the library has its own settings";
    for (int k = 1; k <= 3; ++k)
        for (int d = 0; d < 6; ++d) {
            EXPECT_GE(r.at(k, d), 0);
            EXPECT_LE(r.at(k, d), 1);
        }

    // A language switch reaches the library at its next call.
    const QByteArray dutchReport = ReadAll(dutchDir + "/Zav.$$$");
    Store(false, englishDir);
    Compute();
    lines = ReadAll(englishDir + "/Zav.$$$").split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[1], "Motivation behind the predictions.\r");
    EXPECT_EQ(ReadAll(dutchDir + "/Zav.$$$"), dutchReport);
}

// ---- The sample weights and the data tool ----

TEST(SampleWeights, BuiltFromTheTextSource) {
    const QByteArray built = ReadAll(RuntimeDir() + "/Zav.wgh");
    ASSERT_EQ(built.size(), 240);
    const QString out = zavtest::makeScratchDir("weights") + "/rebuilt.wgh";
    ASSERT_EQ(
        RunProgram(ZAVDATA_FILE, {"weights-build", SourceDir() + "/data/weights.txt", out}).first,
        0);
    EXPECT_EQ(ReadAll(out), built);
    EXPECT_TRUE(ReadAll(SourceDir() + "/data/weights.txt").contains("UNCALIBRATED SAMPLE"));
}

TEST(SampleWeights, DumpReadsBackToTheSameFile) {
    const QString dir = zavtest::makeScratchDir("dump");
    const auto [status, text] =
        RunProgram(ZAVDATA_FILE, {"weights-dump", RuntimeDir() + "/Zav.wgh"});
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(text.contains("wTotal[1] = 1.6\n"));
    EXPECT_TRUE(text.contains("wSubjFat[3] = 1\n"));
    QFile f(dir + "/dump.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    ASSERT_EQ(
        RunProgram(ZAVDATA_FILE, {"weights-build", dir + "/dump.txt", dir + "/again.wgh"}).first,
        0);
    EXPECT_EQ(ReadAll(dir + "/again.wgh"), ReadAll(RuntimeDir() + "/Zav.wgh"));
}

TEST(SampleWeights, BrokenSourcesAreRefused) {
    const QString dir = zavtest::makeScratchDir("broken");
    const QByteArray good = ReadAll(SourceDir() + "/data/weights.txt");
    const std::pair<const char*, QByteArray> cases[] = {
        {"missing", QByteArray(good).replace("wOrgT[2] = 2\n", "")},
        {"twice", good + "wTotal[1] = 2\n"},
        {"unknown", good + "wTotal[4] = 2\n"},
        {"not a number", QByteArray(good).replace("wTotal[1] = 1.6", "wTotal[1] = 1,6")},
        {"infinite", QByteArray(good).replace("wTotal[1] = 1.6", "wTotal[1] = inf")},
        {"no value", good + "wSpare\n"},
    };
    for (const auto& [what, text] : cases) {
        ASSERT_NE(text, good) << what;
        QFile f(dir + "/source.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();
        EXPECT_NE(RunProgram(ZAVDATA_FILE, {"weights-build", dir + "/source.txt", dir + "/out.wgh"})
                      .first,
                  0)
            << what;
    }
    QFile shortFile(dir + "/short.wgh");
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    shortFile.write(QByteArray(239, '\0'));
    shortFile.close();
    EXPECT_NE(RunProgram(ZAVDATA_FILE, {"weights-dump", dir + "/short.wgh"}).first, 0);
}

} // namespace
