// The input pages: new data, gathering into the record, the numeric key
// filter, the organisation cascades and the list of event types.
#include "input_fixture.h"
#include "numeric_input_checks.h"
#include "qstring_print.h"

#include "EventFields.h"
#include "ansi.h"
#include "bytes.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

using apptest::InputTest;

namespace {

using zavtest::s;

// The bytes of an event-type file with one record per (Dutch, English,
// code).
struct TypeRow {
    const char* dutch;
    const char* english;
    std::int32_t code;
};
QByteArray eventTypeFile(std::initializer_list<TypeRow> rows) {
    QByteArray bytes;
    for (const TypeRow& r : rows) {
        unsigned char record[72] = {};
        zav::bytes::putShortString(record + 0, 24, r.dutch);
        zav::bytes::putShortString(record + 25, 24, r.english);
        zav::bytes::putInt32(record + 52, r.code);
        bytes.append(reinterpret_cast<const char*>(record), 72);
    }
    return bytes;
}

QStringList items(const QComboBox& c) {
    QStringList out;
    for (int i = 0; i < c.count(); ++i)
        out << c.itemText(i);
    return out;
}

// Every input, the record field it feeds and what new data puts into it
// (on 6 March 2010), written out from the record's field table rather than
// taken from the program's own.
struct ExpectedInput {
    const char* control;
    int field;
    int newValue;
};
const ExpectedInput kExpectedInputs[] = {
    {"SpinEditTS1131", 1, 6},   {"SpinEditTS1132", 2, 3},    {"SpinEditTS1133", 3, 2010},
    {"SpinEditTS1134", 5, 14},  {"SpinEditTS1135", 6, 2},    {"EditTS1202", 7, 100},
    {"EditTS1203", 8, 100},     {"EditTS1204", 9, 30},       {"ComboTS1205", 10, 0},
    {"EditTS1206", 11, 50},     {"ComboTS1207", 12, 0},      {"ComboTS1208", 13, 0},
    {"ComboTS1209", 14, 0},     {"ComboTS1210", 15, 0},      {"ComboTS1211", 16, 0},
    {"ComboTS1212", 17, 0},     {"ComboTS1214", 18, 0},      {"ComboTS1215", 19, 0},
    {"ComboTS1216", 20, 1},     {"ComboTS1217", 21, 0},      {"ComboTS1218", 22, 1},
    {"SpinEditTS1219", 23, 10}, {"ComboTS1220", 24, 0},      {"EditTS1221", 25, 5},
    {"EditTS1222", 26, 0},      {"EditTS1223", 27, 1},       {"ComboTS1302P", 28, 1},
    {"ComboTS1302O", 29, 1},    {"ComboTS1304P", 30, 2},     {"ComboTS1304O", 31, 2},
    {"ComboTS1305P", 33, 2},    {"ComboTS1305O", 34, 2},     {"ComboTS1306P", 35, 2},
    {"ComboTS1306O", 36, 2},    {"ComboTS1314", 37, 2},      {"ComboTS1316", 38, 2},
    {"ComboTS1403", 39, 2},     {"ComboTS1404", 40, 2},      {"ComboTS1405", 41, 2},
    {"ComboTS1406", 42, 1},     {"ComboTS1408", 43, 2},      {"ComboTS1409", 44, 1},
    {"ComboTS1413", 45, 2},     {"ComboTS1414", 46, 2},      {"ComboTS1415", 47, 2},
    {"ComboTS1416", 48, 1},     {"ComboTS1417", 49, 0},      {"ComboTS1502", 50, 0},
    {"ComboTS1503", 51, 0},     {"ComboTS1505", 52, 0},      {"SpinEditTS1506", 53, 30},
    {"ComboTS1508", 54, 0},     {"ComboTS1510", 55, 0},      {"ComboTS1512", 56, 0},
    {"ComboTS1514", 57, 0},     {"ComboTS1516", 58, 0},      {"ComboTS1518", 59, 0},
    {"ComboTS1520", 60, 0},     {"ScrollBarTS1601", 61, 50}, {"ScrollBarTS1604", 62, 50},
};

} // namespace

TEST_F(InputTest, NewDataSetsTheDefaultsAndTodaysDate) {
    createForm();
    EXPECT_EQ(spin("SpinEditTS1131").text(), s("06"));
    EXPECT_EQ(spin("SpinEditTS1132").text(), s("03"));
    EXPECT_EQ(spin("SpinEditTS1133").text(), s("2010"));
    EXPECT_EQ(spin("SpinEditTS1134").text(), s("14"));
    EXPECT_EQ(spin("SpinEditTS1135").text(), s("2"));
    EXPECT_EQ(edit("EditTS1101").text(), s("name"));
    EXPECT_TRUE(edit("EditTS1105").text().isEmpty());
    EXPECT_FALSE(edit("EditTS1105").isReadOnly());
    EXPECT_EQ(edit("EditTS1105").palette().color(QPalette::Text), QColor(128, 0, 0));
    EXPECT_EQ(label("LabTS1107").text(), s("20100306"));
    EXPECT_FALSE(label("LabTS1108").isVisibleTo(form.get()));
    EXPECT_FALSE(label("LabTS1109").isVisibleTo(form.get()));
    EXPECT_EQ(scale("ScrollBarTS1601").value(), 50);
    EXPECT_EQ(scale("ScrollBarTS1604").value(), 50);
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);
    EXPECT_EQ(form->statusText(), s("new data"));

    // New data leaves the record alone apart from the two scale values.
    for (int i = 0; i < TEventParameters::NumberCount; ++i) {
        if (i != 61 && i != 62) {
            EXPECT_EQ(EventParams.number(i), 0) << "field " << i;
        }
    }

    form->GatherParameters();
    for (const ExpectedInput& e : kExpectedInputs)
        EXPECT_EQ(EventParams.number(e.field), e.newValue) << e.control;
    EXPECT_EQ(EventParams.DateLastChange.str(), "20100306");
    EXPECT_EQ(EventParams.DateMade.str(), "");
    EXPECT_EQ(EventParams.EventName.str(), "name");
    EXPECT_EQ(EventParams.EstimatedBy.str(), "???");
    // The window's placement at start-up empties the type text.
    EXPECT_EQ(EventParams.EventTypeText.str(), "");
    // No input feeds these; the weekday is that of the gathered date, 6
    // March 2010, a Saturday.
    EXPECT_EQ(EventParams.EventTypeCode, 0);
    EXPECT_EQ(EventParams.EventWeekday, 7);
    EXPECT_EQ(EventParams.ReputationAuxP, 0);
}

// New data (menu item or tool button) and a language switch either way
// show the first page with the keyboard focus in its first input, the
// event's name, wherever the focus was before.
TEST_F(InputTest, NewDataAndALanguageSwitchStartInTheFirstField) {
    createForm();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    struct Start {
        int page;
        const char* control; // nullptr: the tab bar of the pages
    };
    const Start starts[] = {
        {0, "EditTS1105"}, {2, "ComboTS1302P"}, {5, "ScrollBarTS1601"}, {3, nullptr}};
    // A menu item is triggered, a tool button clicked.
    const char* const commands[] = {"M_New1",     "SpeedB01", "M_Dutch1",
                                    "M_English1", "SpeedB12", "SpeedB13"};
    QLineEdit& first = edit("EditTS1101");
    for (const char* command : commands)
        for (const Start& start : starts) {
            const std::string what = std::string(command) + " from " +
                                     (start.control != nullptr ? start.control : "the tab bar");
            form->PageControl1->setCurrentIndex(start.page);
            QWidget* focus = start.control != nullptr ? form->findChild<QWidget*>(s(start.control))
                                                      : form->PageControl1->findChild<QTabBar*>();
            ASSERT_NE(focus, nullptr) << what;
            focus->setFocus();
            ASSERT_TRUE(focus->hasFocus()) << what;
            if (auto* item = form->findChild<QAction*>(s(command)))
                item->trigger();
            else
                QTest::mouseClick(form->findChild<QToolButton*>(s(command)), Qt::LeftButton);
            EXPECT_EQ(form->PageControl1->currentIndex(), 0) << what;
            EXPECT_TRUE(first.isVisible()) << what;
            const QWidget* focused = QApplication::focusWidget();
            EXPECT_EQ(focused, &first)
                << what << ": the focus is on "
                << (focused != nullptr ? focused->metaObject()->className() : "nothing") << " "
                << (focused != nullptr ? focused->objectName().toStdString() : "");
        }
}

// Ctrl+Tab and Ctrl+Shift+Tab go to the next and the previous input page
// from every input of every page, whatever kind of input has the focus.
TEST_F(InputTest, CtrlTabTurnsThePageFromEveryInput) {
    createForm();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    struct Turn {
        const char* keys;
        Qt::KeyboardModifiers modifiers;
        int step;
    };
    const Turn turns[] = {{"Ctrl+Tab", Qt::ControlModifier, 1},
                          {"Ctrl+Shift+Tab", Qt::ControlModifier | Qt::ShiftModifier, -1}};
    TPageControl& pages = *form->PageControl1;
    const int count = pages.count();
    for (const Turn& turn : turns)
        for (int index = 0; index < count; ++index) {
            pages.setCurrentIndex(index);
            for (QWidget* input : pages.widget(index)->findChildren<QWidget*>()) {
                if (!input->isVisible() || !input->isEnabled() ||
                    !(input->focusPolicy() & Qt::TabFocus) || input->focusProxy() != nullptr)
                    continue;
                pages.setCurrentIndex(index);
                input->setFocus();
                ASSERT_TRUE(input->hasFocus()) << input->objectName().toStdString();
                QTest::keyClick(input, Qt::Key_Tab, turn.modifiers);
                EXPECT_EQ(pages.currentIndex(), (index + turn.step + count) % count)
                    << turn.keys << " from " << input->metaObject()->className() << " "
                    << input->objectName().toStdString();
            }
        }
}

TEST_F(InputTest, EveryInputOfTheTableReachesItsField) {
    createForm();
    // Give every input a value of its own, then see each in its field.
    const auto kind = [](const char* control) { return QByteArray(control).left(4); };
    for (const ExpectedInput& e : kExpectedInputs) {
        const QByteArray k = kind(e.control);
        if (k == "Edit")
            edit(e.control).setText(QString::number(1000 + e.field));
        else if (k == "Spin")
            spin(e.control).setText(QString::number(1000 + e.field));
        else if (k == "Comb")
            combo(e.control).setCurrentIndex(e.field % 2); // an index every list has
        else
            scale(e.control).setValue(e.field);
    }
    form->GatherParameters();
    for (const ExpectedInput& e : kExpectedInputs) {
        const QByteArray k = kind(e.control);
        const int expected = k == "Comb" ? e.field % 2 : k == "Scro" ? e.field : 1000 + e.field;
        EXPECT_EQ(EventParams.number(e.field), expected) << e.control;
    }
    // The program's own table names the same inputs.
    EXPECT_EQ(FieldInputs().size(), std::size(kExpectedInputs));
    // Each field has at most one input, and 0, 4 and 32 have none.
    std::vector<int> seen;
    for (const FieldInput& f : FieldInputs())
        seen.push_back(f.field);
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(seen.size(), 60u);
    for (int none : {0, 4, 32})
        EXPECT_FALSE(std::binary_search(seen.begin(), seen.end(), none)) << none;

    // Showing the record again puts every value back.
    const TEventParameters gathered = EventParams;
    form->M_New1Click();
    EventParams = gathered;
    form->ShowEventParams();
    form->GatherParameters();
    EXPECT_EQ(EventParams, gathered);
}

TEST_F(InputTest, GatheringMarksEmptyUnreadableAndMissingAnswers) {
    createForm();
    struct Case {
        const char* control;
        const char* text;
        std::int32_t TEventParameters::*field;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"EditTS1202", "", &TEventParameters::OptimalNumber, -999},
        {"EditTS1203", "12a", &TEventParameters::ExpectedNumber, -998},
        {"EditTS1221", "99999999999", &TEventParameters::PoliceVisible, -998},
        {"SpinEditTS1131", "", &TEventParameters::EventDay, -999},
        {"SpinEditTS1132", "99", &TEventParameters::EventMonth, 99}, // bounds are not checked
        {"SpinEditTS1219", "-20", &TEventParameters::Temperature, -20},
    };
    for (const Case& c : cases) {
        if (auto* e = form->findChild<QLineEdit*>(QString::fromLatin1(c.control)))
            e->setText(s(c.text));
        else
            spin(c.control).setText(s(c.text));
    }
    combo("ComboTS1207").setCurrentIndex(-1);
    const QString thirty = s("abcdefghijklmnopqrstuvwxyz1234");
    edit("EditTS1101").setText(thirty);
    edit("EditTS1105").setText(s("Émile Ŝ") + thirty);

    form->GatherParameters();
    for (const Case& c : cases)
        EXPECT_EQ(EventParams.*c.field, c.expected) << c.control << " '" << c.text << "'";
    EXPECT_EQ(EventParams.Subgroups, -1);
    EXPECT_EQ(EventParams.EventName.str(), "abcdefghijklmnopqrstuvwx");
    // 8-bit characters: what Windows-1252 lacks becomes '?'; cut at 24.
    EXPECT_EQ(zav::fromAnsi(EventParams.EstimatedBy.str()), s("Émile ?abcdefghijklmnopq"));

    edit("EditTS1105").clear();
    form->GatherParameters();
    EXPECT_EQ(EventParams.EstimatedBy.str(), "???");
}

TEST_F(InputTest, NumericEditsTakeOnlyDigitsAndBackspace) {
    createForm();
    form->PageControl1->setCurrentIndex(1);
    form->show();
    QLineEdit& e = edit("EditTS1202");
    e.clear();
    e.setFocus();
    QTest::keyClicks(&e, s("1-a2.+ 3x"));
    EXPECT_EQ(e.text(), s("123"));
    QTest::keyClick(&e, Qt::Key_Backspace);
    EXPECT_EQ(e.text(), s("12"));
    QTest::keyClick(&e, Qt::Key_Return);
    // Pasting and cutting are control characters the filter drops.
    QGuiApplication::clipboard()->setText(s("99"));
    e.selectAll();
    QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e.text(), s("12"));
    e.selectAll();
    QTest::keyClick(&e, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(e.text(), s("12"));
    // Delete edits and Tab leaves the edit: neither types a character.
    e.setCursorPosition(0);
    QTest::keyClick(&e, Qt::Key_Delete);
    EXPECT_EQ(e.text(), s("2"));
    // A text of two characters is no digit.
    QKeyEvent composed(QEvent::KeyPress, 0, Qt::NoModifier, s("12"));
    QCoreApplication::sendEvent(&e, &composed);
    EXPECT_EQ(e.text(), s("2"));
    QCoreApplication::processEvents();
    if (e.hasFocus()) {
        QTest::keyClick(&e, Qt::Key_Tab);
        EXPECT_FALSE(e.hasFocus());
    }

    // The filters themselves, character by character.
    struct Case {
        char16_t key;
        bool passesN;
        bool passesR;
    };
    for (const Case c :
         {Case{u'0', true, true}, Case{u'9', true, true}, Case{8, true, true},
          Case{u'.', false, true}, Case{u'-', false, false}, Case{u'a', false, false},
          Case{13, false, false}, Case{22, false, false}}) {
        QChar n(c.key);
        form->EditKeyPressN(n);
        EXPECT_EQ(!n.isNull(), c.passesN) << int(c.key);
        QChar r(c.key);
        form->EditKeyPressR(r);
        EXPECT_EQ(!r.isNull(), c.passesR) << int(c.key);
    }
}

TEST_F(InputTest, NumericEditsTakeNothingFromTheClipboard) {
    ASSERT_NO_FATAL_FAILURE(showWithFocusIn(1, "EditTS1202"));
    QLineEdit& e = edit("EditTS1202");
    apptest::expectNothingFromTheClipboard(e, e);
}

// Letters can be typed into no spin edit, and none takes them from the
// clipboard either: a day pasted as "147a" would be gathered as -998.
TEST_F(InputTest, SpinEditsTakeNothingFromTheClipboard) {
    struct Spin {
        int page;
        const char* name;
    };
    const Spin spins[] = {{0, "SpinEditTS1131"}, {0, "SpinEditTS1132"}, {0, "SpinEditTS1133"},
                          {0, "SpinEditTS1134"}, {0, "SpinEditTS1135"}, {1, "SpinEditTS1219"},
                          {4, "SpinEditTS1506"}};
    createForm();
    form->show();
    for (const Spin& c : spins) {
        SCOPED_TRACE(c.name);
        // Active again after the last spin edit's context menu.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->PageControl1->setCurrentIndex(c.page);
        TSpinEdit& box = spin(c.name);
        box.setFocus();
        ASSERT_TRUE(box.hasFocus());
        auto* text = box.findChild<QLineEdit*>();
        ASSERT_NE(text, nullptr);
        apptest::expectNothingFromTheClipboard(box, *text);

        // The menu still steps, and the text stays editable afterwards.
        box.setText(QString::number(box.minValue()));
        apptest::withContextMenu(*text, [](QMenu& menu) {
            for (QAction* a : menu.actions())
                if (a->text().remove(QLatin1Char('&')) == s("Step up"))
                    menu.setActiveAction(a);
            ASSERT_NE(menu.activeAction(), nullptr);
            QTest::keyClick(&menu, Qt::Key_Return);
        });
        EXPECT_EQ(box.text(), QString::number(box.minValue() + 1));
        EXPECT_FALSE(text->isReadOnly());
    }
}

TEST_F(InputTest, NumericEditsTakeThePlatformsKeysForMovingSelectingAndCopying) {
    ASSERT_NO_FATAL_FAILURE(showWithFocusIn(1, "EditTS1202"));
    apptest::expectThePlatformsKeysForMovingSelectingAndCopying(edit("EditTS1202"));
}

TEST_F(InputTest, NotApplicableCascadesOnTheOrganisationPage) {
    createForm();
    // Another management answer changes nothing.
    pick("ComboTS1403", 5);
    EXPECT_EQ(combo("ComboTS1404").currentIndex(), 2);

    pick("ComboTS1403", 6);
    EXPECT_EQ(combo("ComboTS1404").currentIndex(), 6);
    EXPECT_EQ(combo("ComboTS1405").currentIndex(), 6);
    EXPECT_EQ(combo("ComboTS1406").currentIndex(), 4);
    EXPECT_EQ(combo("ComboTS1406").currentText(), combo("ComboTS1406").itemText(4));
    // Nothing is undone by a later choice.
    pick("ComboTS1403", 1);
    EXPECT_EQ(combo("ComboTS1404").currentIndex(), 6);
    EXPECT_EQ(combo("ComboTS1406").currentIndex(), 4);

    form->M_New1Click();
    pick("ComboTS1405", 6);
    EXPECT_EQ(combo("ComboTS1406").currentIndex(), 4);
    EXPECT_EQ(combo("ComboTS1404").currentIndex(), 2);
    pick("ComboTS1408", 6);
    EXPECT_EQ(combo("ComboTS1409").currentIndex(), 4);

    // Setting a list from code runs no cascade.
    form->M_New1Click();
    combo("ComboTS1408").setCurrentIndex(6);
    EXPECT_EQ(combo("ComboTS1409").currentIndex(), 1);
}

TEST_F(InputTest, EventTypesSortedInTheCurrentLanguageAndTheCodeOfTheChoice) {
    // The sample file's codes follow the order of the English names.
    createForm();
    QComboBox& types = combo("ComboTS1102");
    EXPECT_EQ(items(types),
              (QStringList{s("Carnival parade"), s("Dance party"), s("Demonstration"), s("Fair"),
                           s("Festival"), s("Football match"), s("King's Day"), s("Pop concert"),
                           s("Sports event"), s("Street market")}));
    EXPECT_EQ(types.currentIndex(), 0);

    pick("ComboTS1102", 1);
    EXPECT_EQ(EventParams.EventTypeCode, 1);

    // A language switch keeps the code; the list turns Dutch with its first
    // name chosen.
    form->findChild<QAction*>(s("M_Dutch1"))->trigger();
    EXPECT_EQ(EventParams.EventTypeCode, 1);
    EXPECT_EQ(items(types),
              (QStringList{s("Braderie"), s("Carnavalsoptocht"), s("Dansfeest"), s("Demonstratie"),
                           s("Festival"), s("Kermis"), s("Koningsdag"), s("Popconcert"),
                           s("Sportevenement"), s("Voetbalwedstrijd")}));
    EXPECT_EQ(types.currentText(), s("Braderie"));
    EXPECT_EQ(edit("EditTS1101").text(), s("naam"));

    // The stored code is the chosen position, whichever name carries it as
    // its code: "Kermis" stands at 5 and stores 5.
    pick("ComboTS1102", 5);
    EXPECT_EQ(EventParams.EventTypeCode, 5);

    // A typed name that matches an item chooses it; another text chooses
    // none and the code stays.
    types.lineEdit()->setText(QString());
    QTest::keyClicks(types.lineEdit(), s("Dansfeest"));
    EXPECT_EQ(EventParams.EventTypeCode, 2);
    types.lineEdit()->setText(QString());
    QTest::keyClicks(types.lineEdit(), s("Optocht"));
    EXPECT_EQ(EventParams.EventTypeCode, 2);
    form->GatherParameters();
    EXPECT_EQ(EventParams.EventTypeText.str(), "Optocht");
}

TEST_F(InputTest, EventTypeFilesOfOtherShapes) {
    const QString eve = QDir(dataDir).filePath(s("Zav.eve"));
    const auto writeEve = [&eve](const QByteArray& bytes) { zavtest::writeFile(eve, bytes); };
    // Codes that are no positions of the sorted list, and a duplicate.
    writeEve(eventTypeFile({{"b", "Beta", 7}, {"a", "alpha", 8}, {"c", "Beta", 1}}));
    createForm();
    QComboBox& types = combo("ComboTS1102");
    EXPECT_EQ(items(types), (QStringList{s("alpha"), s("Beta"), s("Beta")}));
    EventParams.EventTypeCode = 42;
    pick("ComboTS1102", 0);
    EXPECT_EQ(EventParams.EventTypeCode, 42);
    pick("ComboTS1102", 1);
    EXPECT_EQ(EventParams.EventTypeCode, 1);

    // An empty file: an empty list and text, and no report.
    writeEve(QByteArray());
    form->LoadEventTypes();
    EXPECT_EQ(types.count(), 0);
    EXPECT_TRUE(types.currentText().isEmpty());

    // A file that is gone: loading warns and keeps the list; choosing a
    // type reports a read error and keeps the code.
    writeEve(eventTypeFile({{"x", "X", 0}}));
    form->LoadEventTypes();
    ASSERT_TRUE(QFile::remove(eve));
    form->LoadEventTypes();
    form->ComboTS1102Change();
    EXPECT_EQ(EventParams.EventTypeCode, 1);
    auto messages = zavtest::takeMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, ErrorMessage(1, eve));
    EXPECT_EQ(messages[1].text, ErrorMessage(100, eve));
    EXPECT_EQ(items(types), QStringList{s("X")});
}

// The names of a file are kept between language switches; a file whose
// bytes changed (also at the same size) is read into the list afresh, and
// in either language the list shows the names of the file as it is now.
TEST_F(InputTest, EveryLanguageSwitchShowsTheEventTypesOfTheFileAsItIsNow) {
    const QString eve = QDir(dataDir).filePath(s("Zav.eve"));
    const auto writeEve = [&eve](const QByteArray& bytes) { zavtest::writeFile(eve, bytes); };
    writeEve(eventTypeFile({{"b", "Beta", 0}, {"a", "alpha", 1}}));
    createForm();
    QComboBox& types = combo("ComboTS1102");
    const auto switchTo = [this](const char* action) {
        form->findChild<QAction*>(s(action))->trigger();
    };
    struct Step {
        QByteArray file; // empty: the file stays as it is
        const char* language;
        QStringList expected;
    };
    const Step steps[] = {
        {{}, "M_Dutch1", {s("a"), s("b")}},
        {{}, "M_English1", {s("alpha"), s("Beta")}},
        {eventTypeFile({{"d", "Delta", 0}, {"c", "gamma", 1}}),
         "M_English1",
         {s("Delta"), s("gamma")}},
        {{}, "M_Dutch1", {s("c"), s("d")}},
        {eventTypeFile({{"e", "Echo", 0}}), "M_Dutch1", {s("e")}},
        {eventTypeFile({{"f", "fox", 0}, {"g", "Fox", 1}, {"h", "FOX", 2}}),
         "M_English1",
         {s("fox"), s("Fox"), s("FOX")}},
        {{}, "M_Dutch1", {s("f"), s("g"), s("h")}},
        {{}, "M_English1", {s("fox"), s("Fox"), s("FOX")}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.expected.join(s(",")).toStdString());
        if (!step.file.isEmpty())
            writeEve(step.file);
        switchTo(step.language);
        EXPECT_EQ(items(types), step.expected);
        EXPECT_EQ(types.currentIndex(), 0);
        EXPECT_EQ(types.currentText(), step.expected.first());
    }
    // An emptied file empties the list and its text.
    writeEve(QByteArray());
    switchTo("M_Dutch1");
    EXPECT_EQ(types.count(), 0);
    EXPECT_TRUE(types.currentText().isEmpty());
}

TEST_F(InputTest, AnEventTypeFileThatCannotBeReadLeavesStartUpGoingOn) {
    // A directory cannot be read as the event types: the failure is shown
    // and the start-up still sets the answers and runs its quick
    // computations.
    const QString eve = QDir(dataDir).filePath(s("Zav.eve"));
    ASSERT_TRUE(QFile::remove(eve));
    ASSERT_TRUE(QDir(dataDir).mkdir(s("Zav.eve")));
    createForm();
    // The read failure, then the data-file check, which takes only a
    // regular file for the event types.
    const auto messages = zavtest::takeMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[0].text.contains(eve)) << messages[0].text.toStdString();
    EXPECT_EQ(messages[1].text, ErrorMessage(1, eve));
    EXPECT_EQ(combo("ComboTS1102").count(), 0);
    EXPECT_EQ(edit("EditTS1101").text(), s("name"));
    EXPECT_EQ(libraries.params.size(), 3u);
}

// A read that fails part-way: the failure is shown, and the list holds the
// names read before it.
TEST_F(InputTest, AReadFailureKeepsTheNamesReadBeforeIt) {
    createForm();
    QByteArray file;
    for (int i = 0; i < 600; ++i)
        file += eventTypeFile({{"n", "name", i}});
    zavtest::writeFile(QDir(dataDir).filePath(s("Zav.eve")), file);
    {
        // The first block of records is read whole, the second fails.
        zavtest::FailingReads device(512 * 72 + 10);
        form->LoadEventTypes();
    }
    const auto messages = zavtest::takeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].type, TMsgDlgType::mtError);
    EXPECT_EQ(combo("ComboTS1102").count(), 512);
}
