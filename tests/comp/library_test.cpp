// The shared library Zav3 as the program loads it: what it exports, that it
// keeps its own settings and reads them from the settings store, and the
// sample weights file the build makes for it.
#include "Zav3.h"
#include "Zav_00.h"
#include "qstring_print.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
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

using zavtest::readAll;
using zavtest::runProgram;

TEST(Zav3Library, ExportsOnlyZavComp) {
    EXPECT_EQ(zavtest::exportedSymbols(ZAV3_FILE), QStringList{"Zav__Comp"});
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
    static QString WorkDir(const QString& name) {
        const QString dir = zavtest::makeScratchDir(name);
        QFile f(dir + "/Zav.$$$");
        f.open(QIODevice::WriteOnly);
        return dir;
    }
    static TPredictionResults Compute(std::int32_t expectedNumber = 500) {
        TEventParameters e;
        e.OptimalNumber = 100;
        e.ExpectedNumber = expectedNumber;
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

    zavtest::storeSettings(true, dutchDir);
    const TPredictionResults r = Compute();
    QList<QByteArray> lines = readAll(dutchDir + "/Zav.$$$").split('\n');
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
    const QByteArray dutchReport = readAll(dutchDir + "/Zav.$$$");
    zavtest::storeSettings(false, englishDir);
    Compute();
    lines = readAll(englishDir + "/Zav.$$$").split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[1], "Motivation behind the predictions.\r");
    EXPECT_EQ(readAll(dutchDir + "/Zav.$$$"), dutchReport);
}

TEST_F(Zav3Settings, MotivationNumbersInTheRegionalForm) {
    // The program's QApplication set the C library's locale from the
    // environment; the library's numbers must not follow it: "1,00" in a
    // Dutch run, "1.00" in C.UTF-8, never "1,,E65".
    const QString dir = WorkDir("numbers");
    zavtest::storeSettings(true, dir);
    // An excess of 1.5 over the optimum; corrected for no media (x 0.95 x
    // 0.975) an audience of 231 with an excess of 1.3156.
    Compute(250);
    QStringList lines = zavtest::reportLines(dir + "/Zav.$$$");
    lines = lines.filter(QRegularExpression("^(De impact|Er is gecorrigeerd)"));
    EXPECT_EQ(lines, zavtest::regional(QStringList{
                         "De impact van de hoeveelheid verwacht publiek is 0.50.",
                         "Er is gecorrigeerd voor de verwachte hoeveelheid publiek: 231.",
                         "De impact van de gecorrigeerde hoeveelheid verwacht publiek is 0.44.",
                     }));
}

// Check mode follows the first argument on the command line of the process
// that loaded the library, read by the library itself at every call: a
// real process started with each argument list.
TEST_F(Zav3Settings, CheckModeFromTheProcessCommandLine) {
    struct Case {
        QStringList args;
        bool checkMode;
    };
    const Case cases[] = {
        {{}, false},        {{"test"}, true}, {{"TEST"}, true},           {{"tEsT"}, true},
        {{"tests"}, false}, {{""}, false},    {{"other", "test"}, false}, {{"test", "other"}, true},
    };
    const QString dir = WorkDir("check");
    zavtest::storeSettings(false, dir);
    const QString temp = dir + "/Zav.$$$";
    for (const Case& c : cases) {
        SCOPED_TRACE(("arguments: \"" + c.args.join("\" \"") + "\"").toStdString());
        zavtest::writeFile(temp, "");
        ASSERT_EQ(runProgram(ZAV_FIRST_ARGUMENT_PROGRAM, c.args).first, 0);
        const QStringList lines = zavtest::reportLines(temp);
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines[1], "Motivation behind the predictions.");
        EXPECT_EQ(lines.contains("Check computations is presented."), c.checkMode);
        // The check lines of the model come with it.
        EXPECT_EQ(!lines.filter(QRegularExpression("^pFact \\(")).isEmpty(), c.checkMode);
    }
}

// ---- The sample weights and the data tool ----

TEST(SampleWeights, BuiltFromTheTextSource) {
    const QByteArray built = readAll(RuntimeDir() + "/Zav.wgh");
    ASSERT_EQ(built.size(), 240);
    const QString out = zavtest::makeScratchDir("weights") + "/rebuilt.wgh";
    ASSERT_EQ(
        runProgram(ZAVDATA_FILE, {"weights-build", SourceDir() + "/data/weights.txt", out}).first,
        0);
    EXPECT_EQ(readAll(out), built);
    EXPECT_TRUE(readAll(SourceDir() + "/data/weights.txt").contains("UNCALIBRATED SAMPLE"));
}

TEST(SampleWeights, DumpReadsBackToTheSameFile) {
    const QString dir = zavtest::makeScratchDir("dump");
    const auto [status, text] =
        runProgram(ZAVDATA_FILE, {"weights-dump", RuntimeDir() + "/Zav.wgh"});
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(text.contains("wTotal[1] = 1.6\n"));
    EXPECT_TRUE(text.contains("wSubjFat[3] = 1\n"));
    zavtest::writeFile(dir + "/dump.txt", text);
    ASSERT_EQ(
        runProgram(ZAVDATA_FILE, {"weights-build", dir + "/dump.txt", dir + "/again.wgh"}).first,
        0);
    EXPECT_EQ(readAll(dir + "/again.wgh"), readAll(RuntimeDir() + "/Zav.wgh"));
}

TEST(SampleWeights, BrokenSourcesAreRefused) {
    const QString dir = zavtest::makeScratchDir("broken");
    const QByteArray good = readAll(SourceDir() + "/data/weights.txt");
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
        zavtest::writeFile(dir + "/source.txt", text);
        EXPECT_NE(runProgram(ZAVDATA_FILE, {"weights-build", dir + "/source.txt", dir + "/out.wgh"})
                      .first,
                  0)
            << what;
    }
    zavtest::writeFile(dir + "/short.wgh", QByteArray(239, '\0'));
    EXPECT_NE(runProgram(ZAVDATA_FILE, {"weights-dump", dir + "/short.wgh"}).first, 0);
}

} // namespace
