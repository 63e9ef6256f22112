// The settings store: what QSettings writes is read as QSettings reads it,
// what the store writes QSettings reads, and the store's file is replaced
// only by a content that reads back whole and within the size limit.
#include "Zav1.h"
#include "qstring_print.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

#include <string>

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
// what is read afterwards is what was written, or the writing fails and the
// old file stays. U+FEFF at the start of a value is taken for a byte order
// mark by QSettings' reading.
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
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(writePath("/old"));
        const QByteArray old = zavtest::readAll(storeFile());
        EXPECT_EQ(writePath(utf8(c.text)), c.stored) << utf8(c.text);
        EXPECT_EQ(readPath(), c.stored ? utf8(c.text) : "/old") << utf8(c.text);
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

// The store's own copies are made in a private folder and removed: nothing
// of them stays behind, beside the store or in the runtime folder.
TEST_F(SettingsStore, NoCopyStaysBehind) {
    const QString runtime = zavtest::makeScratchDir("runtime");
    const QByteArray old = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    EXPECT_TRUE(writePath("/a"));
    EXPECT_EQ(readPath(), "/a");
    EXPECT_FALSE(writePath("/" + std::string(Registry_MaxFileBytes, 'x')));
    qputenv("XDG_RUNTIME_DIR", old);
    EXPECT_TRUE(QDir(runtime).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    EXPECT_EQ(QDir(QFileInfo(storeFile()).path())
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"Zav.ini"});
}
