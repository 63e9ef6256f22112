// Parameter files in the main window: open, save and save under a name,
// broken files and the replace question.
#include "input_fixture.h"

#include "ParameterFile.h"
#include "bytes.h"
#include "event_record.h"

#include <QAction>
#include <QFileInfo>
#include <QTextDocument>

using apptest::dialogAnswers;
using apptest::dialogRuns;
using apptest::InputTest;
using zavtest::eventRecordBytes;
using zavtest::s;

TEST_F(InputTest, SaveAndOpenRoundTrip) {
    createForm();
    const QString file = QDir(dataDir).filePath(s("event.mss"));
    edit("EditTS1101").setText(s("Cup final"));
    edit("EditTS1105").setText(s("Jansen"));
    edit("EditTS1204").clear();
    combo("ComboTS1207").setCurrentIndex(-1);
    combo("ComboTS1403").setCurrentIndex(5);
    scale("ScrollBarTS1601").setValue(30);
    scale("ScrollBarTS1604").setValue(70);

    // Save with no current file asks for a name, as save under a name.
    dialogAnswers() = {file};
    form->findChild<QAction*>(s("M_Save1"))->trigger();
    EXPECT_EQ(dialogRuns(), 1);
    const TEventParameters saved = EventParams;
    EXPECT_EQ(saved.AverageAge, -999);
    EXPECT_EQ(saved.Subgroups, -1);
    EXPECT_EQ(saved.DateLastChange.str(), "20100306");
    EXPECT_EQ(zavtest::readAll(file), eventRecordBytes(saved));
    EXPECT_EQ(form->SaveDialog1->FileName, file);
    EXPECT_EQ(form->statusText(), s("data copied to ") + file);
    EXPECT_EQ(form->windowTitle(), FormTitle + s(" (") + file + s(")"));

    // New data keeps the current file in the caption; the open dialog's
    // name is cleared.
    form->M_New1Click();
    EXPECT_EQ(form->windowTitle(), FormTitle + s(" (") + file + s(")"));
    EXPECT_TRUE(form->OpenDialog1->FileName.isEmpty());
    EXPECT_EQ(edit("EditTS1204").text(), s("30"));

    // Opening brings back every answer; the file's record is the record.
    EventParams.ReputationAuxP = 9; // no input: the file's value wins
    libraries.params.clear();
    dialogAnswers() = {file};
    form->findChild<QAction*>(s("M_Open1"))->trigger();
    EXPECT_EQ(EventParams, saved);
    EXPECT_EQ(edit("EditTS1204").text(), s("-999"));
    EXPECT_EQ(combo("ComboTS1207").currentIndex(), -1);
    EXPECT_EQ(combo("ComboTS1403").currentIndex(), 5);
    EXPECT_EQ(edit("EditTS1101").text(), s("Cup final"));
    EXPECT_EQ(edit("EditTS1105").text(), s("Jansen"));
    EXPECT_TRUE(edit("EditTS1105").isReadOnly());
    EXPECT_EQ(edit("EditTS1105").palette().color(QPalette::Text), QColor(0, 128, 128));
    EXPECT_EQ(label("LabTS1107").text(), s("  ")); // no date made
    EXPECT_EQ(label("LabTS1109").text(), s("06 03 2010"));
    EXPECT_TRUE(label("LabTS1109").isVisibleTo(form.get()));
    EXPECT_EQ(scale("ScrollBarTS1601").value(), 30);
    EXPECT_EQ(scale("ScrollBarTS1604").value(), 70);
    ASSERT_FALSE(libraries.params.empty());
    EXPECT_EQ(libraries.params.back(), saved);
    EXPECT_EQ(form->statusText(), s("data entered from ") + file);
    EXPECT_EQ(form->windowTitle(), FormTitle + s(" (") + file + s(")"));

    // Gathering right after the open gives the file's record again.
    form->GatherParameters();
    EXPECT_EQ(EventParams, saved);

    // New data unlocks the estimator.
    form->M_New1Click();
    EXPECT_FALSE(edit("EditTS1105").isReadOnly());
}

TEST_F(InputTest, OpeningAFileThatIsNoRecordChangesNothing) {
    createForm();
    const QString good = QDir(dataDir).filePath(s("good.mss"));
    TEventParameters p;
    p.Fate = 12;
    p.EventName.assign("kept");
    zavtest::writeFile(good, eventRecordBytes(p));
    dialogAnswers() = {good};
    form->M_Open1Click();
    const TEventParameters before = EventParams;
    const QString title = form->windowTitle();
    const QString status = form->statusText();

    struct Case {
        const char* name;
        QByteArray bytes;
        bool create;
    };
    const Case cases[] = {
        {"missing.mss", {}, false},
        {"empty.mss", QByteArray(), true},
        {"short.mss", eventRecordBytes(p).left(347), true},
        {"long.mss", eventRecordBytes(p) + "x", true},
    };
    for (const Case& c : cases) {
        const QString file = QDir(dataDir).filePath(s(c.name));
        if (c.create)
            zavtest::writeFile(file, c.bytes);
        dialogAnswers() = {file};
        form->findChild<QAction*>(s("M_Open1"))->trigger();
        const auto messages = zavtest::takeMessages();
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0].text, s("Error at reading file ") + file + s(".")) << c.name;
        EXPECT_EQ(EventParams, before) << c.name;
        EXPECT_EQ(form->SaveDialog1->FileName, good) << c.name;
        EXPECT_EQ(form->windowTitle(), title) << c.name;
        EXPECT_EQ(form->statusText(), status) << c.name;
        EXPECT_EQ(edit("EditTS1101").text(), s("kept")) << c.name;
    }

    // A cancelled dialog brings the status text back.
    dialogAnswers() = {QString()};
    form->M_Open1Click();
    EXPECT_EQ(form->statusText(), status);
    EXPECT_EQ(EventParams, before);
}

TEST_F(InputTest, FileNamesAndDatesFromAFileShowAsTheyAre) {
    createForm();
    // Every label whose text could be read as markup shows it as plain
    // text: the names and dates come from outside the program.
    const auto expectPlainLabels = [this](const char* when) {
        int markupLike = 0;
        for (const QLabel* l : form->findChildren<QLabel*>()) {
            if (!Qt::mightBeRichText(l->text()))
                continue;
            ++markupLike;
            EXPECT_EQ(l->textFormat(), Qt::PlainText)
                << when << ": " << l->objectName().toStdString() << " " << l->text().toStdString();
        }
        return markupLike;
    };

    TEventParameters p;
    p.DateMade.assign("AAAAx><i");
    p.DateLastChange.assign("x<u>abcd");
    const QString opened = QDir(dataDir).filePath(s("x<i>y.mss"));
    zavtest::writeFile(opened, eventRecordBytes(p));
    dialogAnswers() = {opened};
    form->findChild<QAction*>(s("M_Open1"))->trigger();
    EXPECT_EQ(label("LabTS1107").text(), s("<i x> AAAA"));
    EXPECT_EQ(label("LabTS1109").text(), s("cd ab x<u>"));
    EXPECT_EQ(form->statusText(), s("data entered from ") + opened);
    // The two dates and the status line.
    EXPECT_EQ(expectPlainLabels("opened"), 3);

    const QString saved = QDir(dataDir).filePath(s("x<b>z.mss"));
    dialogAnswers() = {saved};
    form->findChild<QAction*>(s("M_SaveAs1"))->trigger();
    EXPECT_EQ(form->statusText(), s("data copied to ") + saved);
    EXPECT_EQ(expectPlainLabels("saved"), 3);
}

TEST_F(InputTest, SaveAsksBeforeReplacingTheCurrentFile) {
    createForm();
    const QString file = QDir(dataDir).filePath(s("event.mss"));
    dialogAnswers() = {file};
    form->M_SaveAs1Click();
    const QByteArray first = zavtest::readAll(file);

    edit("EditTS1101").setText(s("changed"));
    const TEventParameters before = EventParams;
    zavtest::queueAnswer(mrNo);
    form->M_Save1Click();
    auto messages = zavtest::takeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              s("File ") + file + s(" already exists. Do you want to replace it?"));
    EXPECT_EQ(messages[0].type, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(zavtest::readAll(file), first);
    EXPECT_EQ(EventParams, before); // nothing gathered
    EXPECT_EQ(form->statusText(), s("save data on file"));

    // Closing the question is no consent either.
    zavtest::queueAnswer(mrCancel);
    form->M_Save1Click();
    EXPECT_EQ(zavtest::takeMessages().size(), 1u);
    EXPECT_EQ(zavtest::readAll(file), first);

    zavtest::queueAnswer(mrYes);
    form->M_Save1Click();
    EXPECT_EQ(zavtest::takeMessages().size(), 1u);
    EXPECT_EQ(EventParams.EventName.str(), "changed");
    EXPECT_EQ(zavtest::readAll(file), eventRecordBytes(EventParams));

    // Save under a name onto an existing file asks nothing.
    edit("EditTS1101").setText(s("again"));
    dialogAnswers() = {file};
    form->M_SaveAs1Click();
    EXPECT_TRUE(zavtest::takeMessages().empty());
    EXPECT_EQ(zavtest::readAll(file), eventRecordBytes(EventParams));
    EXPECT_EQ(dialogRuns(), 2);
}

TEST_F(InputTest, AFailedSaveIsShownAndLeavesStatusAndCaption) {
    createForm();
    const QString title = form->windowTitle();
    const QString file = QDir(dataDir).filePath(s("no/such/dir/event.mss"));
    dialogAnswers() = {file};
    form->findChild<QAction*>(s("M_SaveAs1"))->trigger();
    const auto messages = zavtest::takeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, ErrorMessage(101, file));
    EXPECT_EQ(messages[0].type, TMsgDlgType::mtWarning);
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(form->statusText(), s("save data on file"));
    EXPECT_EQ(form->windowTitle(), title);
    // The answers were gathered before the write failed.
    EXPECT_EQ(EventParams.EventName.str(), "name");
}

// A save on a full disk: the old file stays byte for byte, the failure is
// the write-error report naming the file, and nothing claims the data were
// copied.
TEST_F(InputTest, ASaveOnAFullDiskKeepsTheOldFile) {
    createForm();
    const QString file = QDir(dataDir).filePath(s("event.mss"));
    TEventParameters old;
    old.EventName.assign("the old event");
    zavtest::writeFile(file, eventRecordBytes(old));
    const QString title = form->windowTitle();
    const QString status = form->statusText();
    {
        zavtest::FileSizeLimit full(100);
        dialogAnswers() = {file};
        form->M_SaveAs1Click();
    }
    const auto messages = zavtest::takeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, ErrorMessage(101, file));
    EXPECT_EQ(zavtest::readAll(file), eventRecordBytes(old));
    EXPECT_EQ(form->statusText(), s("save data on file"));
    EXPECT_EQ(form->windowTitle(), title);
}

// Something else where the user saves or opens: no waiting, no endless
// read; opening reports the read error and changes nothing, saving reports
// the write error and leaves the thing and a link's target alone.
TEST_F(InputTest, SomethingElseWhereAParameterFileIsExpected) {
    createForm();
    TEventParameters kept;
    kept.EventName.assign("kept");
    const QString good = QDir(dataDir).filePath(s("good.mss"));
    zavtest::writeFile(good, eventRecordBytes(kept));
    dialogAnswers() = {good};
    form->M_Open1Click();
    for (const zavtest::Fault fault : zavtest::kFaults) {
        const QString dir = zavtest::makeScratchDir(s(zavtest::faultName(fault)));
        const QString file = dir + s("/event.mss");
        const zavtest::FaultState state =
            zavtest::plantFault(fault, file, dir, zavtest::FaultFor::Writing);
        zavtest::HangGuard guard(zavtest::faultName(fault));

        const TEventParameters before = EventParams;
        const QString current = form->SaveDialog1->FileName;
        dialogAnswers() = {file};
        form->M_Open1Click();
        auto messages = zavtest::takeMessages();
        if (fault == zavtest::Fault::PlantedLink) {
            // A link to a regular file is read like that file: 14 bytes are
            // no parameter file.
            EXPECT_EQ(messages.size(), 1u);
        } else {
            ASSERT_EQ(messages.size(), 1u) << zavtest::faultName(fault);
            EXPECT_EQ(messages[0].text, ErrorMessage(100, file));
        }
        EXPECT_EQ(EventParams, before) << zavtest::faultName(fault);
        EXPECT_EQ(form->SaveDialog1->FileName, current);

        dialogAnswers() = {file};
        form->M_SaveAs1Click();
        messages = zavtest::takeMessages();
        ASSERT_EQ(messages.size(), 1u) << zavtest::faultName(fault);
        EXPECT_EQ(messages[0].text, ErrorMessage(101, file));
        EXPECT_TRUE(zavtest::faultUntouched(fault, state));
    }
}
