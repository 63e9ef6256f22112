// The help: the help file's topics, the help-context numbers of the main
// window and the evaluation dialog, F1, the help menu item, a missing help
// file, and closing the help on leaving and with the main window.
#include "app_fixture.h"
#include "qstring_print.h"

#include "FileDialog.h"
#include "Help.h"
#include "InputPage.h"
#include "Zav_03.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include <sys/stat.h>

using apptest::AppTest;

namespace {

// The help file as the build made it.
QString builtHelpFile() {
    return QDir(qEnvironmentVariable("ZAV_RUNTIME_DIR")).filePath(QStringLiteral("Zav.hlp"));
}

THelpFile loadBuiltHelpFile() {
    QFile file(builtHelpFile());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << builtHelpFile().toStdString();
    return THelpFile::parse(QString::fromUtf8(file.readAll()));
}

} // namespace

class HelpTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(QFile::copy(builtHelpFile(), QDir(dataDir).filePath(QStringLiteral("Zav.hlp"))))
            << "help file not built: " << builtHelpFile().toStdString();
        createForm();
    }
    void TearDown() override {
        HelpCommandQuit();
        DestroyForm3();
        AppTest::TearDown();
    }

    QWidget* control(const char* name) const {
        return form->findChild<QWidget*>(QString::fromLatin1(name));
    }
    // The topic the help window shows, or "" when it is closed.
    QString shownTopic() const {
        THelpWindow* w = OpenHelpWindow();
        return w == nullptr ? QString() : w->topic().name;
    }
    void pressF1(QWidget* w) { QTest::keyClick(w, Qt::Key_F1); }
};

TEST_F(HelpTest, ControlsCarryTheirNumbers) {
    struct Case {
        const char* control;
        std::int32_t number;
    };
    const Case cases[] = {
        {"M_File1", 100},
        {"M_New1", 110},
        {"M_Exit1", 500},
        {"M_English1", 422},
        {"BitBtn1", 700},
        {"PageControl2", 720},
        {"TabSheet33", 733},
        {"MemoTS33", 733},
        {"Chart1", 731},
        {"StrGTS32", 732},
        {"TabSheet11", 1000},
        {"LabTS1212", 2105},
        {"ComboTS1212", 2105},
        {"LabTS1211", 2100},
        {"ComboTS1302P", 3010},
        {"ComboTS1302O", 3020},
        {"LabTS1314", 3230},
        {"LabTS1313", 3230},
        {"SpinEditTS1506", 5040},
        {"ScrollBarTS1604", 6020},
        // Headings, the labels of page 13 that serve two inputs, the input
        // page control and the panels have none.
        {"LabTS1302", 0},
        {"LabTS13P", 0},
        {"LabTS1200", 0},
        {"PageControl1", 0},
        {"Panel1", 0},
        {"ToolBar1", 0},
    };
    for (const Case& c : cases) {
        QObject* object = form->findChild<QObject*>(QString::fromLatin1(c.control));
        ASSERT_NE(object, nullptr) << c.control;
        EXPECT_EQ(HelpContextOf(object), c.number) << c.control;
    }
    EXPECT_EQ(form->OpenDialog1->HelpContext, 121);
    EXPECT_EQ(form->SaveDialog1->HelpContext, 131);
    EXPECT_EQ(form->SaveDialog2->HelpContext, 611);
}

TEST_F(HelpTest, HelpRequestsLeadToTheNearestNumber) {
    // The event-type list's own edit has no number: its list's number counts.
    auto* combo = static_cast<QComboBox*>(control("ComboTS1102"));
    ASSERT_NE(combo->lineEdit(), nullptr);
    EXPECT_EQ(EffectiveHelpContext(combo->lineEdit()), 1020);
    // A heading takes its page's number.
    EXPECT_EQ(EffectiveHelpContext(control("LabTS1200")), 2000);
    // Nothing up to the window: the request is dropped.
    EXPECT_EQ(EffectiveHelpContext(form->StatusBar1), 0);
}

TEST_F(HelpTest, F1ShowsTheTopicOfTheFocusedControl) {
    form->show();
    struct Case {
        const char* page;
        const char* control;
        const char* topic;
    };
    const Case cases[] = {
        {"TabSheet12", "ComboTS1212", "ComboTS1212"},
        {"TabSheet12", "ComboTS1211", "ComboTS1211"},
        {"TabSheet13", "ComboTS1302O", "ComboTS1302O"},
        {"TabSheet13", "ComboTS1302P", "ComboTS1302P"},
    };
    for (const Case& c : cases) {
        form->PageControl1->setCurrentWidget(control(c.page));
        pressF1(control(c.control));
        EXPECT_EQ(shownTopic(), QString::fromLatin1(c.topic)) << c.control;
    }
    EXPECT_EQ(OpenHelpWindow()->topic().number, 3010);
    EXPECT_EQ(OpenHelpWindow()->topic().english.title,
              QStringLiteral("Problems expected by the audience and the media"));
    EXPECT_TRUE(OpenHelpWindow()->Text->toPlainText().contains(QStringLiteral("expect")));

    // The result memo leads to its page.
    form->PageControl3->setCurrentWidget(control("TabSheet33"));
    pressF1(control("MemoTS33"));
    EXPECT_EQ(OpenHelpWindow()->topic().number, 733);

    // The key as the window system delivers it: to the window, which hands
    // it on to the control with the focus.
    HelpCommandQuit();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->PageControl1->setCurrentWidget(control("TabSheet12"));
    control("ComboTS1211")->setFocus();
    QTest::keyClick(form->windowHandle(), Qt::Key_F1);
    EXPECT_EQ(shownTopic(), QStringLiteral("ComboTS1211"));
}

TEST_F(HelpTest, F1InAnOpenListShowsTheTopicOfItsListInput) {
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    struct Case {
        const char* page;
        const char* control;
        std::int32_t number;
    };
    // The event type list's pop-up and those of two lists on one page.
    for (const Case& c :
         {Case{"TabSheet11", "ComboTS1102", 1020}, Case{"TabSheet12", "ComboTS1212", 2105},
          Case{"TabSheet13", "ComboTS1302O", 3020}}) {
        HelpCommandQuit();
        form->PageControl1->setCurrentWidget(control(c.page));
        auto* list = static_cast<QComboBox*>(control(c.control));
        list->setFocus();
        list->showPopup();
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr) << c.control;
        // The key goes where the window system sends it: to the open pop-up.
        QTest::keyClick(form->windowHandle(), Qt::Key_F1);
        EXPECT_EQ(shownTopic(), QString::fromLatin1(c.control));
        ASSERT_NE(OpenHelpWindow(), nullptr);
        EXPECT_EQ(OpenHelpWindow()->topic().number, c.number);
        // The pop-up closed, so the help window is not hidden under it.
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << c.control;
        EXPECT_FALSE(popup->isVisible()) << c.control;
    }
}

TEST_F(HelpTest, F1InAnOpenMenuShowsTheHighlightedItem) {
    auto* file = form->findChild<QMenu*>(QStringLiteral("M_File1"));
    auto* open = form->findChild<QAction*>(QStringLiteral("M_Open1"));
    file->setActiveAction(open);
    HelpForObject(file);
    EXPECT_EQ(shownTopic(), QStringLiteral("M_Open1"));
}

TEST_F(HelpTest, HelpMenuItemHidesAboutPanelAndShowsContents) {
    form->M_About1Click();
    form->findChild<QAction*>(QStringLiteral("M_Help1"))->trigger();
    EXPECT_FALSE(form->Panel0->isVisibleTo(form.get()));
    EXPECT_EQ(shownTopic(), QStringLiteral("Scribble10"));

    // Leaving closes the help; a second quit is harmless.
    form->M_Exit1Click();
    EXPECT_EQ(OpenHelpWindow(), nullptr);
    HelpCommandQuit();
}

TEST_F(HelpTest, ClosingTheWindowEndsTheProgramWithTheHelpOpen) {
    form->show();
    HelpContext(700);
    ASSERT_NE(OpenHelpWindow(), nullptr);
    ASSERT_TRUE(OpenHelpWindow()->isVisible());
    const QString tempFile = TempFile;
    ASSERT_TRUE(QFile::exists(tempFile));

    // The window closed as the window system closes it, inside the message
    // loop; the loop has to end by itself. Should it not, the guard ends
    // it with 1 after a while.
    QTimer::singleShot(0, form.get(), [this] { form->close(); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(20000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(OpenHelpWindow(), nullptr);

    // The program then destroys the window, which runs the leaving steps.
    zavtest::storeSettings(true, QStringLiteral("/elsewhere"));
    form.reset();
    EXPECT_FALSE(QFile::exists(tempFile));
    EXPECT_FALSE(apptest::storedLanguage());
    EXPECT_EQ(apptest::storedPath(), workDir);
}

TEST_F(HelpTest, MissingHelpFileIsReportedAndChangesNothing) {
    ASSERT_TRUE(QFile::remove(QDir(dataDir).filePath(QStringLiteral("Zav.hlp"))));
    const QString expected = QStringLiteral("Cannot open the help file Zav.hlp.");

    form->M_About1Click();
    form->findChild<QAction*>(QStringLiteral("M_Help1"))->trigger();
    EXPECT_FALSE(form->Panel0->isVisibleTo(form.get()));

    form->show();
    pressF1(control("ComboTS1212"));

    const auto messages = zavtest::takeMessages();
    ASSERT_EQ(messages.size(), 2u);
    for (const auto& m : messages) {
        EXPECT_EQ(m.text, expected);
        EXPECT_EQ(m.type, TMsgDlgType::mtError);
    }
    EXPECT_EQ(OpenHelpWindow(), nullptr);
    EXPECT_TRUE(form->Panel1->isVisibleTo(form.get()));
}

TEST_F(HelpTest, AFifoOrAFolderInPlaceOfTheHelpFileIsReported) {
    const QString path = QDir(dataDir).filePath(QStringLiteral("Zav.hlp"));
    for (const bool fifo : {true, false}) {
        ASSERT_TRUE(QFile::remove(path) || QDir(dataDir).rmdir(QStringLiteral("Zav.hlp")));
        if (fifo)
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            ASSERT_TRUE(QDir(dataDir).mkdir(QStringLiteral("Zav.hlp")));
        // Reading a FIFO would wait for a writer that never comes.
        {
            zavtest::HangGuard guard(fifo ? "help request with a FIFO as the help file"
                                          : "help request with a folder as the help file");
            EXPECT_THROW(HelpContext(700), EHelpError) << fifo;
        }
        EXPECT_EQ(OpenHelpWindow(), nullptr);
    }
}

// Something else where the help file is expected: the request neither
// waits nor reads without end; it fails like a missing help file (a link
// to a regular file is read as that file, which has no such topic).
TEST_F(HelpTest, SomethingElseInPlaceOfTheHelpFile) {
    const QString help = QDir(dataDir).filePath(QStringLiteral("Zav.hlp"));
    for (const zavtest::Fault fault : zavtest::kFaults) {
        const zavtest::FaultState state = zavtest::replaceWithFault(fault, help);
        {
            zavtest::HangGuard guard(zavtest::faultName(fault));
            form->findChild<QAction*>(QStringLiteral("M_Help1"))->trigger();
        }
        const auto messages = zavtest::takeMessages();
        ASSERT_EQ(messages.size(), 1u) << zavtest::faultName(fault);
        if (fault != zavtest::Fault::PlantedLink) {
            EXPECT_EQ(messages[0].text, QStringLiteral("Cannot open the help file Zav.hlp."));
        }
        EXPECT_EQ(OpenHelpWindow(), nullptr);
        EXPECT_TRUE(zavtest::faultUntouched(fault, state));
    }
}

TEST_F(HelpTest, UnknownTopicsAreErrors) {
    EXPECT_THROW(HelpContext(4242), EHelpError);
    EXPECT_THROW(HelpJump(QStringLiteral("NoSuchTopic")), EHelpError);
    EXPECT_EQ(OpenHelpWindow(), nullptr);
    // A failed request leaves a shown topic in place.
    HelpContext(700);
    EXPECT_THROW(HelpContext(4242), EHelpError);
    EXPECT_EQ(shownTopic(), QStringLiteral("BitBtn1"));
}

TEST_F(HelpTest, HelpFileNameIsTheSameInBothLanguages) {
    EXPECT_EQ(ApplicationHelpFile(), QStringLiteral("Zav.hlp"));
    form->M_Dutch1Click();
    EXPECT_EQ(ApplicationHelpFile(), QStringLiteral("Zav.hlp"));
    // The numbers do not depend on the language.
    EXPECT_EQ(HelpContextOf(control("ComboTS1212")), 2105);
    zavtest::takeMessages();
}

TEST_F(HelpTest, TheHelpWindowShowsTheProgramsLanguage) {
    form->show();
    form->M_Dutch1Click();
    form->PageControl1->setCurrentWidget(control("TabSheet13"));
    pressF1(control("ComboTS1302P"));
    ASSERT_NE(OpenHelpWindow(), nullptr);
    const QString dutch = OpenHelpWindow()->Text->toPlainText();
    EXPECT_TRUE(dutch.startsWith(QStringLiteral("Problemen verwacht door publiek en media")))
        << dutch.toStdString();
    EXPECT_TRUE(dutch.contains(QStringLiteral("Hoeveel problemen publiek en media")));

    // An open help window follows a switch of the language.
    form->M_English1Click();
    const QString english = OpenHelpWindow()->Text->toPlainText();
    EXPECT_TRUE(
        english.startsWith(QStringLiteral("Problems expected by the audience and the media")))
        << english.toStdString();
    EXPECT_EQ(shownTopic(), QStringLiteral("ComboTS1302P"));

    // The contents from the help menu item, in Dutch.
    form->M_Dutch1Click();
    form->findChild<QAction*>(QStringLiteral("M_Help1"))->trigger();
    EXPECT_TRUE(OpenHelpWindow()->Text->toPlainText().startsWith(
        QStringLiteral("Zav: risico op ongeregeldheden bij een evenement")));
    zavtest::takeMessages();
}

TEST_F(HelpTest, EveryTopicHasADutchAndAnEnglishText) {
    const THelpFile file = loadBuiltHelpFile();
    ASSERT_FALSE(file.topics().empty());
    for (const THelpTopic& t : file.topics()) {
        const std::string name = t.name.toStdString();
        EXPECT_FALSE(t.dutch.title.isEmpty()) << name;
        EXPECT_FALSE(t.dutch.text.isEmpty()) << name;
        EXPECT_FALSE(t.english.title.isEmpty()) << name;
        EXPECT_FALSE(t.english.text.isEmpty()) << name;
        // Two texts of their own, not one shown in both languages.
        EXPECT_NE(t.dutch.text, t.english.text) << name;
    }
}

TEST_F(HelpTest, EveryNumberHasATopicInTheHelpFile) {
    const THelpFile file = loadBuiltHelpFile();
    ASSERT_NE(file.byName(QStringLiteral("Scribble10")), nullptr);

    // Every control of the main window's table exists and every number it
    // carries has a topic.
    for (const HelpContextRow& row : MainWindowHelpContexts()) {
        QObject* object = form->findChild<QObject*>(QString::fromLatin1(row.control));
        EXPECT_NE(object, nullptr) << row.control;
        EXPECT_NE(file.byNumber(row.number), nullptr) << row.control << " " << row.number;
    }
    TForm3& dialog = CreateForm3();
    EXPECT_EQ(HelpContextOf(&dialog), 870);
    EXPECT_NE(file.byNumber(870), nullptr);
    for (const HelpContextRow& row : EvaluationDialogHelpContexts()) {
        QObject* object = dialog.findChild<QObject*>(QString::fromLatin1(row.control));
        ASSERT_NE(object, nullptr) << row.control;
        EXPECT_EQ(HelpContextOf(object), row.number) << row.control;
        EXPECT_NE(file.byNumber(row.number), nullptr) << row.control << " " << row.number;
    }
}

namespace {

// The titles the help window's topic list shows.
QStringList listedTitles(const THelpWindow& w) {
    QStringList titles;
    for (int row = 0; row < w.Topics->count(); ++row)
        titles << w.Topics->item(row)->text();
    return titles;
}

QStringList topicTitles(const THelpFile& file, bool dutch) {
    QStringList titles;
    for (const THelpTopic& t : file.topics())
        titles << t.in(dutch).title;
    return titles;
}

void clickListed(THelpWindow& w, const QString& title) {
    const QList<QListWidgetItem*> found = w.Topics->findItems(title, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << title.toStdString();
    w.Topics->scrollToItem(found.front());
    QTest::mouseClick(w.Topics->viewport(), Qt::LeftButton, {},
                      w.Topics->visualItemRect(found.front()).center());
}

} // namespace

// Beside the text the help window lists every topic of the help file in the
// program's language, the topic shown marked; a click on one shows it.
TEST_F(HelpTest, TheTopicListHoldsEveryTopicInTheProgramsLanguage) {
    const THelpFile file = loadBuiltHelpFile();
    HelpContext(700);
    THelpWindow* w = OpenHelpWindow();
    ASSERT_NE(w, nullptr);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(listedTitles(*w), topicTitles(file, false));
    EXPECT_EQ(w->Topics->currentItem()->text(), QStringLiteral("Compute probabilities"));

    clickListed(*w, QStringLiteral("Location 2"));
    EXPECT_EQ(shownTopic(), QStringLiteral("ComboTS1215"));
    EXPECT_TRUE(w->Text->toPlainText().startsWith(QStringLiteral("Location 2")));
    EXPECT_EQ(w->Topics->currentItem()->text(), QStringLiteral("Location 2"));

    // The list follows a switch of the language; the topic stays.
    form->M_Dutch1Click();
    ASSERT_EQ(OpenHelpWindow(), w);
    EXPECT_EQ(listedTitles(*w), topicTitles(file, true));
    EXPECT_EQ(w->Topics->currentItem()->text(), QStringLiteral("Locatie - 2"));
    EXPECT_TRUE(w->Text->toPlainText().startsWith(QStringLiteral("Locatie - 2")));
    EXPECT_EQ(w->BackButton->text(), QStringLiteral("terug"));
    EXPECT_EQ(w->ForwardButton->text(), QStringLiteral("vooruit"));

    // Enter on the item the arrow keys reached shows it too.
    w->Topics->setFocus();
    QTest::keyClick(w->Topics, Qt::Key_Up);
    QTest::keyClick(w->Topics, Qt::Key_Return);
    EXPECT_EQ(shownTopic(), QStringLiteral("ComboTS1214"));
    zavtest::takeMessages();
}

// Back and forward step through the topics shown, however they were asked
// for (F1, the help menu item, the list); a new topic drops the steps ahead.
TEST_F(HelpTest, BackAndForwardStepThroughTheTopicsShown) {
    form->show();
    HelpContext(700);
    THelpWindow* w = OpenHelpWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->BackButton->isEnabled());
    EXPECT_FALSE(w->ForwardButton->isEnabled());
    EXPECT_EQ(w->BackButton->text(), QStringLiteral("back"));

    form->PageControl1->setCurrentWidget(control("TabSheet12"));
    pressF1(control("ComboTS1212"));
    form->findChild<QAction*>(QStringLiteral("M_Help1"))->trigger();
    // The topic shown already adds no step.
    form->findChild<QAction*>(QStringLiteral("M_Help1"))->trigger();
    ASSERT_EQ(OpenHelpWindow(), w);
    clickListed(*w, QStringLiteral("Page 2: grid"));
    EXPECT_EQ(shownTopic(), QStringLiteral("TabSheet32"));
    EXPECT_TRUE(w->BackButton->isEnabled());
    EXPECT_FALSE(w->ForwardButton->isEnabled());

    struct Step {
        QToolButton* button;
        const char* topic;
        bool back;
        bool forward;
    };
    const Step steps[] = {
        {w->BackButton, "Scribble10", true, true},     {w->BackButton, "ComboTS1212", true, true},
        {w->BackButton, "BitBtn1", false, true},       {w->BackButton, "BitBtn1", false, true},
        {w->ForwardButton, "ComboTS1212", true, true},
    };
    for (const Step& s : steps) {
        s.button->click();
        EXPECT_EQ(shownTopic(), QString::fromLatin1(s.topic));
        EXPECT_EQ(w->BackButton->isEnabled(), s.back) << s.topic;
        EXPECT_EQ(w->ForwardButton->isEnabled(), s.forward) << s.topic;
        EXPECT_EQ(w->Topics->currentItem()->text(), w->topic().english.title) << s.topic;
    }
    EXPECT_TRUE(
        w->Text->toPlainText().startsWith(QStringLiteral("Activities that raise the risk")));

    // A new topic after stepping back: the steps ahead are gone.
    HelpContext(733);
    EXPECT_FALSE(w->ForwardButton->isEnabled());
    w->BackButton->click();
    EXPECT_EQ(shownTopic(), QStringLiteral("ComboTS1212"));
    w->ForwardButton->click();
    EXPECT_EQ(shownTopic(), QStringLiteral("TabSheet33"));
    EXPECT_FALSE(w->ForwardButton->isEnabled());

    // The keys of a browser: Alt+Left and Alt+Right (a button pressed by
    // its key clicks a moment later).
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w->windowHandle(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return shownTopic() == QStringLiteral("ComboTS1212"); }))
        << shownTopic().toStdString();
    QTest::keyClick(w->windowHandle(), Qt::Key_Right, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return shownTopic() == QStringLiteral("TabSheet33"); }))
        << shownTopic().toStdString();
}

namespace {

// The list marks the topic shown: its current row, the only one selected,
// in view, is the title the text starts with.
void expectMarksTheTopicShown(THelpWindow& w, const char* step) {
    QCoreApplication::processEvents();
    const QString title = w.topic().in(Settings.DutchLanguage).title;
    EXPECT_TRUE(w.Text->toPlainText().startsWith(title)) << step;
    QListWidgetItem* marked = w.Topics->currentItem();
    ASSERT_NE(marked, nullptr) << step;
    EXPECT_EQ(marked->text(), title) << step;
    EXPECT_EQ(w.Topics->selectedItems(), QList<QListWidgetItem*>{marked}) << step;
    EXPECT_TRUE(w.Topics->viewport()->rect().contains(w.Topics->visualItemRect(marked)))
        << step << ": the marked row is out of view";
}

// A press on one row, dragged to another with the button held, released
// there.
void dragInList(THelpWindow& w, const QString& from, const QString& to) {
    QListWidgetItem* a = w.Topics->findItems(from, Qt::MatchExactly).value(0);
    QListWidgetItem* b = w.Topics->findItems(to, Qt::MatchExactly).value(0);
    ASSERT_TRUE(a != nullptr && b != nullptr);
    QWidget* viewport = w.Topics->viewport();
    const QPoint start = w.Topics->visualItemRect(a).center();
    const QPoint end = w.Topics->visualItemRect(b).center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    QMouseEvent move(QEvent::MouseMove, end, viewport->mapToGlobal(end), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, end);
}

} // namespace

// However the topic shown changes, and whatever moves the list's mark, the
// list marks the topic shown, and the topic shown is the one marked.
TEST_F(HelpTest, TheListAlwaysMarksTheTopicShown) {
    form->show();
    // F1 on a control whose topic lies far down the list.
    form->PageControl1->setCurrentWidget(control("TabSheet16"));
    pressF1(control("ScrollBarTS1604"));
    THelpWindow* w = OpenHelpWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(shownTopic(), QStringLiteral("ScrollBarTS1604"));
    expectMarksTheTopicShown(*w, "F1");

    clickListed(*w, QStringLiteral("Name of the event"));
    EXPECT_EQ(shownTopic(), QStringLiteral("EditTS1101"));
    expectMarksTheTopicShown(*w, "click");

    dragInList(*w, QStringLiteral("Name of the event"), QStringLiteral("Type of event"));
    expectMarksTheTopicShown(*w, "press dragged to another row");

    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->Topics->setFocus();
    QTest::keyClick(w->Topics, Qt::Key_Down);
    expectMarksTheTopicShown(*w, "arrow key");
    QTest::keyClick(w->Topics, Qt::Key_Q);
    EXPECT_EQ(w->Topics->currentItem()->text(), QStringLiteral("Quality of the transport"));
    expectMarksTheTopicShown(*w, "typed letter");

    form->PageControl1->setCurrentWidget(control("TabSheet12"));
    pressF1(control("ComboTS1212"));
    expectMarksTheTopicShown(*w, "F1 with the window open");
    w->BackButton->click();
    expectMarksTheTopicShown(*w, "back");
    w->BackButton->click();
    EXPECT_EQ(shownTopic(), QStringLiteral("SpinEditTS1131"));
    expectMarksTheTopicShown(*w, "back twice");
    w->ForwardButton->click();
    expectMarksTheTopicShown(*w, "forward");

    form->M_Dutch1Click();
    expectMarksTheTopicShown(*w, "language switch");
    zavtest::takeMessages();
}

// Escape closes the help window, wherever its focus is.
TEST_F(HelpTest, EscapeClosesTheHelpWindow) {
    for (const char* focus : {"HelpTopics", "HelpText"}) {
        HelpContext(700);
        THelpWindow* w = OpenHelpWindow();
        ASSERT_NE(w, nullptr);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w)) << focus;
        w->findChild<QWidget*>(QString::fromLatin1(focus))->setFocus();
        QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([] { return OpenHelpWindow() == nullptr; })) << focus;
    }
}

// Wordings readers tripped over, each in the topic and language it was met
// in: the title or text holds the right wording and no longer the wrong one.
TEST(HelpTexts, ReadAsTheirReadersExpect) {
    struct Case {
        std::int32_t number;
        bool dutch;
        const char* right;
        const char* wrong; // nullptr: none to check
    };
    const Case cases[] = {
        {2080, true, "Drugs- en alcoholgebruik", "Drugs en alcohol gebruik"},
        {2105, true, "Risicoverhogende activiteiten", "Risico verhogende"},
        {2110, true, "Locatie - 1", "Lokatie"},
        {2120, true, "Locatie - 2", "Lokatie"},
        {2120, true, "binnen of buiten", nullptr},
        {2120, false, "inside or outside", nullptr},
        {6010, true, "Categorisatiedimensie", "Categorisatie dimensie"},
        {6020, true, "Lotsdimensie", "Lots dimensie"},
        {5030, true, "in hoeverre zij daarin getraind is", "daarin traint"},
        {4020, true, "met het werken volgens draaiboeken", nullptr},
        {4080, true, "met het werken volgens draaiboeken", nullptr},
        {2190, true, "ME-agenten", "agenten van de ME"},
        {840, true, "ME-agenten", "agenten van de ME"},
        {860, true, "GHOR aanwezig", "hor aanwezig"},
        {861, true, "GHOR trad op", "ghor"},
        {862, true, "GHOR trad op", "ghor"},
        {960, true, "OK", "Ok"},
        {960, false, "OK", "Ok"},
        {732, true, "ondergrens", nullptr},
        {732, false, "lower end", nullptr},
        {6000, true, "laatst geopende bestand", nullptr},
        {6000, false, "file opened last", nullptr},
        {820, false, "security staff", "own security that"},
        {940, false, "few or many", "much"},
        {1010, false, "The name of the event; at most", "event, at most"},
    };
    const THelpFile file = loadBuiltHelpFile();
    for (const Case& c : cases) {
        const THelpTopic* topic = file.byNumber(c.number);
        ASSERT_NE(topic, nullptr) << c.number;
        const QString shown =
            topic->in(c.dutch).title + QLatin1Char('\n') + topic->in(c.dutch).text;
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.right))) << c.number << ": " << c.right;
        if (c.wrong != nullptr) {
            EXPECT_FALSE(shown.contains(QString::fromUtf8(c.wrong), Qt::CaseSensitive))
                << c.number << ": " << c.wrong;
        }
    }
}
