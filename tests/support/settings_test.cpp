// Settings as the program reads and writes them.
#include "Zav1.h"
#include "Zav_00.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

namespace {

QString iniFile() {
    return QString::fromStdString(Registry_FileName("Zav"));
}

void storePath(const QString& path) {
    QSettings s(iniFile(), QSettings::IniFormat);
    s.setValue("Set/Path", path);
}

class ProgramSettings : public testing::Test {
protected:
    void SetUp() override {
        QFile::remove(iniFile());
        QDir(DefaultWorkPath()).removeRecursively();
        Settings = TSettings{};
        TempFile.clear();
    }
};

} // namespace

TEST_F(ProgramSettings, FirstRunGivesDefaultsCreatesPrivateDirAndStoresThem) {
    ReadSettings();
    EXPECT_FALSE(Settings.DutchLanguage);
    EXPECT_EQ(Settings.WorkPath, DefaultWorkPath());
    EXPECT_TRUE(DefaultWorkPath().endsWith("/zav"));
    EXPECT_EQ(TempFile, DefaultWorkPath() + "/Zav.$$$");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(DefaultWorkPath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // The defaults were stored, so the libraries read the same values.
    QSettings s(iniFile(), QSettings::IniFormat);
    EXPECT_EQ(s.value("Set/Path").toString(), DefaultWorkPath());
    EXPECT_FALSE(s.value("Set/Lang").toBool());
}

TEST_F(ProgramSettings, WriteThenReadRoundTrips) {
    const QString dir = zavtest::makeScratchDir("work dir");
    Settings.DutchLanguage = true;
    Settings.WorkPath = dir;
    WriteSettings();
    Settings = TSettings{};
    ReadSettings();
    EXPECT_TRUE(Settings.DutchLanguage);
    EXPECT_EQ(Settings.WorkPath, dir);
    EXPECT_EQ(TempFile, dir + "/Zav.$$$");
}

TEST_F(ProgramSettings, TrailingSeparatorMakesNoDifference) {
    const QString dir = zavtest::makeScratchDir("w");
    storePath(dir + "/");
    ReadSettings();
    const QString withSlash = TempFile;
    storePath(dir);
    ReadSettings();
    EXPECT_EQ(TempFile, withSlash);
    EXPECT_EQ(TempFile, dir + "/Zav.$$$");
}

TEST_F(ProgramSettings, LongPathsAreNotCut) {
    QString dir = zavtest::makeScratchDir("long");
    while (dir.size() < 300)
        dir += "/abcdefghijklmnopqrstuvwxyz";
    ASSERT_TRUE(QDir().mkpath(dir));
    storePath(dir);
    ReadSettings();
    EXPECT_EQ(TempFile, dir + "/Zav.$$$");
}

TEST_F(ProgramSettings, MissingWorkDirCreatesDefaultDirButKeepsStoredPath) {
    const QString missing = zavtest::makeScratchDir("gone") + "/not-there";
    storePath(missing);
    ReadSettings(); // the default directory does not exist yet
    EXPECT_EQ(Settings.WorkPath, missing);
    EXPECT_TRUE(QFileInfo(DefaultWorkPath()).isDir());
    EXPECT_EQ(TempFile, missing + "/Zav.$$$");
    ReadSettings(); // and an existing default directory is not a failure
    EXPECT_EQ(Settings.WorkPath, missing);
}

TEST_F(ProgramSettings, DefaultDirThatCannotBeCreatedThrowsNamingIt) {
    const QString blocker = zavtest::makeScratchDir("blocked") + "/file";
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    storePath(zavtest::makeScratchDir("blocked2") + "/missing");
    const QByteArray old = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(blocker));
    TempFile = "earlier";
    try {
        ReadSettings();
        ADD_FAILURE() << "no exception";
    } catch (const CannotCreateWorkDir& e) {
        EXPECT_EQ(std::string(e.what()), ("Cannot create " + blocker + "/zav").toStdString());
    }
    EXPECT_EQ(TempFile, "earlier"); // left as it was
    qputenv("XDG_CACHE_HOME", old);
}

TEST(DataFilePaths, BuiltFromTheCurrentDirectory) {
    const QString here = QDir::currentPath();
    const QString dir = zavtest::makeScratchDir("start");
    ASSERT_TRUE(QDir::setCurrent(dir));
    InitDataFilePaths();
    EXPECT_EQ(EveFile, dir + "/Zav.eve");
    EXPECT_EQ(WghFile, dir + "/Zav.wgh");
    EXPECT_EQ(KnwFile, dir + "/Zav.knw");
    EXPECT_EQ(KndFile, dir + "/Zav.knd");
    EXPECT_EQ(EvalFile, dir + "/Evaluaties.rp");
    ASSERT_TRUE(QDir::setCurrent("/"));
    InitDataFilePaths();
    EXPECT_EQ(WghFile, "/Zav.wgh");
    QDir::setCurrent(here);
    InitDataFilePaths();
}
