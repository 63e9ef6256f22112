// Settings as the program reads and writes them.
#include "Zav1.h"
#include "Zav_00.h"
#include "file_access.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
        QDir().mkpath(QFileInfo(iniFile()).absolutePath());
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

// A stored string reads back as it was written, also one that holds
// U+FEFF, which a UTF-8 decoder may take for a byte order mark; where
// QSettings' reading would drop it (at the value's start), the string is
// not stored and the old value stays.
TEST_F(ProgramSettings, AStringWithU_FEFFReadsBackWholeOrIsNotStored) {
    for (const std::string& value :
         {std::string("\xEF\xBB\xBF/dir"), std::string("/a\xEF\xBB\xBF")}) {
        Open_Registry("Zav");
        Write_Registry_String("Set", "Path", "/old");
        ASSERT_TRUE(Close_Registry());
        Open_Registry("Zav");
        Write_Registry_String("Set", "Path", value);
        const bool stored = Close_Registry();
        EXPECT_EQ(stored, value[0] == '/');
        Open_Registry("Zav");
        EXPECT_EQ(Read_Registry_String("Set", "Path", "x"), stored ? value : "/old");
        Close_Registry();
    }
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

// A start folder whose name is no valid UTF-8 (Latin-1 "caf\xe9"): its text
// loses a byte, yet the data files in it are found, read and written
// through the file functions every deliverable uses.
TEST(DataFilePaths, AFolderNameThatIsNoUtf8NamesItsFiles) {
    const QByteArray folder = QFile::encodeName(zavtest::makeScratchDir("latin1")) + "/caf\xe9";
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    const auto put = [&](const char* name, const QByteArray& bytes) {
        const int fd = ::open((folder + "/" + name).constData(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, bytes.constData(), bytes.size()), bytes.size());
        ::close(fd);
    };
    put("Zav.wgh", "weights");
    put("Zav.eve", "event types");
    put("Zav.knw", "knowledge");
    put("Zav.knd", "date");
    const QString here = QDir::currentPath();
    ASSERT_EQ(::chdir(folder.constData()), 0);
    InitDataFilePaths();
    EXPECT_NE(QFile::encodeName(WghFile), folder + "/Zav.wgh"); // the text alone misses it
    EXPECT_TRUE(WghFile.endsWith("/Zav.wgh"));

    for (const QString* file : {&WghFile, &EveFile, &KnwFile, &KndFile}) {
        EXPECT_EQ(zav::KindOf(*file), zav::FileKind::Regular) << file->toStdString();
        const int fd = zav::OpenRegularFile(*file, O_RDONLY);
        EXPECT_GE(fd, 0) << file->toStdString();
        if (fd >= 0)
            ::close(fd);
    }
    QByteArray bytes;
    EXPECT_EQ(zav::ReadWholeFile(WghFile, 100, bytes), 0);
    EXPECT_EQ(bytes, "weights");
    EXPECT_EQ(zav::ReadFileHead(KndFile, 2, bytes), 0);
    EXPECT_EQ(bytes, "da");
    // Written beside them, in that very folder.
    const int fd = zav::OpenRegularFile(EvalFile, O_WRONLY | O_CREAT | O_APPEND, 0600);
    EXPECT_GE(fd, 0);
    if (fd >= 0)
        ::close(fd);
    EXPECT_EQ(::access((folder + "/Evaluaties.rp").constData(), F_OK), 0);
    const QString saved = WghFile.chopped(3) + "par";
    EXPECT_EQ(zav::SaveWholeFile(saved, "saved"), 0);
    EXPECT_EQ(::access((folder + "/Zav.par").constData(), F_OK), 0);
    EXPECT_EQ(zav::ReadWholeFile(saved, 100, bytes), 0);
    EXPECT_EQ(bytes, "saved");

    ASSERT_TRUE(QDir::setCurrent(here));
    InitDataFilePaths();
    EXPECT_EQ(zav::NativePath(here + "/x"), QFile::encodeName(here + "/x"));
}

// ---- A stored working directory that cannot be used ----

namespace {

// The store's file as a person or another program may leave it: the
// "Path" line holds `pathBytes` as they are (UTF-8, escapes included).
void storeRawPath(const QByteArray& pathBytes) {
    zavtest::writeFile(iniFile(), "[Set]\nLang=false\nPath=" + pathBytes + "\n");
}

} // namespace

// An empty stored path, or a NUL or another control character in it: the
// path is used as a directory that does not exist, and nothing outside a real working
// directory is ever created, written or truncated.
TEST_F(ProgramSettings, ControlCharactersMakeTheStoredPathUnusable) {
    const QString dir = zavtest::makeScratchDir("victim");
    const QString notes = dir + "/notes.txt";
    // A real directory whose name ends in a line feed.
    ASSERT_TRUE(QDir().mkpath(dir + "/sub\n"));
    struct Case {
        const char* what;
        QByteArray stored;
    } cases[] = {
        {"NUL byte", QFile::encodeName(notes) + QByteArray(1, '\0')},
        {"NUL escape", QFile::encodeName(notes) + "\\0"},
        {"NUL escape and more", QFile::encodeName(notes) + "\\0/more"},
        {"line feed", QFile::encodeName(dir) + "/sub\\n"},
        {"tab", QFile::encodeName(dir) + "\\t"},
        {"delete", QFile::encodeName(dir) + "\x7F"},
        {"C1 control", QFile::encodeName(dir) + "\xC2\x85"},
        // Empty: no directory at all, least of all the root.
        {"empty", QByteArray()},
    };
    for (const Case& c : cases) {
        zavtest::writeFile(notes, "my notes");
        storeRawPath(c.stored);
        ReadSettings();
        EXPECT_TRUE(TempFile.isEmpty()) << c.what << ": " << TempFile.toStdString();
        EXPECT_FALSE(UsableWorkPath(Settings.WorkPath)) << c.what;
        EXPECT_TRUE(QFileInfo(DefaultWorkPath()).isDir()) << c.what;
        // The program's check, a library's line and the leaving step.
        const int fd = CreateTempFile(TempFile);
        EXPECT_LT(fd, 0) << c.what;
        if (fd >= 0)
            ::close(fd);
        WriteTempLine("line");
        EXPECT_EQ(zavtest::takeMessages().size(), 1u) << c.what;
        EXPECT_EQ(zavtest::readAll(notes), "my notes") << c.what;
        EXPECT_TRUE(QDir(dir + "/sub\n").isEmpty()) << c.what;
    }
}

// ---- Writing the store ----

TEST_F(ProgramSettings, AFullDiskKeepsTheOldStoreAndIsReported) {
    const QString dir = zavtest::makeScratchDir("kept" + QString(200, QLatin1Char('x')));
    Settings.WorkPath = dir;
    WriteSettings();
    const QByteArray old = zavtest::readAll(iniFile());
    ASSERT_GT(old.size(), 200);

    Settings.DutchLanguage = true;
    {
        // Room for small files, not for the store.
        zavtest::FileSizeLimit full(100);
        WriteSettings();
    }
    const auto shown = zavtest::takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, ErrorMessage(101, iniFile()));
    EXPECT_EQ(zavtest::readAll(iniFile()), old);
    Settings = TSettings{};
    ReadSettings();
    EXPECT_FALSE(Settings.DutchLanguage);
    EXPECT_EQ(Settings.WorkPath, dir);
}

// A working directory too long for the store is not stored: the failure is
// reported, the old store stays readable, and the settings written after it
// are stored as usual.
TEST_F(ProgramSettings, ASettingTooLargeForTheStoreLeavesItWritable) {
    const QString dir = zavtest::makeScratchDir("before");
    Settings.WorkPath = dir;
    WriteSettings();
    Settings.WorkPath = "/" + QString(Registry_MaxFileBytes, QLatin1Char('x'));
    WriteSettings();
    const auto shown = zavtest::takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, ErrorMessage(101, iniFile()));
    Settings = TSettings{};
    ReadSettings();
    EXPECT_EQ(Settings.WorkPath, dir);

    Settings.DutchLanguage = true;
    WriteSettings();
    Settings = TSettings{};
    ReadSettings();
    EXPECT_TRUE(Settings.DutchLanguage);
    EXPECT_EQ(Settings.WorkPath, dir);
}

// Something else in place of the store: it is neither waited for nor read
// without end, the values have their defaults, and writing them is refused
// and reported, leaving the thing (and a link's target) as it was. (A link
// to a regular file is a store: see below.)
TEST_F(ProgramSettings, SomethingElseInPlaceOfTheStore) {
    for (const zavtest::Fault fault : {zavtest::Fault::Fifo, zavtest::Fault::Directory,
                                       zavtest::Fault::DanglingLink, zavtest::Fault::DeviceLink}) {
        QFile::remove(iniFile());
        const QString elsewhere = zavtest::makeScratchDir(QString("other%1").arg(int(fault)));
        const zavtest::FaultState state =
            zavtest::plantFault(fault, iniFile(), elsewhere, zavtest::FaultFor::Writing);
        {
            zavtest::HangGuard guard(zavtest::faultName(fault));
            ReadSettings();
        }
        EXPECT_FALSE(Settings.DutchLanguage) << zavtest::faultName(fault);
        EXPECT_EQ(Settings.WorkPath, DefaultWorkPath()) << zavtest::faultName(fault);
        Settings.DutchLanguage = true;
        {
            zavtest::HangGuard guard(zavtest::faultName(fault));
            WriteSettings();
        }
        const auto shown = zavtest::takeMessages();
        ASSERT_EQ(shown.size(), 1u) << zavtest::faultName(fault);
        EXPECT_EQ(shown[0].text, ErrorMessage(101, iniFile()));
        EXPECT_TRUE(zavtest::faultUntouched(fault, state));
        QFile::remove(iniFile());
        QDir(iniFile()).removeRecursively();
    }
}

// A store that is a link to a regular file (the user keeps dotfiles in one
// folder) is read and written: the target gets the new content, the link
// stays as it was.
TEST_F(ProgramSettings, ALinkToAStoreIsReadAndWrittenThrough) {
    const QString dotfiles = zavtest::makeScratchDir("dotfiles");
    const QString target = dotfiles + "/Zav.ini";
    const QString dir = zavtest::makeScratchDir("linked work");
    ASSERT_TRUE(QFile::link(target, dotfiles + "/another link"));
    const QString fromStoreFolder = QDir(QFileInfo(iniFile()).path()).relativeFilePath(target);
    for (const QString& link : {target, fromStoreFolder, dotfiles + "/another link"}) {
        QFile::remove(iniFile());
        ASSERT_EQ(::symlink(QFile::encodeName(link).constData(),
                            QFile::encodeName(iniFile()).constData()),
                  0);
        zavtest::writeFile(target, "[Set]\nLang=true\nPath=" + QFile::encodeName(dir) + "\n");
        ReadSettings();
        EXPECT_TRUE(Settings.DutchLanguage) << link.toStdString();
        EXPECT_EQ(Settings.WorkPath, dir) << link.toStdString();
        Settings.DutchLanguage = false;
        WriteSettings();
        char text[4096] = {};
        ASSERT_GT(::readlink(QFile::encodeName(iniFile()).constData(), text, sizeof text - 1), 0);
        EXPECT_EQ(QFile::decodeName(text), link);
        EXPECT_EQ(zavtest::readAll(target),
                  "[Set]\nLang=false\nPath=" + QFile::encodeName(dir) + "\n");
        QStringList inDotfiles =
            QDir(dotfiles).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        inDotfiles.sort();
        EXPECT_EQ(inDotfiles, (QStringList{"Zav.ini", "another link"}));
    }
}
