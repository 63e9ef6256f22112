// The text of the settings store: read and written as QSettings reads and
// writes it, editing only the lines of the values that change.
#include "Zav1Store.h"
#include "test_support.h"

#include <QDir>
#include <QSettings>

#include <gtest/gtest.h>

using zav1::StoreText;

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

QString freshIni(const char* name) {
    static int n = 0;
    return zavtest::makeScratchDir("store") + QString("/%1-%2.ini").arg(name).arg(++n);
}

} // namespace

TEST(StoreText, ReadsWhatQSettingsWrites) {
    for (const QString& text : kTexts) {
        const QString file = freshIni("qt");
        {
            QSettings s(file, QSettings::IniFormat);
            s.setValue("Set/Path", text);
            s.setValue("Set/Lang", true);
        }
        const StoreText store(zavtest::readAll(file));
        ASSERT_NE(store.value("Set/Path"), nullptr);
        EXPECT_EQ(*store.value("Set/Path"), text) << zavtest::readAll(file).toStdString();
        EXPECT_TRUE(zav1::StoreBool(*store.value("Set/Lang")));
        EXPECT_EQ(store.value("Set/Other"), nullptr);
    }
}

TEST(StoreText, WritesWhatQSettingsReads) {
    for (const QString& text : kTexts) {
        StoreText store;
        store.setValue("Set/Path", text);
        store.setValue("Set/Lang", "false");
        const QString file = freshIni("ours");
        zavtest::writeFile(file, store.bytes());
        QSettings s(file, QSettings::IniFormat);
        EXPECT_EQ(s.status(), QSettings::NoError);
        EXPECT_EQ(s.value("Set/Path").toString(), text) << store.bytes().toStdString();
        EXPECT_FALSE(s.value("Set/Lang").toBool());
        // And back again.
        EXPECT_EQ(*StoreText(store.bytes()).value("Set/Path"), text);
    }
}

// U+FEFF inside a value is a character of the value, also where it starts
// a run of plain text after an escape or at the value's start: read back,
// it is still there.
TEST(StoreText, AByteOrderMarkInsideAValueIsKept) {
    const QChar bom(0xFEFF);
    for (const QString& text : {QString(bom) + "first", QString("nul") + QChar(0) + bom + "x",
                                QString("tab\t") + bom, QString("a") + bom + "b"}) {
        StoreText store;
        store.setValue("Set/Path", text);
        const StoreText again(store.bytes());
        const QString* back = again.value("Set/Path");
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(*back, text) << store.bytes().toStdString();
    }
}

TEST(StoreText, OnlyTheChangedValuesAreRewritten) {
    const QByteArray before = "; written by hand\r\n"
                              "[Other]\r\n"
                              "Path = \"kept\" ; a comment\r\n"
                              "\r\n"
                              "[Set]\r\n"
                              "Lang=true\r\n"
                              "Extra=1,2\r\n";
    StoreText store(before);
    EXPECT_EQ(*store.value("Other/Path"), "kept");
    EXPECT_EQ(*store.value("Set/Extra"), QString()); // a list is no text
    store.setValue("Set/Lang", "false");
    store.setValue("Set/Path", "/new");
    EXPECT_EQ(store.bytes(), "; written by hand\r\n"
                             "[Other]\r\n"
                             "Path = \"kept\" ; a comment\r\n"
                             "\r\n"
                             "[Set]\r\n"
                             "Lang=false\r\n"
                             "Extra=1,2\r\n"
                             "Path=/new\n");

    StoreText fresh("[Other]\nx=1");
    fresh.setValue("Set/Lang", "true");
    EXPECT_EQ(fresh.bytes(), "[Other]\nx=1\n\n[Set]\nLang=true\n");
}

TEST(StoreText, BooleansAsQSettingsConvertsThem) {
    for (const char* yes : {"true", "TRUE", "1", "yes", "x"})
        EXPECT_TRUE(zav1::StoreBool(yes)) << yes;
    for (const char* no : {"", "0", "false", "False"})
        EXPECT_FALSE(zav1::StoreBool(no)) << no;
}
