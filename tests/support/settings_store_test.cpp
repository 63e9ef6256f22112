// The settings store: what QSettings writes is read as QSettings reads it,
// what the store writes QSettings reads, and the store's file is replaced
// only by a content that reads back whole and within the size limit. It
// needs no scratch space, keeps what another process stored meanwhile and
// never replaces a file the user may not write.
#include "Zav1.h"
#include "qstring_print.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <grp.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Texts that need QSettings' escapes, quotes or "@" forms.
const QString kTexts[] = {
    QString(),
    "/home/user/.cache/zav",
    " leading and trailing blanks ",
    "comma, semicolon; equals=",
    "quote \" and backslash \\",
    "@starts with an at",
    "@String(looks like a form)",
    QString::fromUtf8("caf\u00e9 \u20ac \U0001F600"),
    QString("tab\tline\nfeed\rcarriage") + QChar(0x7F) + QChar(0x85),
    QString("nul") + QChar(0) + "1f after it",
    QString("\x01") + "F" + QChar(0x1F) + "a",
    "true",
    "#not a comment",
    "[Set]",
};

QString storeFile() {
    return QString::fromStdString(Registry_FileName("Zav"));
}

std::string utf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A fresh QSettings on a copy of the store's file under a name of its own,
// so that nothing it reads comes from what QSettings read before.
QString qsettingsCopy() {
    static int n = 0;
    const QString copy = zavtest::makeScratchDir("qsettings") + QString("/%1.ini").arg(++n);
    EXPECT_TRUE(QFile::copy(storeFile(), copy));
    return copy;
}

class SettingsStore : public testing::Test {
protected:
    void SetUp() override {
        QFile::remove(storeFile());
        QDir().mkpath(QFileInfo(storeFile()).absolutePath());
    }
};

// Stores `path` as the store's "Set/Path"; the result of Close_Registry.
bool writePath(const std::string& path) {
    Open_Registry("Zav");
    Write_Registry_String("Set", "Path", path);
    return Close_Registry();
}

std::string readPath() {
    Open_Registry("Zav");
    const std::string path = Read_Registry_String("Set", "Path", "<none>");
    Close_Registry();
    return path;
}

} // namespace

TEST_F(SettingsStore, ReadsWhatQSettingsWrites) {
    for (const QString& text : kTexts) {
        QFile::remove(storeFile());
        {
            QSettings s(zavtest::makeScratchDir("qt") + "/Zav.ini", QSettings::IniFormat);
            s.setValue("Set/Path", text);
            s.setValue("Set/Lang", true);
            s.sync();
            ASSERT_TRUE(QFile::copy(s.fileName(), storeFile()));
        }
        Open_Registry("Zav");
        EXPECT_EQ(Read_Registry_String("Set", "Path", "x"), utf8(text))
            << zavtest::readAll(storeFile()).toStdString();
        EXPECT_TRUE(Read_Registry_Bool("Set", "Lang", false));
        EXPECT_EQ(Read_Registry_String("Set", "Other", "default"), "default");
        EXPECT_TRUE(Close_Registry());
    }
}

TEST_F(SettingsStore, WritesWhatQSettingsReads) {
    for (const QString& text : kTexts) {
        Open_Registry("Zav");
        Write_Registry_String("Set", "Path", utf8(text));
        Write_Registry_Bool("Set", "Lang", false);
        ASSERT_TRUE(Close_Registry()) << text.toStdString();
        QSettings s(qsettingsCopy(), QSettings::IniFormat);
        EXPECT_EQ(s.status(), QSettings::NoError);
        EXPECT_EQ(s.value("Set/Path").toString(), text)
            << zavtest::readAll(storeFile()).toStdString();
        EXPECT_FALSE(s.value("Set/Lang").toBool());
        // And back again.
        EXPECT_EQ(readPath(), utf8(text));
    }
}

// A value is stored only where QSettings reads it back as it was written:
// what is read afterwards (here and by another reader of the file) is what
// was written, or the writing fails and the old file stays. A U+FEFF that
// starts the plain text of a value (at its start, or after only what
// QSettings writes escaped) is taken for a byte order mark by QSettings'
// reading.
TEST_F(SettingsStore, AValueIsStoredOnlyWhereItReadsBackAsWritten) {
    const QChar bom(0xFEFF);
    struct Case {
        QString text;
        bool stored;
    } cases[] = {
        {QString("a") + bom + "b", true},
        {QString("/dir") + bom, true},
        {QString(bom) + "first", false},
        {QString("tab\t") + bom, true},
        {QString("\t") + bom + "after a tab", false},
        {QString("\"") + bom, false},
        {QString("\x1f"
                 "0") +
             bom,
         false},
        {QString("\x1f"
                 "0g") +
             bom,
         true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(writePath("/old"));
        const QByteArray old = zavtest::readAll(storeFile());
        EXPECT_EQ(writePath(utf8(c.text)), c.stored) << utf8(c.text);
        EXPECT_EQ(readPath(), c.stored ? utf8(c.text) : "/old") << utf8(c.text);
        const QSettings other(qsettingsCopy(), QSettings::IniFormat);
        EXPECT_EQ(other.value("Set/Path").toString(), c.stored ? c.text : "/old") << utf8(c.text);
        if (!c.stored) {
            EXPECT_EQ(zavtest::readAll(storeFile()), old);
        }
    }
}

// Values of others in the store are kept as QSettings reads them; a store
// in which nothing changes is not written at all.
TEST_F(SettingsStore, OtherValuesAreKeptAndAnUnchangedStoreIsNotWritten) {
    const QByteArray before = "; written by hand\r\n"
                              "[Other]\r\n"
                              "Path = \"kept\" ; a comment\r\n"
                              "\r\n"
                              "[Set]\r\n"
                              "Lang=true\r\n"
                              "Extra=1,2\r\n"
                              "Path=/old\r\n";
    zavtest::writeFile(storeFile(), before);
    Open_Registry("Zav");
    Write_Registry_Bool("Set", "Lang", true);
    Write_Registry_String("Set", "Path", "/old");
    EXPECT_TRUE(Close_Registry());
    EXPECT_EQ(zavtest::readAll(storeFile()), before);

    Open_Registry("Zav");
    EXPECT_EQ(Read_Registry_String("Other", "Path", "x"), "kept");
    EXPECT_EQ(Read_Registry_String("Set", "Extra", "x"), ""); // a list is no text
    Write_Registry_Bool("Set", "Lang", false);
    Write_Registry_String("Set", "Path", "/new");
    EXPECT_TRUE(Close_Registry());
    QSettings s(qsettingsCopy(), QSettings::IniFormat);
    EXPECT_EQ(s.value("Other/Path").toString(), "kept");
    EXPECT_EQ(s.value("Set/Extra").toStringList(), (QStringList{"1", "2"}));
    EXPECT_FALSE(s.value("Set/Lang").toBool());
    EXPECT_EQ(s.value("Set/Path").toString(), "/new");
}

TEST_F(SettingsStore, BooleansAsQSettingsConvertsThem) {
    for (const char* yes : {"true", "TRUE", "1", "yes", "x"}) {
        zavtest::writeFile(storeFile(), QByteArray("[Set]\nLang=") + yes + "\n");
        Open_Registry("Zav");
        EXPECT_TRUE(Read_Registry_Bool("Set", "Lang", false)) << yes;
        Close_Registry();
    }
    for (const char* no : {"", "0", "false", "False"}) {
        zavtest::writeFile(storeFile(), QByteArray("[Set]\nLang=") + no + "\n");
        Open_Registry("Zav");
        EXPECT_FALSE(Read_Registry_Bool("Set", "Lang", true)) << no;
        Close_Registry();
    }
}

// ---- The size limit ----

namespace {

// A store of exactly `size` bytes whose "Path" is "/" and x's.
QByteArray storeOfSize(qsizetype size) {
    const QByteArray head = "[Set]\nLang=true\nPath=/";
    return head + QByteArray(size - head.size() - 1, 'x') + "\n";
}

} // namespace

// A store of exactly the limit is read; one byte more is not read (the
// values have their defaults) and not replaced.
TEST_F(SettingsStore, AStoreOfExactlyTheLimitIsRead) {
    zavtest::writeFile(storeFile(), storeOfSize(Registry_MaxFileBytes));
    Open_Registry("Zav");
    EXPECT_TRUE(Read_Registry_Bool("Set", "Lang", false));
    EXPECT_EQ(Read_Registry_String("Set", "Path", "").size(), Registry_MaxFileBytes - 22);
    EXPECT_TRUE(Close_Registry());

    const QByteArray over = storeOfSize(Registry_MaxFileBytes + 1);
    zavtest::writeFile(storeFile(), over);
    Open_Registry("Zav");
    EXPECT_FALSE(Read_Registry_Bool("Set", "Lang", false));
    EXPECT_EQ(Read_Registry_String("Set", "Path", "default"), "default");
    EXPECT_FALSE(Close_Registry());
    EXPECT_EQ(zavtest::readAll(storeFile()), over);
}

// Every store written can be read again: a writing that would make the
// store larger than the limit fails, the old file stays and is read as
// before, and the next writing within the limit succeeds. A store of
// exactly the limit is written and read.
TEST_F(SettingsStore, AStoreWrittenIsAlwaysReadable) {
    ASSERT_TRUE(writePath("/old"));
    const QByteArray old = zavtest::readAll(storeFile());
    EXPECT_FALSE(writePath("/" + std::string(Registry_MaxFileBytes, 'x')));
    EXPECT_EQ(zavtest::readAll(storeFile()), old);
    EXPECT_EQ(readPath(), "/old");

    Open_Registry("Zav");
    Write_Registry_Bool("Set", "Lang", true);
    ASSERT_TRUE(Close_Registry());
    const std::string longest = "/" + std::string(Registry_MaxFileBytes - 23, 'x');
    ASSERT_TRUE(writePath(longest));
    EXPECT_EQ(zavtest::readAll(storeFile()), storeOfSize(Registry_MaxFileBytes));
    EXPECT_EQ(readPath(), longest);
    EXPECT_FALSE(writePath(longest + "x"));
    EXPECT_EQ(readPath(), longest);
    EXPECT_TRUE(writePath("/new"));
    EXPECT_EQ(readPath(), "/new");
}

// Whatever its characters, a value is stored whole or refused before
// anything is written: the store never grows beyond the limit, and the
// longest value taken fills at least a quarter of it. Each text is written
// repeated, up to the longest the store takes.
TEST_F(SettingsStore, AValueNearTheLimitIsStoredWholeOrRefusedBeforehand) {
    for (const QString& text : kTexts) {
        if (text.isEmpty())
            continue;
        ASSERT_TRUE(writePath("/old"));
        QString inStore = "/old";
        qsizetype taken = 0;
        qsizetype refused = Registry_MaxFileBytes / text.size() + 1;
        while (refused - taken > 1) {
            const qsizetype times = (taken + refused) / 2;
            const QString value = text.repeated(times);
            if (writePath(utf8(value))) {
                taken = times;
                inStore = value;
            } else {
                refused = times;
            }
            ASSERT_LE(QFileInfo(storeFile()).size(), Registry_MaxFileBytes) << utf8(text);
            const QSettings s(qsettingsCopy(), QSettings::IniFormat);
            ASSERT_EQ(s.value("Set/Path").toString(), inStore) << utf8(text);
        }
        EXPECT_GE(QFileInfo(storeFile()).size(), Registry_MaxFileBytes / 4) << utf8(text);
    }
}

// The first store written on a full disk: QSettings' own writing of the
// new content fails, which its status may not tell; the content read back
// does, and no store comes into being.
TEST_F(SettingsStore, AFirstStoreOnAFullDiskIsNotWritten) {
    {
        zavtest::FileSizeLimit full(100);
        EXPECT_FALSE(writePath("/" + std::string(200, 'x')));
    }
    EXPECT_FALSE(QFileInfo::exists(storeFile()));
    EXPECT_EQ(readPath(), "<none>");
}

// No file of the store's writing stays behind, beside the store or in the
// runtime folder: not after a writing, a refused one, nor one on a full
// disk.
TEST_F(SettingsStore, NoCopyStaysBehind) {
    const QString runtime = zavtest::makeScratchDir("runtime");
    const QByteArray old = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    EXPECT_TRUE(writePath("/a"));
    EXPECT_EQ(readPath(), "/a");
    EXPECT_FALSE(writePath("/" + std::string(Registry_MaxFileBytes, 'x')));
    {
        zavtest::FileSizeLimit full(10);
        EXPECT_FALSE(writePath("/b"));
    }
    EXPECT_EQ(readPath(), "/a");
    qputenv("XDG_RUNTIME_DIR", old);
    EXPECT_TRUE(QDir(runtime).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    EXPECT_EQ(QDir(QFileInfo(storeFile()).path())
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"Zav.ini"});
}

// ---- No scratch space ----

namespace {

// Sets an environment variable (or unsets it, for a null value) while it
// lives.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvironmentVariable() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

bool isEmptyFolder(const QString& folder) {
    return QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                QDir::System);
}

} // namespace

// The user's runtime folder and the system's temporary folder play no part:
// missing, no folder at all, read-only or full, the store is read and
// written as ever, and nothing is made in them.
TEST_F(SettingsStore, NeedsNoRoomForScratchFiles) {
    const QString base = zavtest::makeScratchDir("scratch space");
    const QString file = base + "/a file";
    zavtest::writeFile(file, "not a folder");
    const QString readOnly = base + "/read-only";
    const QString good = base + "/good";
    ASSERT_TRUE(QDir().mkpath(readOnly));
    ASSERT_TRUE(QDir().mkpath(good));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner));
    const QByteArray missing = QFile::encodeName(base + "/missing");
    struct Case {
        const char* what;
        QByteArray runtime; // null: not set
        QByteArray temp;
        bool full; // while reading, no file can grow (a full disk everywhere)
    } cases[] = {
        {"both missing", missing, missing, false},
        {"no runtime folder and temporary folder missing", QByteArray(), missing, false},
        {"both a file", QFile::encodeName(file), QFile::encodeName(file), false},
        {"both read-only", QFile::encodeName(readOnly), QFile::encodeName(readOnly), false},
        {"both full", QFile::encodeName(good), QFile::encodeName(good), true},
    };
    for (const Case& c : cases) {
        // As another program (or window) stores it: new to this process.
        const std::string stored = std::string("/stored ") + c.what;
        zavtest::writeFile(storeFile(),
                           "[Set]\nLang=true\nPath=" + QByteArray::fromStdString(stored) + "\n");
        const EnvironmentVariable runtime("XDG_RUNTIME_DIR", c.runtime);
        const EnvironmentVariable temp("TMPDIR", c.temp);
        bool lang = false;
        std::string path;
        {
            std::optional<zavtest::FileSizeLimit> full;
            if (c.full)
                full.emplace(0);
            Open_Registry("Zav");
            lang = Read_Registry_Bool("Set", "Lang", false);
            path = Read_Registry_String("Set", "Path", "default");
            Close_Registry();
        }
        EXPECT_TRUE(lang) << c.what;
        EXPECT_EQ(path, stored) << c.what;
        if (!c.full) {
            EXPECT_TRUE(writePath("/new")) << c.what;
            EXPECT_EQ(readPath(), "/new") << c.what;
        }
        EXPECT_TRUE(isEmptyFolder(readOnly)) << c.what;
        EXPECT_TRUE(isEmptyFolder(good)) << c.what;
    }
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// ---- Another process at the same time ----

namespace {

// The settings writer, another process that stores `count` values of
// Set/`name`, each `prefix` and its number.
QStringList writerArguments(int count, const QString& name, const QString& prefix) {
    return {QString::number(count), "Set", name, prefix};
}

// The writer's i-th value: `prefix`, i and i dots.
QByteArray grown(const char* prefix, int i) {
    return prefix + QByteArray::number(i) + QByteArray(i, '.');
}

} // namespace

// A language switch in one window while another window stores its working
// directory: both changes are kept, and both report success.
TEST_F(SettingsStore, AValueStoredMeanwhileByAnotherProcessIsKept) {
    ASSERT_TRUE(writePath("/mine"));
    Open_Registry("Zav");
    const bool lang = Read_Registry_Bool("Set", "Lang", false);
    const std::string path = Read_Registry_String("Set", "Path", "");
    const auto [failures, out] =
        zavtest::runProgram(ZAV_SETTINGS_WRITER, writerArguments(1, "Path", "/other"));
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(out, "was=/mine\nnow=/other0\n");
    Write_Registry_Bool("Set", "Lang", !lang);
    Write_Registry_String("Set", "Path", path);
    EXPECT_TRUE(Close_Registry());
    const QSettings s(qsettingsCopy(), QSettings::IniFormat);
    EXPECT_EQ(s.value("Set/Path").toString(), "/other0");
    EXPECT_EQ(s.value("Set/Lang").toBool(), !lang);
}

// Two processes storing their own values at the same time, many times
// over: every writing succeeds, and none undoes another's. Before each
// writing of its own, this process finds its last value in the file. Both
// store values that grow by one character at each writing, as the
// settings writer does.
TEST_F(SettingsStore, TwoProcessesWritingAtOnceKeepEveryChange) {
    constexpr int kEach = 300;
    QProcess other;
    other.start(ZAV_SETTINGS_WRITER, writerArguments(kEach, "Other", "o"));
    ASSERT_TRUE(other.waitForStarted(60000));
    ASSERT_TRUE(other.waitForReadyRead(60000)); // it is writing now
    int failures = 0;
    int lost = 0;
    {
        zavtest::HangGuard guard("two processes writing the store");
        for (int i = 0; i < kEach; ++i) {
            const QByteArray last = "Mine=" + grown("m", i - 1) + "\n";
            if (i > 0 && !zavtest::readAll(storeFile()).contains(last))
                ++lost;
            Open_Registry("Zav");
            Write_Registry_String("Set", "Mine", grown("m", i).toStdString());
            if (!Close_Registry())
                ++failures;
        }
    }
    ASSERT_TRUE(other.waitForFinished(60000));
    EXPECT_EQ(other.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(other.exitCode(), 0) << "failed writings of the other process";
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(lost, 0);
    const QSettings s(qsettingsCopy(), QSettings::IniFormat);
    EXPECT_EQ(s.value("Set/Mine").toByteArray(), grown("m", kEach - 1));
    EXPECT_EQ(s.value("Set/Other").toByteArray(), grown("o", kEach - 1));
}

// The lock file QSettings takes beside the store: one that another
// process holds (a window stopped in the middle of its writing, or a lock
// left on a file system whose locks do not work, which QSettings can never
// remove as stale) is waited for a short while only, and the writing is
// then refused with the store unchanged; QSettings itself would wait
// without a limit, with the window frozen. One left by a process that
// ended is taken over at once.
TEST_F(SettingsStore, ALockFileHeldByAnotherIsNotWaitedForWithoutALimit) {
    const struct {
        const char* what;
        bool holderRuns;
    } cases[] = {
        {"held by a running process", true},
        {"left by a process that ended", false},
    };
    const QString lockName = storeFile() + ".lock";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writePath("/old"));
        const QByteArray before = zavtest::readAll(storeFile());
        std::optional<QLockFile> holder;
        if (c.holderRuns) {
            holder.emplace(lockName);
            ASSERT_TRUE(holder->tryLock(0));
        } else {
            const int status = zavtest::runInChild([&] {
                QLockFile left(lockName);
                if (!left.tryLock(0))
                    return 1;
                ::_exit(0); // ends without letting go of the lock file
            });
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            ASSERT_TRUE(QFileInfo::exists(lockName));
        }
        {
            zavtest::HangGuard guard("writing the store past another's lock file");
            EXPECT_EQ(writePath("/new"), !c.holderRuns);
        }
        if (c.holderRuns) {
            EXPECT_EQ(zavtest::readAll(storeFile()), before);
            holder.reset();
        }
        EXPECT_EQ(readPath(), c.holderRuns ? "/old" : "/new");
        EXPECT_TRUE(writePath("/after"));
        EXPECT_EQ(readPath(), "/after");
        EXPECT_FALSE(QFileInfo::exists(lockName));
    }
}

// ---- Stores QSettings reads otherwise than they are written ----

// Keys that QSettings reads as other keys than it writes (an empty
// section, one with a '/' or a ';', a name ending in '/'): the store is
// written again and again, as QSettings rewrites it, and read back.
TEST_F(SettingsStore, AStoreWithOddKeysIsWrittenAgain) {
    for (const char* odd : {"[]\na=1\n", "[/x]\na=1\n", "[;]\na=1\n", "x/=1\n"}) {
        zavtest::writeFile(storeFile(), odd);
        EXPECT_TRUE(writePath("/new")) << odd;
        Open_Registry("Zav");
        Write_Registry_Bool("Set", "Lang", true);
        EXPECT_TRUE(Close_Registry()) << odd;
        const QSettings s(qsettingsCopy(), QSettings::IniFormat);
        EXPECT_EQ(s.value("Set/Path").toString(), "/new") << odd;
        EXPECT_TRUE(s.value("Set/Lang").toBool()) << odd;
        EXPECT_EQ(readPath(), "/new") << odd;
    }
}

// QSettings decodes "@Variant(...)" and "@DateTime(...)" values with
// QDataStream, where a length can make it ask for gigabytes. A store that
// holds one, spelled out or through quotes, escapes and escaped line ends,
// is neither read nor replaced; the values have their defaults. One with an
// '@' elsewhere, or a text QSettings writes with escapes, is read.
TEST_F(SettingsStore, AStoreWithQtsBinaryFormsIsNeitherReadNorReplaced) {
    const QByteArray huge =
        "[Set]\nLang=@Variant(\\0\\0\\0\\z1\\\x9c\x9c\x9c\x9c\x9cx1)\nPath=/p\n";
    const struct {
        QByteArray store;
        bool read;
    } cases[] = {
        {huge, false},
        {"[Set]\nLang=true\nPath=@Variant(\\0\\0\\0\\n\\0)\n", false},
        {"[Set]\nLang=true\nPath=@DateTime(\\0)\n", false},
        {"[Set]\nLang=true\nPath=\\x40\\x56\\x61riant(\\0)\n", false},
        {"[Set]\nLang=true\nPath=\\100\\126ariant(\\0)\n", false},
        {"[Set]\nLang=true\nPath=\"@Var\"\"iant(\\0)\"\n", false},
        {"[Set]\nLang=true\nPath=@Vari\\\nant(\\0)\n", false},
        {"[Set]\nLang=true\nPath=/home/a@b/@@x\n", true},
        {"[Set]\nLang=true\nPath=\"/a, b\"\\t\\x1f\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.store.toStdString());
        zavtest::writeFile(storeFile(), c.store);
        EXPECT_EQ(Registry_MayHoldBinaryForms(c.store.toStdString()), !c.read);
        Open_Registry("Zav");
        EXPECT_EQ(Read_Registry_Bool("Set", "Lang", false), c.read);
        Write_Registry_Bool("Set", "Lang", true);
        EXPECT_EQ(Close_Registry(), c.read);
        if (!c.read) {
            EXPECT_EQ(zavtest::readAll(storeFile()), c.store);
        }
    }
}

// ---- A store the user may not write ----

// Where the user may not write, nothing is replaced (which a rename could
// do), the writing is refused and the store stays as it was, also for the
// process's own later reading: a store of mode 0444 in a folder the user
// may write, and a link to a store the user may write in a folder the user
// may not write (where QSettings' lock file would go). The writer runs as
// another user (uid and gid 65534) where the tests run as root, whom no
// mode bits deny.
TEST_F(SettingsStore, WhereTheUserMayNotWriteNothingIsReplaced) {
    const bool root = ::geteuid() == 0;
    constexpr uid_t kOther = 65534;
    const QByteArray before = "[Set]\nLang=true\nPath=/old\n";
    for (const bool readOnlyFolder : {false, true}) {
        SCOPED_TRACE(readOnlyFolder ? "a link in a read-only folder" : "a read-only store");
        QTemporaryDir home(QDir::tempPath() + "/zav-read-only-XXXXXX");
        ASSERT_TRUE(home.isValid());
        ASSERT_EQ(::chmod(QFile::encodeName(home.path()).constData(), 0755), 0);
        const QString folder = home.path() + "/Zav";
        const QString dotfiles = home.path() + "/dotfiles";
        const QString file = (readOnlyFolder ? dotfiles : folder) + "/Zav.ini";
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QDir().mkpath(dotfiles));
        zavtest::writeFile(file, before);
        if (readOnlyFolder) {
            ASSERT_TRUE(QFile::link(file, folder + "/Zav.ini"));
        }
        // Whatever the user may write belongs to the user.
        for (const QString& own : {folder, dotfiles, file}) {
            if (root && !(readOnlyFolder && own == folder)) {
                ASSERT_EQ(::chown(QFile::encodeName(own).constData(), kOther, kOther), 0);
            }
        }
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), readOnlyFolder ? 0644 : 0444), 0);
        if (readOnlyFolder) {
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
        }

        QProcess writer;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", home.path());
        writer.setProcessEnvironment(environment);
        if (root)
            writer.setChildProcessModifier([] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(kOther) != 0 || ::setuid(kOther) != 0)
                    ::_exit(126);
            });
        writer.start(ZAV_SETTINGS_WRITER, writerArguments(1, "Path", "/new"));
        if (!writer.waitForStarted(60000))
            GTEST_SKIP() << "the settings writer cannot be started as uid " << kOther
                         << " (its folder may be closed to that user)";
        ASSERT_TRUE(writer.waitForFinished(60000));
        ASSERT_EQ(writer.exitStatus(), QProcess::NormalExit);
        ASSERT_NE(writer.exitCode(), 126) << "cannot become uid " << kOther;
        // It could read the store, and reads the old value after the failure.
        EXPECT_EQ(writer.readAllStandardOutput(), "was=/old\nnow=/old\n");
        EXPECT_EQ(writer.exitCode(), 1) << "failed writings";
        EXPECT_EQ(zavtest::readAll(file), before);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, readOnlyFolder ? 0644u : 0444u);
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                         QDir::System),
                  QStringList{"Zav.ini"});
        EXPECT_EQ(QDir(dotfiles).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  readOnlyFolder ? QStringList{"Zav.ini"} : QStringList());
        ::chmod(QFile::encodeName(folder).constData(), 0755);
    }
}
