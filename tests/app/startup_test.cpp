// Start-up of the main window on fixture data directories, the panels, the
// status line, the language switch and leaving the program.
#include "app_fixture.h"
#include "qstring_print.h"

#include "FileDialog.h"
#include "InputPage.h"
#include "PageControl.h"
#include "QtTranslations.h"
#include "Zav_03.h"
#include "event_type_record.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <cstdio>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using apptest::AppTest;

namespace {

QToolButton* speedButton(TForm1& f, const char* name) {
    return f.findChild<QToolButton*>(QString::fromLatin1(name));
}

bool resultButtonsEnabled(TForm1& f) {
    return speedButton(f, "SpeedB06")->isEnabled() || speedButton(f, "SpeedB07")->isEnabled() ||
           speedButton(f, "SpeedB08")->isEnabled();
}

// The fatal report as ReportError shows it for a missing file.
QString fatalMessageFor(const QString& file) {
    return ErrorMessage(0, file);
}

// Texts of Qt's own dialogs and menus as the open, save and print dialogs
// and an edit's context menu show them: (context, English, Dutch).
struct QtText {
    const char* context;
    const char* english;
    const char* dutch;
};
constexpr QtText kQtTexts[] = {
    {"QFileDialog", "Look in:", "Zoeken in:"},
    {"QFileDialog", "&Save", "Op&slaan"},
    {"QPlatformTheme", "Cancel", "Annuleren"},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\nBestand niet gevonden.\nVerifieer op juiste bestandsnaam."},
    {"QPrintDialog", "Print to File (PDF)", "Naar bestand afdrukken (PDF)"},
    {"QPrintDialog", "&Options >>", "&Opties >>"},
};

// What the context menu of an edit of the window offers, shortcuts left
// out.
QStringList contextMenuTexts(TForm1& f) {
    auto* edit = f.findChild<QLineEdit*>(QStringLiteral("EditTS1101"));
    const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    QStringList texts;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            texts << a->text().section(QLatin1Char('\t'), 0, 0);
    return texts;
}

// Every text of kQtTexts and the context menu in the language `dutch`;
// `when` names the moment in the failure.
void expectQtTextsIn(TForm1& f, bool dutch, const char* when) {
    for (const QtText& t : kQtTexts)
        EXPECT_EQ(QCoreApplication::translate(t.context, t.english),
                  QString::fromUtf8(dutch ? t.dutch : t.english))
            << when << ": " << t.english;
    const QStringList menu = contextMenuTexts(f);
    EXPECT_EQ(menu.contains(QStringLiteral("Alles selecteren")), dutch)
        << when << ": " << menu.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(menu.contains(QStringLiteral("Select All")), !dutch)
        << when << ": " << menu.join(QLatin1Char('|')).toStdString();
}

} // namespace

TEST_F(AppTest, StartsWithDataEntryPanelAndCheckedTemporaryFile) {
    createForm();
    TForm1& f = *form;

    EXPECT_TRUE(f.Panel1->isVisibleTo(&f));
    EXPECT_FALSE(f.Panel0->isVisibleTo(&f));
    EXPECT_FALSE(f.Panel2->isVisibleTo(&f));
    EXPECT_FALSE(f.Memo30->isVisibleTo(&f));
    EXPECT_EQ(f.PageControl1->currentIndex(), 0);
    EXPECT_FALSE(resultButtonsEnabled(f));
    // No parameter file is named yet.
    EXPECT_EQ(f.windowTitle(), QStringLiteral("ZAV - Valdora ()"));
    EXPECT_EQ(FormTitle, QStringLiteral("ZAV - Valdora"));

    // The working directory was checked by creating the temporary report
    // file anew with one line, for the owner alone.
    EXPECT_EQ(TempFile, tempFileIn(workDir));
    EXPECT_TRUE(zavtest::readAll(TempFile).startsWith("check on path\r\n"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(TempFile).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    EXPECT_EQ(Settings.MainFormTop, 138);
    EXPECT_EQ(Settings.MainFormLeft, 122);
    EXPECT_EQ(Settings.MainFormHeight, 490);
    EXPECT_EQ(Settings.MainFormWidth, 700);
    EXPECT_TRUE(Settings.ExeDir.endsWith(QLatin1Char('/')));
    EXPECT_EQ(Form1, form.get());
}

TEST_F(AppTest, ReplacesAnOldTemporaryFile) {
    QFile old(tempFileIn(workDir));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old line 1\r\nold line 2\r\nold line 3\r\n");
    old.close();
    ASSERT_TRUE(old.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                   QFileDevice::ReadOther));
    createForm();
    EXPECT_TRUE(zavtest::readAll(TempFile).startsWith("check on path\r\n"));
    EXPECT_FALSE(zavtest::readAll(TempFile).contains("old line"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(TempFile).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(AppTest, MissingEventTypeFileWarnsAndStartUpGoesOn) {
    removeDataFile("Zav.eve");
    createForm();
    const auto messages = zavtest::takeMessages();
    // The data-file check reports it; loading the list of event types may
    // report it too.
    ASSERT_FALSE(messages.empty());
    for (const auto& m : messages) {
        EXPECT_EQ(m.text, ErrorMessage(1, EveFile));
        EXPECT_EQ(m.type, TMsgDlgType::mtWarning);
    }
    EXPECT_TRUE(form->Panel1->isVisibleTo(form.get()));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("ZAV - Valdora ()"));
}

// Started in a folder whose name is no valid UTF-8 (Latin-1 "caf\xe9"): the
// data files there are found and read, with no report at all.
TEST_F(AppTest, StartsInAFolderWhoseNameIsNoUtf8) {
    const QByteArray folder = QFile::encodeName(dataDir) + "/caf\xe9";
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    for (const char* file : {"Zav.eve", "Zav.wgh", "Zav.knw", "Zav.knd"})
        ASSERT_EQ(::rename((QFile::encodeName(dataDir) + "/" + file).constData(),
                           (folder + "/" + file).constData()),
                  0);
    ASSERT_EQ(::chdir(folder.constData()), 0);
    InitDataFilePaths();
    createForm();
    EXPECT_GT(control<QComboBox>("ComboTS1102").count(), 0);
    EXPECT_TRUE(form->Panel1->isVisibleTo(form.get()));
}

// Something else where the event types are expected, at start-up and at a
// language switch: nothing waits or reads without end, the list stays
// empty, and the reports are those of a file that cannot be read (or that
// does not exist); the window works on.
TEST_F(AppTest, SomethingElseInPlaceOfTheEventTypes) {
    const QString eve = QDir(dataDir).filePath(QStringLiteral("Zav.eve"));
    for (const zavtest::Fault fault : zavtest::kFaults) {
        const zavtest::FaultState state = zavtest::replaceWithFault(fault, eve);
        const auto reports = [&] {
            QStringList texts;
            for (const auto& m : zavtest::takeMessages())
                texts << m.text;
            return texts;
        };
        {
            zavtest::HangGuard guard(zavtest::faultName(fault));
            createForm();
            // The data-file check looks for a regular file.
            const QStringList atStart =
                fault == zavtest::Fault::PlantedLink ? QStringList{}
                : fault == zavtest::Fault::DanglingLink
                    ? QStringList{ErrorMessage(1, eve), ErrorMessage(1, eve)}
                    : QStringList{ErrorMessage(100, eve), ErrorMessage(1, eve)};
            EXPECT_EQ(reports(), atStart) << zavtest::faultName(fault);
            form->findChild<QAction*>(QStringLiteral("M_Dutch1"))->trigger();
            EXPECT_EQ(reports().size(), atStart.size() / 2) << zavtest::faultName(fault);
        }
        EXPECT_EQ(form->findChild<QComboBox*>(QStringLiteral("ComboTS1102"))->count(), 0);
        EXPECT_TRUE(form->Panel1->isVisibleTo(form.get()));
        form.reset();
        zavtest::storeSettings(false, workDir);
        EXPECT_TRUE(zavtest::faultUntouched(fault, state));
    }
}

// A long event-type file: the list is sorted once, case-insensitive, equal
// names in file order, in both languages.
TEST_F(AppTest, ALongEventTypeFileLoadsSorted) {
    constexpr int kCount = 100000;
    constexpr auto kSize = static_cast<qsizetype>(kEventTypeRecordSize);
    QByteArray file;
    file.reserve(kCount * kSize);
    for (int i = 0; i < kCount; ++i) {
        // Names in a scrambled order; each number twice, first as "Type",
        // then, in the second half of the file, as "type".
        const int key = static_cast<int>((static_cast<long long>(i) * 7919) % (kCount / 2));
        QByteArray name = QByteArray::number(key).rightJustified(6, '0');
        name.prepend(i < kCount / 2 ? "Type " : "type ");
        QByteArray record(kSize, '\0');
        record[0] = static_cast<char>(name.size());
        record.replace(1, name.size(), name);
        record[25] = static_cast<char>(name.size());
        record.replace(26, name.size(), name.toUpper());
        record[52] = static_cast<char>(i & 0xFF);
        record[53] = static_cast<char>((i >> 8) & 0xFF);
        record[54] = static_cast<char>((i >> 16) & 0xFF);
        file += record;
    }
    zavtest::writeFile(QDir(dataDir).filePath(QStringLiteral("Zav.eve")), file);
    createForm();
    auto* combo = form->findChild<QComboBox*>(QStringLiteral("ComboTS1102"));
    ASSERT_EQ(combo->count(), kCount);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("TYPE 000000"));
    for (int i = 1; i < kCount; ++i)
        ASSERT_LE(QString::compare(combo->itemText(i - 1), combo->itemText(i), Qt::CaseInsensitive),
                  0)
            << i;
    form->findChild<QAction*>(QStringLiteral("M_Dutch1"))->trigger();
    ASSERT_EQ(combo->count(), kCount);
    // Equal names keep their order in the file.
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Type 000000"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("type 000000"));
}

// Names that differ only in letter case keep their order in the file, also
// where more than two do and the list is long enough that an unstable sort
// would reorder them; the order is neither case-sensitive ascending nor
// descending, so no tie-break on the letters gives it either.
TEST_F(AppTest, EventTypesEqualButForLetterCaseKeepTheirFileOrder) {
    const char* const variants[] = {"nAme", "NAME", "name", "Name", "naME"};
    constexpr int kGroups = 40;
    constexpr auto kSize = static_cast<qsizetype>(kEventTypeRecordSize);
    QByteArray file;
    for (const char* variant : variants) {
        for (int i = 0; i < kGroups; ++i) {
            const int group = (i * 17) % kGroups; // a scrambled order
            const QByteArray name =
                QByteArray(variant) + ' ' + QByteArray::number(group).rightJustified(2, '0');
            QByteArray record(kSize, '\0');
            for (const int at : {0, 25}) { // Dutch and English name
                record[at] = static_cast<char>(name.size());
                record.replace(at + 1, name.size(), name);
            }
            file += record;
        }
    }
    zavtest::writeFile(QDir(dataDir).filePath(QStringLiteral("Zav.eve")), file);
    createForm();

    QStringList expected;
    for (int group = 0; group < kGroups; ++group)
        for (const char* variant : variants)
            expected << QString::fromLatin1(variant) + QLatin1Char(' ') +
                            QString::number(group).rightJustified(2, QLatin1Char('0'));
    auto* combo = form->findChild<QComboBox*>(QStringLiteral("ComboTS1102"));
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i)
        shown << combo->itemText(i);
    EXPECT_EQ(shown, expected);
}

// A full disk at a language switch: the switch is reported, not lost
// without a word, and the old store stays whole.
TEST_F(AppTest, ALanguageSwitchOnAFullDiskIsReported) {
    createForm();
    apptest::FakeLibraries libraries; // their lines would meet the full disk too
    SetComputationLibraries(&libraries);
    const QString ini = QString::fromStdString(Registry_FileName("Zav"));
    const QByteArray old = zavtest::readAll(ini);
    {
        zavtest::FileSizeLimit full(8);
        form->findChild<QAction*>(QStringLiteral("M_Dutch1"))->trigger();
    }
    const auto messages = zavtest::takeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, ErrorMessage(101, ini));
    EXPECT_EQ(zavtest::readAll(ini), old);
    SetComputationLibraries(nullptr);
}

struct MissingFileCase {
    const char* name;
    std::vector<const char*> removed;
    const char* reported; // the one fatal report shown
};

class MissingRequiredFile : public AppTest, public testing::WithParamInterface<MissingFileCase> {};

TEST_P(MissingRequiredFile, EndsStartUpWithOneFatalReport) {
    for (const char* file : GetParam().removed)
        removeDataFile(file);
    EXPECT_THROW(createForm(), zavtest::FatalExit);
    EXPECT_EQ(Form1, nullptr);
    const auto messages = zavtest::takeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              fatalMessageFor(QDir(dataDir).filePath(QString::fromLatin1(GetParam().reported))));
    EXPECT_EQ(messages[0].type, TMsgDlgType::mtError);
}

INSTANTIATE_TEST_SUITE_P(DataFiles, MissingRequiredFile,
                         testing::Values(MissingFileCase{"Weights", {"Zav.wgh"}, "Zav.wgh"},
                                         MissingFileCase{"KnowledgeBase", {"Zav.knw"}, "Zav.knw"},
                                         // The weights end the program before the knowledge base
                                         // is tested.
                                         MissingFileCase{"Both", {"Zav.wgh", "Zav.knw"}, "Zav.wgh"},
                                         MissingFileCase{"AllButEventTypes",
                                                         {"Zav.wgh", "Zav.knw", "Zav.knd"},
                                                         "Zav.wgh"}),
                         [](const testing::TestParamInfo<MissingFileCase>& info) {
                             return info.param.name;
                         });

TEST_F(AppTest, FatalReportStillRunsTheLeavingSteps) {
    removeDataFile("Zav.knw");
    SetFatalExitHook([] {
        RunLeavingStepsAfterFatalReport();
        throw zavtest::FatalExit{};
    });
    zavtest::storeSettings(true, workDir); // Dutch from the settings
    EXPECT_THROW(createForm(), zavtest::FatalExit);
    ASSERT_EQ(zavtest::takeMessages().size(), 1u);
    // The temporary report file made by the check is gone, the settings are
    // written back.
    EXPECT_FALSE(QFileInfo::exists(tempFileIn(workDir)));
    EXPECT_EQ(apptest::storedPath(), workDir);
    EXPECT_TRUE(apptest::storedLanguage());
}

TEST_F(AppTest, StatusLineRemembersTheTextShownBefore) {
    createForm();
    TForm1& f = *form;
    f.ShowStatus(QStringLiteral("first"), true);
    f.ShowStatus(QStringLiteral("second"), true);
    EXPECT_EQ(f.statusText(), QStringLiteral("second"));
    f.ShowStatus(QStringLiteral("ignored"), false);
    EXPECT_EQ(f.statusText(), QStringLiteral("first"));
    EXPECT_EQ(SavedStatus, QStringLiteral("first"));
    // A long text is cut to 255 characters.
    f.ShowStatus(QString(300, QLatin1Char('x')), true);
    EXPECT_EQ(f.statusText().size(), 255);
}

TEST_F(AppTest, ResultButtonsAndDataCommand) {
    createForm();
    TForm1& f = *form;
    f.EnableResultButtons();
    EXPECT_TRUE(speedButton(f, "SpeedB06")->isEnabled());
    EXPECT_TRUE(speedButton(f, "SpeedB07")->isEnabled());
    EXPECT_TRUE(speedButton(f, "SpeedB08")->isEnabled());
    f.HidePanels();
    f.Panel2->show();

    // The data command names the current parameter file in the caption.
    f.SaveDialog1->FileName = QStringLiteral("/data/event.mss");
    f.findChild<QAction*>(QStringLiteral("M_Data1"))->trigger();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("ZAV - Valdora (/data/event.mss)"));
    EXPECT_FALSE(resultButtonsEnabled(f));
    EXPECT_TRUE(f.Panel1->isVisibleTo(&f));
    EXPECT_FALSE(f.Panel2->isVisibleTo(&f));
}

TEST_F(AppTest, AboutPanelHidesOnClicksAndPageChanges) {
    createForm();
    TForm1& f = *form;
    f.show();
    const auto showAbout = [&f] {
        f.findChild<QAction*>(QStringLiteral("M_About1"))->trigger();
        ASSERT_TRUE(f.Panel0->isVisible());
    };

    showAbout();
    QTest::mouseClick(f.Panel0, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(f.Panel0->isVisible());

    // Clicking into the event name, the event type or the number of police
    // visible hides it too.
    f.PageControl1->setCurrentIndex(0);
    for (const char* input : {"EditTS1101", "ComboTS1102", "EditTS1221"}) {
        if (QString::fromLatin1(input) == QStringLiteral("EditTS1221"))
            f.PageControl1->setCurrentIndex(1);
        showAbout();
        QWidget* w = f.findChild<QWidget*>(QString::fromLatin1(input));
        if (auto* combo = qobject_cast<QComboBox*>(w))
            w = combo->lineEdit();
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_FALSE(f.Panel0->isVisible()) << input;
    }

    // A page change in any of the three page controls.
    for (TPageControl* pc : {f.PageControl1, f.PageControl2, f.PageControl3}) {
        showAbout();
        pc->setCurrentIndex(pc->currentIndex() == 0 ? 1 : 0);
        EXPECT_FALSE(f.Panel0->isVisible());
    }

    // The evaluation command leaves it shown; the result buttons too.
    showAbout();
    SetEvalDialogRunner([](TForm3&) { return 0; });
    f.findChild<QAction*>(QStringLiteral("M_Eval1"))->trigger();
    QCoreApplication::processEvents(); // the dialog opens after the trigger
    SetEvalDialogRunner(nullptr);
    DestroyForm3();
    EXPECT_TRUE(f.Panel0->isVisible());
}

namespace {

// Counts the Escape key presses that reach the object it watches.
class EscapeCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// Escape hides the about panel, wherever the focus is in the window. With
// the panel hidden the key goes on to the control with the focus.
TEST_F(AppTest, EscapeHidesTheAboutPanel) {
    createForm();
    TForm1& f = *form;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    auto* name = f.findChild<QLineEdit*>(QStringLiteral("EditTS1101"));
    auto* type = f.findChild<QComboBox*>(QStringLiteral("ComboTS1102"));
    for (QWidget* focus : {static_cast<QWidget*>(name), static_cast<QWidget*>(type)}) {
        f.findChild<QAction*>(QStringLiteral("M_About1"))->trigger();
        ASSERT_TRUE(f.Panel0->isVisible());
        focus->setFocus();
        QTest::keyClick(f.windowHandle(), Qt::Key_Escape);
        EXPECT_FALSE(f.Panel0->isVisible()) << focus->objectName().toStdString();
    }

    EscapeCounter counter;
    name->installEventFilter(&counter);
    name->setFocus();
    QTest::keyClick(f.windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(counter.count, 1);
    // Shown again, the panel takes the key.
    f.findChild<QAction*>(QStringLiteral("M_About1"))->trigger();
    QTest::keyClick(f.windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(counter.count, 1);
    EXPECT_FALSE(f.Panel0->isVisible());
}

TEST_F(AppTest, LanguageSwitchWritesSettingsAndSetsTexts) {
    createForm();
    TForm1& f = *form;
    f.findChild<QAction*>(QStringLiteral("M_About1"))->trigger();
    f.findChild<QAction*>(QStringLiteral("M_Dutch1"))->trigger();
    EXPECT_TRUE(Settings.DutchLanguage);
    EXPECT_TRUE(apptest::storedLanguage());
    EXPECT_EQ(apptest::storedPath(), workDir);
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("LabTS1101"))->text(),
              QStringLiteral("Naam evenement"));
    EXPECT_EQ(f.findChild<QMenu*>(QStringLiteral("M_File1"))->title(), QStringLiteral("bestand"));
    EXPECT_FALSE(f.Panel0->isVisibleTo(&f));
    EXPECT_TRUE(f.Panel1->isVisibleTo(&f));
    EXPECT_EQ(f.PageControl1->currentIndex(), 0);

    // The tool button does the same; choosing the language in force still
    // writes the settings and sets every text again.
    zavtest::storeSettings(false, QStringLiteral("/elsewhere"));
    f.findChild<QLabel*>(QStringLiteral("LabTS1101"))->setText(QStringLiteral("changed"));
    QTest::mouseClick(speedButton(f, "SpeedB12"), Qt::LeftButton);
    EXPECT_TRUE(apptest::storedLanguage());
    EXPECT_EQ(apptest::storedPath(), workDir);
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("LabTS1101"))->text(),
              QStringLiteral("Naam evenement"));

    QTest::mouseClick(speedButton(f, "SpeedB13"), Qt::LeftButton);
    EXPECT_FALSE(Settings.DutchLanguage);
    EXPECT_FALSE(apptest::storedLanguage());
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("LabTS1101"))->text(),
              QStringLiteral("Name event"));
}

// Qt's own dialogs and menus speak the program's language from the start
// and follow each switch; English leaves Qt's texts as they are.
TEST_F(AppTest, QtDialogsAndMenusFollowTheLanguage) {
    createForm();
    expectQtTextsIn(*form, false, "started in English");
    form->findChild<QAction*>(QStringLiteral("M_Dutch1"))->trigger();
    expectQtTextsIn(*form, true, "switched to Dutch");
    form->findChild<QAction*>(QStringLiteral("M_Dutch1"))->trigger();
    expectQtTextsIn(*form, true, "Dutch chosen again");
    form->findChild<QAction*>(QStringLiteral("M_English1"))->trigger();
    expectQtTextsIn(*form, false, "switched to English");

    form.reset();
    zavtest::storeSettings(true, workDir);
    createForm();
    expectQtTextsIn(*form, true, "started in Dutch");
}

// Without Qt's Dutch catalogue the program goes on with Qt's English texts
// and says nothing about it (a message would fail the test).
TEST_F(AppTest, WithoutQtsCatalogueQtTextsStayEnglish) {
    createForm();
    const QString empty = QDir(dataDir).filePath(QStringLiteral("no-translations"));
    ASSERT_TRUE(QDir().mkpath(empty));
    UseQtTranslations(true, empty);
    expectQtTextsIn(*form, false, "no catalogue");
    UseQtTranslations(true);
    expectQtTextsIn(*form, true, "the installed catalogue");
    UseQtTranslations(true, empty);
    expectQtTextsIn(*form, false, "the catalogue gone again");
}

TEST_F(AppTest, StartsInTheStoredLanguage) {
    zavtest::storeSettings(true, workDir);
    createForm();
    EXPECT_TRUE(Settings.DutchLanguage);
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("LabTS1101"))->text(),
              QStringLiteral("Naam evenement"));
    EXPECT_EQ(form->SaveDialog2->Title, QStringLiteral("Bewaar uitkomsten in tekstbestand"));
    EXPECT_EQ(form->OpenDialog1->InitialDir, Settings.ExeDir);
}

TEST_F(AppTest, LeavingThroughTheMenuDeletesTheFileAndWritesSettings) {
    createForm();
    TForm1& f = *form;
    f.show();
    const QString temp = TempFile;
    ASSERT_TRUE(QFileInfo::exists(temp));
    zavtest::storeSettings(true, QStringLiteral("/elsewhere"));

    f.findChild<QAction*>(QStringLiteral("M_Exit1"))->trigger();
    EXPECT_FALSE(QFileInfo::exists(temp));
    EXPECT_EQ(apptest::storedPath(), workDir);
    EXPECT_FALSE(apptest::storedLanguage());
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.statusText(), QStringLiteral("exit the program"));

    // Destroying the window runs the steps again: nothing left to delete,
    // the settings written once more.
    zavtest::storeSettings(true, QStringLiteral("/elsewhere"));
    form.reset();
    EXPECT_EQ(apptest::storedPath(), workDir);
    EXPECT_EQ(Form1, nullptr);
}

TEST_F(AppTest, ClosingTheWindowLeavesAtDestruction) {
    createForm();
    const QString temp = TempFile;
    form->show();
    form->close();
    EXPECT_TRUE(QFileInfo::exists(temp));
    form.reset();
    EXPECT_FALSE(QFileInfo::exists(temp));
    EXPECT_EQ(apptest::storedPath(), workDir);
}

TEST_F(AppTest, LeavingDoesNotFollowALinkInPlaceOfTheTemporaryFile) {
    createForm();
    const QString target = QDir(dataDir).filePath(QStringLiteral("kept.txt"));
    zavtest::writeFile(target, "keep me");
    ASSERT_TRUE(QFile::remove(TempFile));
    ASSERT_TRUE(QFile::link(target, TempFile));
    form.reset();
    EXPECT_FALSE(QFileInfo(TempFile).isSymLink());
    EXPECT_EQ(zavtest::readAll(target), QByteArray("keep me"));
}

TEST_F(AppTest, HandlerExceptionsAreShownNotPassedOn) {
    TForm1::RunHandler([] { throw std::runtime_error("Cannot create /x"); });
    const auto messages = zavtest::takeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Cannot create /x"));
    EXPECT_EQ(messages[0].type, TMsgDlgType::mtError);
}

TEST_F(AppTest, MenuAndToolBarShareTheirCommands) {
    createForm();
    TForm1& f = *form;
    // Every menu item of the tree, with its place.
    const std::pair<const char*, const char*> items[] = {
        {"M_New1", "M_File1"},    {"M_Open1", "M_File1"},   {"M_Save1", "M_File1"},
        {"M_SaveAs1", "M_File1"}, {"M_Help1", "M_Misce1"},  {"M_About1", "M_Misce1"},
        {"M_Dutch1", "M_Lang1"},  {"M_English1", "M_Lang1"}};
    for (const auto& [item, menu] : items) {
        auto* m = f.findChild<QMenu*>(QString::fromLatin1(menu));
        ASSERT_NE(m, nullptr) << menu;
        EXPECT_TRUE(m->actions().contains(f.findChild<QAction*>(QString::fromLatin1(item))))
            << item;
    }
    QStringList bar;
    for (QAction* a : f.menuBar()->actions())
        bar << (a->menu() != nullptr ? a->menu()->objectName() : a->objectName());
    EXPECT_EQ(bar, (QStringList{QStringLiteral("M_File1"), QStringLiteral("M_Data1"),
                                QStringLiteral("M_Eval1"), QStringLiteral("M_Misce1"),
                                QStringLiteral("M_Exit1")}));

    // The tool button of the about item runs the same command.
    QTest::mouseClick(speedButton(f, "SpeedB10"), Qt::LeftButton);
    EXPECT_TRUE(f.Panel0->isVisibleTo(&f));
    QTest::mouseClick(speedButton(f, "SpeedB05"), Qt::LeftButton);
    EXPECT_FALSE(f.Panel0->isVisibleTo(&f));
    // Hints copy the menu captions.
    EXPECT_EQ(speedButton(f, "SpeedB01")->toolTip(), QStringLiteral("new"));
    EXPECT_EQ(speedButton(f, "SpeedB06")->toolTip(), QStringLiteral("save results"));
}
