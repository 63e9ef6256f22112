// The evaluation dialog and the evaluation file: the record's bytes at their
// offsets, appending, a file that cannot be written, a disk that refuses a
// sync, a file system without locks, the conversion of the number fields,
// the dialog's texts and inputs.
#include "app_fixture.h"
#include "numeric_input_checks.h"
#include "qstring_print.h"

#include "FileLock.h"
#include "InputPage.h"
#include "Zav_03.h"
#include "bytes.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

using apptest::AppTest;

namespace {

std::int32_t int32At(const QByteArray& bytes, qsizetype offset) {
    return zav::bytes::getInt32(reinterpret_cast<const unsigned char*>(bytes.constData()) + offset);
}

} // namespace

TEST(EvaluationConversion, StrictIntegerTexts) {
    struct Good {
        const char* text;
        std::int32_t value;
    };
    const Good good[] = {{"0", 0},
                         {"12", 12},
                         {"  -5", -5},
                         {"+7", 7},
                         {"$1F", 31},
                         {"0x10", 16},
                         {"2147483647", 2147483647},
                         {"-2147483648", -2147483647 - 1}};
    for (const Good& g : good)
        EXPECT_EQ(StrToInt(QString::fromLatin1(g.text)), g.value) << g.text;

    for (const char* bad : {"", " ", "12a", "1 ", "-", "2147483648", "-2147483649", "1.5", "$"}) {
        try {
            StrToInt(QString::fromLatin1(bad));
            ADD_FAILURE() << "accepted: '" << bad << "'";
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("'") + bad + "' is not a valid integer value");
        }
    }
}

TEST(EvaluationRecord, FieldsAtTheirOffsets) {
    TEventEvaluation e;
    for (int i = 0; i < TEventParameters::NumberCount; ++i)
        e.Params.number(i) = 1000 + i;
    // The parameter strings do not go into the record by themselves.
    e.Params.EventTypeText.assign("not stored");
    std::int32_t* observed[] = {&e.PresentAudience,
                                &e.PresentSecurity,
                                &e.PresentPolice,
                                &e.PresentRiotPolice,
                                &e.PresentFireBrigade,
                                &e.PresentMedical,
                                &e.ActionSecurityDuring,
                                &e.ActionSecurityAfter,
                                &e.ActionPoliceDuring,
                                &e.ActionPoliceAfter,
                                &e.ActionRiotPoliceDuring,
                                &e.ActionRiotPoliceAfter,
                                &e.ActionFireBrigadeDuring,
                                &e.ActionFireBrigadeAfter,
                                &e.ActionMedicalDuring,
                                &e.ActionMedicalAfter,
                                &e.ViolenceDuring,
                                &e.ViolenceAfter,
                                &e.PushingDuring,
                                &e.AlmostViolenceDuring,
                                &e.PushingAfter,
                                &e.AccidentsDuring,
                                &e.AccidentsAfter,
                                &e.AlmostViolenceAfter,
                                &e.Arrests,
                                &e.Wounded,
                                &e.AccidentCount,
                                &e.Complaints,
                                &e.ThreateningSituations,
                                &e.ConstantOne};
    for (int k = 0; k < 30; ++k)
        *observed[k] = -(2000 + k);
    e.EventName.assign("Koninginnedag \xE9");
    e.EstimatedBy.assign("J. Jansen");
    e.DateLastChange.assign("20100305");

    // The golden image, written from the layout.
    std::vector<unsigned char> golden(440, 0);
    const auto put = [&golden](std::size_t offset, std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int b = 0; b < 4; ++b)
            golden[offset + b] = static_cast<unsigned char>(u >> (8 * b));
    };
    const auto putText = [&golden](std::size_t offset, const std::string& s) {
        golden[offset] = static_cast<unsigned char>(s.size());
        for (std::size_t i = 0; i < s.size(); ++i)
            golden[offset + 1 + i] = static_cast<unsigned char>(s[i]);
    };
    for (int i = 0; i < 63; ++i)
        put(4 * i, 1000 + i);
    const std::pair<std::size_t, std::int32_t> named[] = {
        {252, -2000}, {256, -2001}, {272, -2005}, {276, -2006}, {312, -2015}, {316, -2016},
        {320, -2017}, {324, -2018}, {328, -2019}, {332, -2020}, {336, -2021}, {340, -2022},
        {344, -2023}, {348, -2024}, {360, -2027}, {364, -2028}, {368, -2029}};
    for (int k = 0; k < 30; ++k)
        put(252 + 4 * k, -(2000 + k));
    putText(372, "Koninginnedag \xE9");
    putText(397, "J. Jansen");
    // DateMade at 422: empty, nine zero bytes.
    putText(431, "20100305");

    const EvaluationRecordBytes bytes = EncodeEventEvaluation(e);
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.end()), golden);
    for (const auto& [offset, value] : named)
        EXPECT_EQ(zav::bytes::getInt32(bytes.data() + offset), value) << offset;
}

class EvaluationTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        if (HasFatalFailure())
            return;
        createForm();
        dialog = &CreateForm3();
    }
    void TearDown() override {
        DestroyForm3();
        AppTest::TearDown();
    }

    // The dialog as shown after the answers were gathered from the window.
    void activate(std::int32_t optimalNumber = 2500) {
        EventParams.OptimalNumber = optimalNumber;
        EventParams.EventDay = 5;
        EventParams.EventMonth = 3;
        EventParams.EventYear = 2010;
        EventParams.EventName.assign("Concert");
        EventParams.EstimatedBy.assign("Piet");
        EventParams.DateMade.assign("20091231");
        EventParams.DateLastChange.assign("20100301");
        // Showing the dialog activates it.
        if (dialog->isVisible())
            dialog->FormActivate();
        else
            dialog->show();
    }
    // The dialog shown and active, ready for the keyboard. Call it inside
    // ASSERT_NO_FATAL_FAILURE.
    void activateForTheKeyboard() {
        activate();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    }
    void clickOk() { QTest::mouseClick(dialog->BitBtn2, Qt::LeftButton); }
    // A click on the button's circle.
    void chooseYes() { QTest::mouseClick(dialog->RadioB22, Qt::LeftButton, {}, QPoint(6, 8)); }
    void chooseNone() { QTest::mouseClick(dialog->RadioB21, Qt::LeftButton, {}, QPoint(6, 8)); }

    QString confirmation() const {
        return QStringLiteral("File ") + EvalFile + QStringLiteral(" has been extended.");
    }
    void expectOneMessage(const QString& text, TMsgDlgType type) {
        const auto messages = zavtest::takeMessages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, text);
        EXPECT_EQ(messages[0].type, type);
    }

    TForm3* dialog = nullptr;
};

TEST_F(EvaluationTest, ActivationSetsTextsAndResetsInputs) {
    dialog->ChB341->setChecked(true); // kept from an earlier use
    dialog->Edit44->setText(QStringLiteral("9"));
    activate(-999);

    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("ZAV - Valdora - Evaluation of event"));
    EXPECT_EQ(dialog->Label01->text(), QStringLiteral("Concert"));
    EXPECT_EQ(dialog->Label02->text(), QStringLiteral("date: 5-3-2010"));
    EXPECT_EQ(dialog->Label38->text(), QStringLiteral("violence"));
    EXPECT_EQ(dialog->BitBtn1->text(), QStringLiteral("cancel"));
    // An empty optimal number in the window is offered as it is stored.
    EXPECT_EQ(dialog->Edit12->text(), QStringLiteral("-999"));
    EXPECT_EQ(dialog->Edit18->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog->Edit44->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog->ComboB48->currentText(), QStringLiteral("none"));
    EXPECT_EQ(dialog->ComboB48->count(), 3);
    EXPECT_TRUE(dialog->RadioB21->isChecked());
    EXPECT_FALSE(dialog->RadioB22->isChecked());
    EXPECT_FALSE(dialog->Panel20->isVisibleTo(dialog));
    EXPECT_TRUE(dialog->ChB341->isChecked());

    zavtest::storeSettings(true, workDir);
    activate();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("ZAV - Valdora - Evaluate evenement"));
    EXPECT_EQ(dialog->Label02->text(), QStringLiteral("datum: 5-3-2010"));
    EXPECT_EQ(dialog->Label23->text(), QStringLiteral(" tijdens / na afloop"));
    EXPECT_EQ(dialog->Label38->text(), QStringLiteral("geweld"));
    EXPECT_EQ(dialog->ComboB48->itemText(2), QStringLiteral("veel"));
}

TEST_F(EvaluationTest, RadioButtonsShowAndHideThePanel) {
    activate();
    chooseYes();
    EXPECT_TRUE(dialog->Panel20->isVisibleTo(dialog));
    EXPECT_FALSE(dialog->RadioB21->isChecked());
    chooseNone();
    EXPECT_FALSE(dialog->Panel20->isVisibleTo(dialog));
    EXPECT_FALSE(dialog->RadioB22->isChecked());

    // A second click on the chosen button keeps it chosen, so the panel and
    // the flags that are stored agree.
    chooseYes();
    dialog->ChB341->setChecked(true);
    chooseYes();
    EXPECT_TRUE(dialog->RadioB22->isChecked());
    EXPECT_TRUE(dialog->Panel20->isVisibleTo(dialog));
    EXPECT_EQ(dialog->BuildEvaluation().ViolenceDuring, 1);
    chooseNone();
    chooseNone();
    EXPECT_TRUE(dialog->RadioB21->isChecked());
    EXPECT_FALSE(dialog->RadioB22->isChecked());
}

TEST_F(EvaluationTest, EachCheckBoxReachesItsOwnField) {
    // Fields 69 to 86 of the record in the order the boxes are stored; the
    // almost-violence box of "during" sits between the two pushing boxes.
    const char* const boxes[] = {"ChB241", "ChB242", "ChB251", "ChB252", "ChB261", "ChB262",
                                 "ChB271", "ChB272", "ChB281", "ChB282", "ChB341", "ChB342",
                                 "ChB351", "ChB381", "ChB352", "ChB361", "ChB362", "ChB382"};
    activate();
    chooseYes();
    for (std::size_t i = 0; i < std::size(boxes); ++i) {
        for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
            box->setChecked(box->objectName() == QLatin1String(boxes[i]));
        const EvaluationRecordBytes bytes = EncodeEventEvaluation(dialog->BuildEvaluation());
        for (std::size_t field = 69; field <= 86; ++field)
            EXPECT_EQ(zav::bytes::getInt32(bytes.data() + 4 * field), field == 69 + i ? 1 : 0)
                << boxes[i] << " field " << field;
    }
    // While "none" is chosen every flag is 0.
    chooseNone();
    const EvaluationRecordBytes none = EncodeEventEvaluation(dialog->BuildEvaluation());
    for (std::size_t field = 69; field <= 86; ++field)
        EXPECT_EQ(zav::bytes::getInt32(none.data() + 4 * field), 0) << field;
}

// Brought back after being minimised, the dialog keeps every entry: only
// the program's showing of it resets them, not the window system's.
TEST_F(EvaluationTest, MinimisedAndRestoredKeepsItsEntries) {
    activate();
    dialog->Edit12->setText(QStringLiteral("1800"));
    dialog->Edit15->setText(QStringLiteral("12"));
    dialog->Edit45->setText(QStringLiteral("4"));
    dialog->ComboB48->setCurrentIndex(2);
    chooseYes();
    dialog->ChB351->setChecked(true);

    dialog->showMinimized();
    dialog->showNormal();
    EXPECT_EQ(dialog->Edit12->text(), QStringLiteral("1800"));
    EXPECT_EQ(dialog->Edit15->text(), QStringLiteral("12"));
    EXPECT_EQ(dialog->Edit45->text(), QStringLiteral("4"));
    EXPECT_EQ(dialog->ComboB48->currentIndex(), 2);
    EXPECT_TRUE(dialog->RadioB22->isChecked());
    EXPECT_TRUE(dialog->Panel20->isVisibleTo(dialog));
    EXPECT_TRUE(dialog->ChB351->isChecked());
}

TEST_F(EvaluationTest, NumberFieldsTakeDigitsOnly) {
    activate();
    dialog->Edit14->clear();
    QTest::keyClicks(dialog->Edit14, QStringLiteral("1a-2 3"));
    EXPECT_EQ(dialog->Edit14->text(), QStringLiteral("123"));
    QTest::keyClick(dialog->Edit14, Qt::Key_Backspace);
    EXPECT_EQ(dialog->Edit14->text(), QStringLiteral("12"));
    // The count fields have no filter.
    dialog->Edit44->clear();
    QTest::keyClicks(dialog->Edit44, QStringLiteral("1a"));
    EXPECT_EQ(dialog->Edit44->text(), QStringLiteral("1a"));
}

// The fields of the numbers present take the keys of the main window's
// numeric edits (Ctrl+A then "12" gives "12") and nothing from the
// clipboard.
TEST_F(EvaluationTest, NumberFieldsOfThePresentTakeTheKeysOfTheNumericEdits) {
    ASSERT_NO_FATAL_FAILURE(activateForTheKeyboard());
    for (QLineEdit* field : {dialog->Edit12, dialog->Edit14, dialog->Edit15, dialog->Edit16,
                             dialog->Edit17, dialog->Edit18}) {
        SCOPED_TRACE(field->objectName().toStdString());
        field->setFocus();
        ASSERT_TRUE(field->hasFocus());
        apptest::expectThePlatformsKeysForMovingSelectingAndCopying(*field);
        apptest::expectNothingFromTheClipboard(*field, *field);
    }
}

// Whatever ended the last opening (the focus in the panel that the new
// opening hides, or on a button), each opening starts in the first field
// with ok as the Enter button: Enter stores the record.
TEST_F(EvaluationTest, EachOpeningStartsInTheFirstFieldWhereEnterStores) {
    struct Case {
        const char* lastEnd;
        std::function<void(TForm3&)> end;
        bool stored;
    };
    const auto inThePanel = [](TForm3& d) {
        QTest::mouseClick(d.RadioB22, Qt::LeftButton, {}, QPoint(6, 8));
        d.ChB351->setFocus();
        return d.ChB351;
    };
    const Case cases[] = {
        {"nothing: the first opening", nullptr, false},
        {"Enter in the panel", [&](TForm3& d) { QTest::keyClick(inThePanel(d), Qt::Key_Return); },
         true},
        {"Escape in the panel", [&](TForm3& d) { QTest::keyClick(inThePanel(d), Qt::Key_Escape); },
         false},
        {"a click on cancel", [](TForm3& d) { QTest::mouseClick(d.BitBtn1, Qt::LeftButton); },
         false},
        {"a click on ok", [](TForm3& d) { QTest::mouseClick(d.BitBtn2, Qt::LeftButton); }, true},
    };
    qsizetype records = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastEnd);
        if (c.end) {
            ASSERT_NO_FATAL_FAILURE(activateForTheKeyboard());
            c.end(*dialog);
            EXPECT_FALSE(dialog->isVisible());
            if (c.stored) {
                expectOneMessage(confirmation(), TMsgDlgType::mtInformation);
                ++records;
            }
        }

        ASSERT_NO_FATAL_FAILURE(activateForTheKeyboard());
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("Edit12"));
        EXPECT_TRUE(dialog->BitBtn2->isDefault());
        dialog->setResult(QDialog::Rejected);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ++records;
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        expectOneMessage(confirmation(), TMsgDlgType::mtInformation);
        EXPECT_EQ(zavtest::readAll(EvalFile).size(), records * 440);
    }
}

TEST_F(EvaluationTest, StoresTheRecordAndAppendsTheNext) {
    activate();
    dialog->Edit14->setText(QStringLiteral("40"));
    dialog->Edit47->setText(QStringLiteral("3"));
    dialog->ComboB48->setCurrentIndex(2);
    chooseYes();
    dialog->ChB341->setChecked(true); // violence during
    dialog->ChB362->setChecked(true); // accidents after
    clickOk();
    expectOneMessage(confirmation(), TMsgDlgType::mtInformation);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);

    const QByteArray first = zavtest::readAll(EvalFile);
    ASSERT_EQ(first.size(), 440);
    EXPECT_EQ(int32At(first, 28), 2500); // OptimalNumber of the answers
    EXPECT_EQ(int32At(first, 252), 2500);
    EXPECT_EQ(int32At(first, 256), 40);
    for (qsizetype offset = 276; offset <= 344; offset += 4)
        EXPECT_EQ(int32At(first, offset), offset == 316 || offset == 340 ? 1 : 0) << offset;
    EXPECT_EQ(int32At(first, 360), 3);
    EXPECT_EQ(int32At(first, 364), 2);
    EXPECT_EQ(int32At(first, 368), 1);
    EXPECT_EQ(first.mid(372, 8), QByteArray("\x07"
                                            "Concert"));
    EXPECT_EQ(first.mid(397, 5), QByteArray("\x04"
                                            "Piet"));
    EXPECT_EQ(first.mid(422, 9), QByteArray(9, '\0')); // date made never stored
    EXPECT_EQ(first.mid(431, 9), QByteArray("\x08"
                                            "20100301"));

    // "none" with boxes still checked: every flag 0; the record goes after
    // the first one.
    activate();
    EXPECT_TRUE(dialog->ChB341->isChecked());
    clickOk();
    expectOneMessage(confirmation(), TMsgDlgType::mtInformation);
    const QByteArray both = zavtest::readAll(EvalFile);
    ASSERT_EQ(both.size(), 880);
    EXPECT_EQ(both.left(440), first);
    for (qsizetype offset = 440 + 276; offset <= 440 + 344; offset += 4)
        EXPECT_EQ(int32At(both, offset), 0) << offset;
    EXPECT_EQ(int32At(both, 440 + 364), 0);
}

TEST_F(EvaluationTest, IncompleteTailIsOverwritten) {
    zavtest::writeFile(EvalFile, QByteArray(440, 'a') + QByteArray(60, 'b'));
    activate();
    clickOk();
    expectOneMessage(confirmation(), TMsgDlgType::mtInformation);
    const QByteArray bytes = zavtest::readAll(EvalFile);
    ASSERT_EQ(bytes.size(), 880);
    EXPECT_EQ(bytes.left(440), QByteArray(440, 'a'));
    EXPECT_EQ(int32At(bytes, 440 + 368), 1);
}

TEST_F(EvaluationTest, UnwritableFileIsReportedNotConfirmed) {
    // A directory where the file should be: it cannot be opened for writing.
    ASSERT_TRUE(QDir(dataDir).mkdir(QStringLiteral("Evaluaties.rp")));
    activate();
    clickOk();
    expectOneMessage(ErrorMessage(101, EvalFile), TMsgDlgType::mtWarning);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// A full disk: the record that does not fit is reported, not confirmed, and
// the file ends with its last whole record, as before the store.
TEST_F(EvaluationTest, ARecordThatDoesNotFitIsCutAwayWhole) {
    const QByteArray nine(9 * 440, 'r');
    zavtest::writeFile(EvalFile, nine);
    activate();
    {
        zavtest::FileSizeLimit full(9 * 440 + 136);
        clickOk();
    }
    expectOneMessage(ErrorMessage(101, EvalFile), TMsgDlgType::mtWarning);
    EXPECT_EQ(zavtest::readAll(EvalFile), nine);
}

// Something else at the file's name: nothing waits, nothing is written
// into it or through it, no link's target is created; the store is
// reported as failed.
TEST_F(EvaluationTest, SomethingElseInPlaceOfTheFile) {
    for (const zavtest::Fault fault : zavtest::kFaults) {
        const zavtest::FaultState state =
            zavtest::replaceWithFault(fault, EvalFile, zavtest::FaultFor::Writing);
        activate();
        {
            zavtest::HangGuard guard(zavtest::faultName(fault));
            clickOk();
        }
        expectOneMessage(ErrorMessage(101, EvalFile), TMsgDlgType::mtWarning);
        EXPECT_TRUE(zavtest::faultUntouched(fault, state));
    }
}

// A sync that the disk refuses is reported, not confirmed. The record's
// own sync fails before the store is done: the file keeps the records it
// had. The folder is synced only when the store created the file; its sync
// failing is reported too, while a file system that cannot sync a folder
// (EINVAL) has nothing to sync.
TEST_F(EvaluationTest, ASyncTheDiskRefusesIsReportedNotConfirmed) {
    const QByteArray one(440, 'r');
    struct Case {
        const char* name;
        bool fileThere;
        zavtest::SyncsOf failing;
        int error;
        bool confirmed;
        qsizetype size;
    } const cases[] = {
        {"record's sync fails", true, zavtest::SyncsOf::Files, EIO, false, 440},
        {"record's sync fails, new file", false, zavtest::SyncsOf::Files, EIO, false, 0},
        {"new file's folder sync fails", false, zavtest::SyncsOf::Folders, EIO, false, 440},
        {"folder cannot be synced", false, zavtest::SyncsOf::Folders, EINVAL, true, 440},
        {"no folder sync for a file there", true, zavtest::SyncsOf::Folders, EIO, true, 880},
    };
    for (const Case& c : cases) {
        QFile::remove(EvalFile);
        if (c.fileThere)
            zavtest::writeFile(EvalFile, one);
        activate();
        {
            zavtest::FailingSyncs disk(c.failing, c.error);
            clickOk();
        }
        SCOPED_TRACE(c.name);
        expectOneMessage(c.confirmed ? confirmation() : ErrorMessage(101, EvalFile),
                         c.confirmed ? TMsgDlgType::mtInformation : TMsgDlgType::mtWarning);
        const QByteArray bytes = zavtest::readAll(EvalFile);
        EXPECT_EQ(bytes.size(), c.size);
        if (c.fileThere) {
            EXPECT_EQ(bytes.left(440), one);
        }
    }
}

namespace {

// The lock call of a file system without locks, or of one that fails.
int g_lockError = 0;
int failingLock(int, int, struct flock*) {
    errno = g_lockError;
    return -1;
}

} // namespace

// Where the file system gives no locks (ENOLCK: a network folder without
// its lock service) the record is stored unlocked, as the computations go
// on unlocked there; any other failure to lock is reported.
TEST_F(EvaluationTest, StoresUnlockedWhereTheFileSystemGivesNoLocks) {
    const QByteArray one(440, 'r');
    for (const int error : {ENOLCK, EDEADLK}) {
        zavtest::writeFile(EvalFile, one);
        activate();
        g_lockError = error;
        SetLockCall(&failingLock);
        clickOk();
        SetLockCall(nullptr);
        const bool stored = error == ENOLCK;
        expectOneMessage(stored ? confirmation() : ErrorMessage(101, EvalFile),
                         stored ? TMsgDlgType::mtInformation : TMsgDlgType::mtWarning);
        const QByteArray bytes = zavtest::readAll(EvalFile);
        EXPECT_EQ(bytes.size(), stored ? 880 : 440) << error;
        EXPECT_EQ(bytes.left(440), one) << error;
    }
}

// Once the record is on the disk the store is done, also in a folder the
// user may write but not read, which cannot be opened for its sync: the
// store is not reported as failed (and stored again by a second try). Run
// as an ordinary user: root may open any folder.
TEST(EvaluationFile, AFolderThatCannotBeOpenedForItsSyncStillStores) {
    zavtest::UserFolder folder;
    const QString file = folder.path() + "/Evaluaties.rp";
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0300), 0);
    const EvaluationRecordBytes record = EncodeEventEvaluation(TEventEvaluation{});
    const int status =
        zavtest::runInChild([&] { return AppendEvaluationRecord(file, record); }, true);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    if (WEXITSTATUS(status) == zavtest::kCannotDropPrivileges)
        GTEST_SKIP() << "cannot become the user nobody";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const QByteArray bytes = zavtest::readAll(file);
    EXPECT_EQ(bytes, QByteArray(reinterpret_cast<const char*>(record.data()), 440));
}

TEST_F(EvaluationTest, BadNumberFieldIsShownAndTheDialogKeepsEveryEntry) {
    struct Case {
        QLineEdit* TForm3::*field;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {&TForm3::Edit45, "12a", "'12a' is not a valid integer value"},
        {&TForm3::Edit12, "", "'' is not a valid integer value"},
        {&TForm3::Edit47, "99999999999", "'99999999999' is not a valid integer value"},
        {&TForm3::Edit44, "abc", "'abc' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        activate();
        chooseYes();
        dialog->Edit15->setText(QStringLiteral("7"));
        dialog->ChB351->setChecked(true);
        dialog->ComboB48->setCurrentIndex(2);
        QLineEdit* field = dialog->*c.field;
        field->setText(QString::fromLatin1(c.text));
        dialog->setResult(QDialog::Rejected);
        clickOk();
        expectOneMessage(QString::fromLatin1(c.message), TMsgDlgType::mtError);
        EXPECT_FALSE(QFileInfo::exists(EvalFile)) << c.text;

        // The dialog stays open with every entry; the bad field has the
        // focus with its text selected, ready to be typed over.
        EXPECT_TRUE(dialog->isVisible()) << c.text;
        EXPECT_EQ(dialog->result(), QDialog::Rejected) << c.text;
        EXPECT_EQ(field->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(dialog->focusWidget(), field) << c.text;
        EXPECT_EQ(field->selectedText(), QString::fromLatin1(c.text));
        EXPECT_EQ(dialog->Edit15->text(), QStringLiteral("7"));
        EXPECT_TRUE(dialog->ChB351->isChecked());
        EXPECT_TRUE(dialog->RadioB22->isChecked());
        EXPECT_TRUE(dialog->Panel20->isVisibleTo(dialog));
        EXPECT_EQ(dialog->ComboB48->currentIndex(), 2);

        // Mended, the same entries are stored.
        field->setText(QStringLiteral("3"));
        clickOk();
        expectOneMessage(confirmation(), TMsgDlgType::mtInformation);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        const QByteArray stored = zavtest::readAll(EvalFile);
        ASSERT_EQ(stored.size(), 440);
        EXPECT_EQ(int32At(stored, 260), 7);
        EXPECT_EQ(int32At(stored, 324), 1); // pushing during
        EXPECT_EQ(int32At(stored, 364), 2);
        ASSERT_TRUE(QFile::remove(EvalFile));
    }
    // The first bad field in field order is the one reported.
    activate();
    dialog->Edit44->setText(QStringLiteral("y"));
    dialog->Edit14->setText(QStringLiteral("x"));
    clickOk();
    expectOneMessage(QStringLiteral("'x' is not a valid integer value"), TMsgDlgType::mtError);
    EXPECT_EQ(dialog->focusWidget(), dialog->Edit14);
}

TEST_F(EvaluationTest, ThreateningSituationsFollowsTheListText) {
    activate();
    struct Case {
        const char* text;
        int index;
    };
    for (const Case& c : {Case{"none", 0}, Case{"few", 1}, Case{"much", 2}, Case{"lots", -1}}) {
        dialog->ComboB48->setEditText(QString::fromLatin1(c.text));
        EXPECT_EQ(dialog->BuildEvaluation().ThreateningSituations, c.index) << c.text;
    }
}

TEST_F(EvaluationTest, CancelStoresNothing) {
    activate();
    QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(QFileInfo::exists(EvalFile));

    // Enter on the cancel button with the focus cancels too.
    activate();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    dialog->BitBtn1->setFocus();
    QTest::keyClick(dialog->BitBtn1, Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(QFileInfo::exists(EvalFile));
}

TEST_F(EvaluationTest, MenuItemGathersAndShowsTheDialog) {
    // The window's answers reach the dialog: the name typed on the first
    // page is the dialog's heading.
    form->page(11).edit(QStringLiteral("EditTS1101"))->setText(QStringLiteral("Marathon"));
    static QString heading;
    SetEvalDialogRunner([](TForm3& d) {
        d.show();
        heading = d.Label01->text();
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
        return d.result();
    });
    form->findChild<QAction*>(QStringLiteral("M_Eval1"))->trigger();
    QCoreApplication::processEvents(); // the dialog opens after the trigger
    SetEvalDialogRunner(nullptr);
    EXPECT_EQ(heading, QStringLiteral("Marathon"));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(QFileInfo::exists(EvalFile));
}

// Chosen on the menu bar with the keyboard (Alt, arrows, Enter), the dialog
// leaves the focus in the field the user came from when it closes, however
// it closes: the next keys type there.
TEST_F(EvaluationTest, ChosenOnTheMenuBarWithTheKeyboardTheFocusGoesBackToTheField) {
    struct Case {
        const char* end;
        Qt::Key key;
        bool stored;
    };
    const Case cases[] = {{"Escape", Qt::Key_Escape, false}, {"Enter", Qt::Key_Return, true}};
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QLineEdit* name = form->page(11).edit(QStringLiteral("EditTS1101"));
    static Qt::Key endKey;
    static bool shown;
    // The dialog as the program runs it, ended by a key once it is the
    // active modal window.
    SetEvalDialogRunner([](TForm3& d) {
        static std::function<void()> end;
        end = [&d] {
            if (QApplication::activeModalWidget() != &d || !d.isActiveWindow()) {
                if (QApplication::activeModalWidget() == &d)
                    d.activateWindow(); // as a window manager does
                QTimer::singleShot(1, &d, end);
                return;
            }
            shown = true;
            QTest::keyClick(QApplication::focusWidget(), endKey);
        };
        QTimer::singleShot(0, &d, end);
        return d.exec();
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        zavtest::HangGuard guard("the evaluation dialog chosen on the menu bar");
        name->setFocus();
        endKey = c.key;
        shown = false;
        QTest::keyClick(name, Qt::Key_Alt);
        ASSERT_EQ(QApplication::focusWidget(), form->menuBar());
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Return}) // "evaluation"
            QTest::keyClick(form->menuBar(), key);
        ASSERT_TRUE(
            QTest::qWaitFor([] { return shown && Form3 != nullptr && !Form3->isVisible(); }));
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), name->objectName());
        if (c.stored)
            expectOneMessage(confirmation(), TMsgDlgType::mtInformation);
    }
    SetEvalDialogRunner(nullptr);
}

TEST_F(EvaluationTest, DialogHasTitleAndCloseButtonOnlyAndBelongsToTheMainWindow) {
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    static QWindow* owner = nullptr;
    SetEvalDialogRunner([](TForm3& d) {
        // A title and a close button; no minimise or maximise button, and a
        // size of its own that no frame can change.
        zavtest::expectDialogBoxFrame(d);
        owner = zavtest::dialogOwner(d);
        return int(QDialog::Rejected);
    });
    form->findChild<QAction*>(QStringLiteral("M_Eval1"))->trigger();
    QCoreApplication::processEvents(); // the dialog opens after the trigger
    SetEvalDialogRunner(nullptr);
    // It belongs to the main window it blocks.
    EXPECT_EQ(owner, form->windowHandle());
}
