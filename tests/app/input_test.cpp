// The input pages: new data, gathering into the record, the numeric key
// filter, the organisation cascades and the list of event types.
#include "input_fixture.h"

#include "EventFields.h"
#include "ansi.h"
#include "bytes.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>

using apptest::InputTest;

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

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

    // A sample of the other defaults, one of each kind and value.
    EXPECT_EQ(edit("EditTS1202").text(), s("100"));
    EXPECT_EQ(edit("EditTS1204").text(), s("30"));
    EXPECT_EQ(edit("EditTS1222").text(), s("0"));
    EXPECT_EQ(spin("SpinEditTS1219").text(), s("10"));
    EXPECT_EQ(spin("SpinEditTS1506").text(), s("30"));
    EXPECT_EQ(combo("ComboTS1205").currentIndex(), 0);
    EXPECT_EQ(combo("ComboTS1216").currentIndex(), 1);
    EXPECT_EQ(combo("ComboTS1304O").currentIndex(), 2);
    EXPECT_EQ(combo("ComboTS1406").currentIndex(), 1);
    EXPECT_EQ(combo("ComboTS1520").currentIndex(), 0);

    // New data leaves the record alone apart from the two scale values.
    for (int i = 0; i < TEventParameters::NumberCount; ++i) {
        if (i != 61 && i != 62) {
            EXPECT_EQ(EventParams.number(i), 0) << "field " << i;
        }
    }

    form->GatherParameters();
    EXPECT_EQ(EventParams.EventDay, 6);
    EXPECT_EQ(EventParams.EventMonth, 3);
    EXPECT_EQ(EventParams.EventYear, 2010);
    EXPECT_EQ(EventParams.StartHour, 14);
    EXPECT_EQ(EventParams.OptimalNumber, 100);
    EXPECT_EQ(EventParams.TicketPrice, 1);
    EXPECT_EQ(EventParams.Temperature, 10);
    EXPECT_EQ(EventParams.ReputationPerformerP, 2);
    EXPECT_EQ(EventParams.ReputationPerformerO, 2);
    EXPECT_EQ(EventParams.Categorisation, 50);
    EXPECT_EQ(EventParams.Fate, 50);
    EXPECT_EQ(EventParams.DateLastChange.str(), "20100306");
    EXPECT_EQ(EventParams.DateMade.str(), "");
    EXPECT_EQ(EventParams.EventName.str(), "name");
    EXPECT_EQ(EventParams.EstimatedBy.str(), "???");
    // The window's placement at start-up empties the type text.
    EXPECT_EQ(EventParams.EventTypeText.str(), "");
    // No input feeds these.
    EXPECT_EQ(EventParams.EventTypeCode, 0);
    EXPECT_EQ(EventParams.EventWeekday, 0);
    EXPECT_EQ(EventParams.ReputationAuxP, 0);
}

TEST_F(InputTest, EveryInputOfTheTableReachesItsField) {
    createForm();
    // Give every input a value of its own, then see each in its field.
    for (const FieldInput& f : FieldInputs()) {
        const char* name = f.control;
        const int value = f.field % 2; // an index every list has
        switch (f.kind) {
        case FieldInputKind::Edit:
            edit(name).setText(QString::number(1000 + f.field));
            break;
        case FieldInputKind::Spin:
            spin(name).setText(QString::number(1000 + f.field));
            break;
        case FieldInputKind::List:
            combo(name).setCurrentIndex(value);
            break;
        case FieldInputKind::Scale:
            scale(name).setValue(f.field);
            break;
        }
    }
    form->GatherParameters();
    for (const FieldInput& f : FieldInputs()) {
        const int expected = f.kind == FieldInputKind::List    ? f.field % 2
                             : f.kind == FieldInputKind::Scale ? f.field
                                                               : 1000 + f.field;
        EXPECT_EQ(EventParams.number(f.field), expected) << f.control;
    }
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
    const auto writeEve = [&eve](const QByteArray& bytes) {
        QFile f(eve);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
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

TEST_F(InputTest, AnEventTypeFileThatCannotBeReadLeavesStartUpGoingOn) {
    // A directory opens but cannot be read: the failure is shown and the
    // start-up still sets the answers and runs its quick computations.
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
