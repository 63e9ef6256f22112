// Settings as a computation library reads them: same store, no directory
// test, never written.
#include "Zav1.h"
#include "Zav_00.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

namespace {
QString iniFile() {
    return QString::fromStdString(Registry_FileName("Zav"));
}
} // namespace

TEST(LibrarySettings, DefaultsWithoutCreatingAnything) {
    QFile::remove(iniFile());
    ReadSettings();
    EXPECT_FALSE(Settings.DutchLanguage);
    EXPECT_EQ(Settings.WorkPath, DefaultWorkPath());
    EXPECT_EQ(TempFile, DefaultWorkPath() + "/Zav.$$$");
    EXPECT_FALSE(QFileInfo(DefaultWorkPath()).exists());
}

// A control character in the stored path: the library's lines go nowhere,
// least of all into the file named before a NUL.
TEST(LibrarySettings, UnusablePathNamesNoFile) {
    const QString notes = zavtest::makeScratchDir("victim") + "/notes.txt";
    zavtest::writeFile(notes, "my notes");
    for (const QByteArray& tail : {QByteArray(1, '\0'), QByteArray("\\0"), QByteArray("\\n")}) {
        zavtest::writeFile(iniFile(), "[Set]\nPath=" + QFile::encodeName(notes) + tail + "\n");
        ReadSettings();
        EXPECT_TRUE(TempFile.isEmpty()) << TempFile.toStdString();
        WriteTempLine("a library's line");
        EXPECT_EQ(zavtest::takeMessages().size(), 1u);
        EXPECT_EQ(zavtest::readAll(notes), "my notes");
    }
}

TEST(LibrarySettings, FollowsTheStoreAtEveryRead) {
    {
        QSettings s(iniFile(), QSettings::IniFormat);
        s.setValue("Set/Lang", true);
        s.setValue("Set/Path", "/no/such/dir/");
    }
    ReadSettings();
    EXPECT_TRUE(Settings.DutchLanguage);
    EXPECT_EQ(TempFile, "/no/such/dir/Zav.$$$");
    {
        QSettings s(iniFile(), QSettings::IniFormat);
        s.setValue("Set/Lang", false);
        s.setValue("Set/Path", "");
    }
    ReadSettings();
    EXPECT_FALSE(Settings.DutchLanguage);
    // An empty path names no directory, least of all the root.
    EXPECT_TRUE(TempFile.isEmpty()) << TempFile.toStdString();
}

// The store is opened, read and closed at every reading: no descriptor of
// the process stays on it between two readings, so each one sees the file
// as it is now, also where a kept descriptor would serve old pages.
TEST(LibrarySettings, KeepsNoDescriptorOnTheStore) {
    {
        QSettings s(iniFile(), QSettings::IniFormat);
        s.setValue("Set/Lang", true);
    }
    ReadSettings();
    ASSERT_TRUE(Settings.DutchLanguage);
    const QString store = QFileInfo(iniFile()).canonicalFilePath();
    for (const QFileInfo& fd :
         QDir("/proc/self/fd")
             .entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        EXPECT_NE(fd.symLinkTarget(), store) << fd.fileName().toStdString();
}
