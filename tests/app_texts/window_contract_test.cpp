// The texts reach the program's own main window: every control the tables
// name exists there under that name, and a language switch relabels it.
#include "app_fixture.h"

#include "FileDialog.h"
#include "LanguageTexts.h"
#include "PageControl.h"
#include "TextTables.h"
#include "qstring_print.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QToolButton>

using apptest::AppTest;

namespace {

// Runs against the program's own TForm1, built by the AppTest fixture's createForm. Every control
// and input box that the text tables name has to exist there under that name, and the
// M_Dutch1Click and M_English1Click handlers have to relabel labels, tooltips, tabs, dialogs, the
// legend and ProblemsWord. Among the ComboTS boxes, only ComboTS1102 may be editable.
QString Utf8(const char* s) {
    return QString::fromUtf8(s);
}

// The search is by QObject over all descendants, so names of menu actions count as well as
// widgets.
bool Exists(const TForm1& f, const char* name) {
    return f.findChild<QObject*>(Utf8(name)) != nullptr;
}

TEST_F(AppTest, EveryControlOfTheTextTablesIsInTheMainWindow) {
    createForm();
    using namespace zav::texts;
    // Each row names its control plus up to two input boxes; nullptr means that the row has no
    // box.
    for (auto rows : {InputPageCaptions(), InputPageLabels(), DataEntryTexts(), MenuCaptions(),
                      ToolBarHints(), FileDialogTitles(), ResultPageCaptions()}) {
        for (const TextRow& row : rows) {
            EXPECT_TRUE(Exists(*form, row.control)) << row.control;
            for (const char* input : {row.input, row.input2}) {
                if (input != nullptr) {
                    EXPECT_NE(form->findChild<QComboBox*>(Utf8(input)), nullptr) << input;
                }
            }
        }
    }
    // These controls receive texts without a row in the tables above, so they are checked by name
    // here.
    for (const char* name : {"Panel0", "Label02", "Label05", "MemoTS31", "Chart1"}) {
        EXPECT_TRUE(Exists(*form, name)) << name;
    }
    EXPECT_NE(form->findChild<QTableWidget*>(QStringLiteral("StrGTS32")), nullptr);
    EXPECT_NE(form->findChild<QPlainTextEdit*>(QStringLiteral("MemoTS31")), nullptr);
}

TEST_F(AppTest, LanguageSwitchRelabelsTheMainWindow) {
    createForm();
    const auto label = [&](const char* name) {
        return form->findChild<QLabel*>(Utf8(name))->text();
    };
    const auto hint = [&](const char* name) {
        return form->findChild<QToolButton*>(Utf8(name))->toolTip();
    };
    // The test expects English texts right after createForm, before any language handler has run.
    EXPECT_EQ(label("LabTS1506"), QStringLiteral("estimation % potential trouble makers "));
    EXPECT_EQ(hint("SpeedB05"), QStringLiteral("data"));
    EXPECT_EQ(form->OpenDialog1->Title, QStringLiteral("Open file with starting parameters"));

    form->M_Dutch1Click();
    EXPECT_EQ(label("LabTS1506"), Utf8("schatting % potentiële herrieschoppers "));
    EXPECT_EQ(label("LabTS1145"), QStringLiteral("uur"));
    EXPECT_EQ(hint("SpeedB05"), QStringLiteral("gegevens"));
    EXPECT_EQ(hint("SpeedB14"), QStringLiteral("afsluiten"));
    EXPECT_EQ(form->PageControl1->tabText(1), QStringLiteral("publiek / omgeving"));
    EXPECT_EQ(form->SaveDialog2->Title, QStringLiteral("Bewaar uitkomsten in tekstbestand"));
    // After the switch the dialog's starting directory is Settings.ExeDir.
    EXPECT_EQ(form->SaveDialog2->InitialDir, Settings.ExeDir);
    EXPECT_EQ(form->findChild<QPlainTextEdit*>(QStringLiteral("MemoTS31"))->toPlainText(),
              QStringLiteral("a - kans op geweld\nb - kans op gedrang\nc - kans op ongelukken"));
    EXPECT_EQ(QString::fromStdString(ProblemsWord.Word.str()), QStringLiteral("problemen"));
    // ComboTS1305O carries list 11, whose seventh item, at index 6, is "n.v.t." in Dutch.
    EXPECT_EQ(form->findChild<QComboBox*>(QStringLiteral("ComboTS1305O"))->itemText(6),
              QStringLiteral("n.v.t."));

    form->M_English1Click();
    EXPECT_EQ(hint("SpeedB05"), QStringLiteral("data"));
    EXPECT_EQ(QString::fromStdString(ProblemsWord.Word.str()), QStringLiteral("problems"));
}

} // namespace

namespace {

// Only the event-type box takes typing; every other list input offers its
// items alone, so what it shows is always what the record gets.
TEST_F(AppTest, OnlyTheEventTypeBoxIsEditable) {
    createForm();
    int lists = 0;
    for (auto* combo : form->findChildren<QComboBox*>()) {
        if (!combo->objectName().startsWith(QStringLiteral("ComboTS"))) {
            continue;
        }
        if (combo->objectName() == QStringLiteral("ComboTS1102")) {
            EXPECT_TRUE(combo->isEditable());
            EXPECT_EQ(combo->insertPolicy(), QComboBox::NoInsert);
        } else {
            EXPECT_FALSE(combo->isEditable()) << combo->objectName().toStdString();
            ++lists;
        }
    }
    // 44 non-editable list inputs, the same number as the kCombos entries in
    // language_texts_test.cpp.
    EXPECT_EQ(lists, 44);
}

} // namespace
