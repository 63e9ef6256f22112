#include "Zav_03.h"

#include "FileLock.h"
#include "InputPage.h"
#include "KnowledgeRecord.h"
#include "Look.h"
#include "MainLayout.h"
#include "Msgdlg.h"
#include "NumericEdit.h"
#include "Zav_00.h"
#include "Zav_01.h"
#include "ansi.h"
#include "file_access.h"
#include "posix_io.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

TForm3* Form3 = nullptr;

namespace {

using zavlook::kBlue;
using zavlook::kMaroon;
using zavlook::kNavy;

int runModal(TForm3& dialog) {
    return dialog.exec();
}

EvalDialogRunner g_evalDialogRunner = &runModal;

// The buttons stand 30 above the client area's bottom and end 8 before its
// right edge: within the line of the body frame, 4 inside the client area.
constexpr int kButtonWidth = 71;
constexpr int kButtonHeight = 22;
// Sizes of the other controls as the dialog's definition gives them.
constexpr int kEditWidth = 121;
constexpr int kEditHeight = 21;
constexpr int kCountEditWidth = 50;
constexpr int kBoxSize = 17; // a check box or radio button without caption
constexpr int kRadioWidth = 97;
// The number fields of the left column start this far right of the 84 the
// rules give, and end where the rules end them: the longest caption of the
// column, "eigen ordedienst", would touch its field.
constexpr int kNumberFieldShift = 8;
// The incident captions stand this far right of the "after" action boxes,
// not 36: "ongelukken" would touch its "during" box, which stays where the
// rules put it.
constexpr int kIncidentLabelGap = 28;

constexpr HelpContextRow kEvaluationDialogHelpContexts[] = {
    {"Label12", 810}, {"Edit12", 810},   {"Label14", 820},  {"Edit14", 820},   {"ChB241", 821},
    {"ChB242", 822},  {"Label15", 830},  {"Edit15", 830},   {"ChB251", 831},   {"ChB252", 832},
    {"Label16", 840}, {"Edit16", 840},   {"ChB261", 841},   {"ChB262", 842},   {"Label17", 850},
    {"Edit17", 850},  {"ChB271", 851},   {"ChB272", 852},   {"Label18", 860},  {"Edit18", 860},
    {"ChB281", 861},  {"ChB282", 862},   {"RadioB21", 870}, {"RadioB22", 870}, {"ChB341", 871},
    {"ChB342", 872},  {"ChB351", 881},   {"ChB352", 882},   {"ChB361", 891},   {"ChB362", 892},
    {"ChB381", 893},  {"ChB382", 894},   {"Label44", 900},  {"Edit44", 900},   {"Label45", 910},
    {"Edit45", 910},  {"Label46", 920},  {"Edit46", 920},   {"Label47", 930},  {"Edit47", 930},
    {"Label48", 940}, {"ComboB48", 940}, {"BitBtn1", 950},  {"BitBtn2", 960},
};

template <typename T> T* make(QWidget* parent, const char* name) {
    auto* w = new T(parent);
    w->setObjectName(n(name));
    return w;
}

} // namespace

// ---- The evaluation record ----

EvaluationRecordBytes EncodeEventEvaluation(const TEventEvaluation& e) {
    // The evaluation file shares the knowledge base's 440-byte layout; only
    // the order of the incident flags (numbers 79 to 86) is the dialog's own.
    namespace kb = zav::knowledge;
    static_assert(kb::kRecordSize == kEvaluationRecordSize);
    kb::TKnowledgeRecord r;
    for (int i = 0; i < TEventParameters::NumberCount; ++i)
        r.Numbers[static_cast<std::size_t>(i)] = e.Params.number(i);
    const std::int32_t observed[] = {
        e.PresentAudience,
        e.PresentSecurity,
        e.PresentPolice,
        e.PresentRiotPolice,
        e.PresentFireBrigade,
        e.PresentMedical,
        e.ActionSecurityDuring,
        e.ActionSecurityAfter,
        e.ActionPoliceDuring,
        e.ActionPoliceAfter,
        e.ActionRiotPoliceDuring,
        e.ActionRiotPoliceAfter,
        e.ActionFireBrigadeDuring,
        e.ActionFireBrigadeAfter,
        e.ActionMedicalDuring,
        e.ActionMedicalAfter,
        e.ViolenceDuring,
        e.ViolenceAfter,
        e.PushingDuring,
        e.AlmostViolenceDuring,
        e.PushingAfter,
        e.AccidentsDuring,
        e.AccidentsAfter,
        e.AlmostViolenceAfter,
        e.Arrests,
        e.Wounded,
        e.AccidentCount,
        e.Complaints,
        e.ThreateningSituations,
        e.ConstantOne,
    };
    static_assert(TEventParameters::NumberCount + std::size(observed) == kb::kNumberCount);
    std::copy(std::begin(observed), std::end(observed),
              r.Numbers.begin() + TEventParameters::NumberCount);
    r.EventName = e.EventName.str();
    r.EstimatedBy = e.EstimatedBy.str();
    r.DateMade = e.DateMade.str();
    r.DateLastChange = e.DateLastChange.str();
    EvaluationRecordBytes b{};
    kb::encodeRecord(r, b.data());
    return b;
}

namespace {

// Opens the evaluation file for reading and writing, creating it when
// missing; `created` tells which. Returns the descriptor or -1 with errno
// set.
int openEvaluationFile(const QString& path, bool& created) {
    for (;;) {
        created = true;
        int fd = zav::OpenRegularFile(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
        created = false;
        fd = zav::OpenRegularFile(path, O_RDWR | O_NOFOLLOW);
        // A file deleted since the first try is created after all.
        if (fd >= 0 || errno != ENOENT)
            return fd;
    }
}

} // namespace

int AppendEvaluationRecord(const QString& path, const EvaluationRecordBytes& record) {
    // Created for reading and writing when missing; a record is placed at
    // the last whole-record boundary, over an incomplete tail. The file
    // lies under a fixed name in the start-up directory: a link in its
    // place is refused rather than followed (its target is neither written
    // nor created), and so is anything that is no regular file.
    bool created = false;
    const int fd = openEvaluationFile(path, created);
    if (fd < 0)
        return errno;
    QCoreApplication::processEvents();
    // The file's size is taken and the record written under a lock on the
    // whole file (until the descriptor is closed), so two copies of the
    // program storing at the same moment keep both records. Where the file
    // system gives no locks (ENOLCK, a network folder without its lock
    // service), the record is stored unlocked, as the computations go on.
    struct stat st {};
    const bool locked = LockOpenFile(fd, F_WRLCK, 0, 0, true);
    if ((!locked && errno != ENOLCK) || ::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    const off_t boundary = st.st_size / static_cast<off_t>(kEvaluationRecordSize) *
                           static_cast<off_t>(kEvaluationRecordSize);
    int error = zav::WriteFully(fd, record.data(), record.size(), boundary);
    if (error == 0)
        error = zav::SyncToDisk(fd, true);
    if (error != 0) {
        // The file ends with its last whole record again, never with part
        // of one.
        (void)::ftruncate(fd, boundary);
        ::close(fd);
        return error;
    }
    if (::close(fd) != 0)
        return errno;
    // A new file's record is on the disk once its name is.
    if (created) {
        if (const int folderError = zav::SyncFolderOf(path); folderError != 0)
            return folderError;
    }
    QCoreApplication::processEvents();
    return 0;
}

std::int32_t StrToInt(const QString& text) {
    if (const std::optional<std::int32_t> value = ReadInteger(text))
        return *value;
    throw EConvertError(
        QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString());
}

// ---- The dialog ----

std::span<const HelpContextRow> EvaluationDialogHelpContexts() {
    return kEvaluationDialogHelpContexts;
}

TForm3::TForm3(QWidget* parent) : QDialog(parent, DialogBoxFlags()) {
    setObjectName(n("Form3"));
    setModal(true);

    Bevel01 = make<QFrame>(this, "Bevel01");
    Bevel01->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Label01 = make<QLabel>(this, "Label01");
    Label02 = make<QLabel>(this, "Label02");
    // The event's name is shown as typed, never as markup.
    Label01->setTextFormat(Qt::PlainText);
    Label02->setTextFormat(Qt::PlainText);
    Bevel03 = make<QFrame>(this, "Bevel03");
    Bevel03->setFrameStyle(QFrame::Box | QFrame::Sunken);

    Label10 = make<QLabel>(this, "Label10");
    Label11 = make<QLabel>(this, "Label11");
    Label12 = make<QLabel>(this, "Label12");
    Edit12 = make<QLineEdit>(this, "Edit12");
    Label14 = make<QLabel>(this, "Label14");
    Edit14 = make<QLineEdit>(this, "Edit14");
    Label15 = make<QLabel>(this, "Label15");
    Edit15 = make<QLineEdit>(this, "Edit15");
    Label16 = make<QLabel>(this, "Label16");
    Edit16 = make<QLineEdit>(this, "Edit16");
    Label17 = make<QLabel>(this, "Label17");
    Edit17 = make<QLineEdit>(this, "Edit17");
    Label18 = make<QLabel>(this, "Label18");
    Edit18 = make<QLineEdit>(this, "Edit18");

    Label20 = make<QLabel>(this, "Label20");
    Label21 = make<QLabel>(this, "Label21");
    RadioB21 = make<QRadioButton>(this, "RadioB21");
    RadioB22 = make<QRadioButton>(this, "RadioB22");
    // The two buttons uncheck each other through their handlers; a click on
    // the checked one leaves it checked.
    RadioB21->setAutoExclusive(false);
    RadioB22->setAutoExclusive(false);

    Panel20 = make<QFrame>(this, "Panel20");
    Panel20->setFrameStyle(QFrame::NoFrame);
    Label22 = make<QLabel>(Panel20, "Label22");
    Label23 = make<QLabel>(Panel20, "Label23");
    ChB241 = make<QCheckBox>(Panel20, "ChB241");
    ChB242 = make<QCheckBox>(Panel20, "ChB242");
    ChB251 = make<QCheckBox>(Panel20, "ChB251");
    ChB252 = make<QCheckBox>(Panel20, "ChB252");
    ChB261 = make<QCheckBox>(Panel20, "ChB261");
    ChB262 = make<QCheckBox>(Panel20, "ChB262");
    ChB271 = make<QCheckBox>(Panel20, "ChB271");
    ChB272 = make<QCheckBox>(Panel20, "ChB272");
    ChB281 = make<QCheckBox>(Panel20, "ChB281");
    ChB282 = make<QCheckBox>(Panel20, "ChB282");
    Label33 = make<QLabel>(Panel20, "Label33");
    Label34 = make<QLabel>(Panel20, "Label34");
    Label35 = make<QLabel>(Panel20, "Label35");
    Label36 = make<QLabel>(Panel20, "Label36");
    Label37 = make<QLabel>(Panel20, "Label37");
    Label38 = make<QLabel>(Panel20, "Label38");
    ChB341 = make<QCheckBox>(Panel20, "ChB341");
    ChB342 = make<QCheckBox>(Panel20, "ChB342");
    ChB351 = make<QCheckBox>(Panel20, "ChB351");
    ChB352 = make<QCheckBox>(Panel20, "ChB352");
    ChB361 = make<QCheckBox>(Panel20, "ChB361");
    ChB362 = make<QCheckBox>(Panel20, "ChB362");
    ChB381 = make<QCheckBox>(Panel20, "ChB381");
    ChB382 = make<QCheckBox>(Panel20, "ChB382");
    Label44 = make<QLabel>(Panel20, "Label44");
    Edit44 = make<QLineEdit>(Panel20, "Edit44");
    Label45 = make<QLabel>(Panel20, "Label45");
    Edit45 = make<QLineEdit>(Panel20, "Edit45");
    Label46 = make<QLabel>(Panel20, "Label46");
    Edit46 = make<QLineEdit>(Panel20, "Edit46");
    Label47 = make<QLabel>(Panel20, "Label47");
    Edit47 = make<QLineEdit>(Panel20, "Edit47");
    Label48 = make<QLabel>(Panel20, "Label48");
    ComboB48 = make<QComboBox>(Panel20, "ComboB48");
    ComboB48->setEditable(true);
    ComboB48->setInsertPolicy(QComboBox::NoInsert);

    BitBtn1 = make<QPushButton>(this, "BitBtn1");
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    BitBtn2 = make<QPushButton>(this, "BitBtn2");
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    // Ok is the default button (Enter); Escape cancels as the dialog does.
    // Enter on a button with the focus presses that button.
    BitBtn2->setDefault(true);

    // The fields of the numbers present take what the main window's numeric
    // edits take: typed digits and backspace, the keys for moving,
    // selecting and copying, nothing from the clipboard. Enter and Escape
    // stay the dialog's.
    auto* numeric = new KeyPressFilter(this, &TForm3::EditNKeyPress,
                                       {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape});
    for (QLineEdit* e : {Edit12, Edit14, Edit15, Edit16, Edit17, Edit18}) {
        numeric->watch(*e);
        new ClipboardKeeper(*e);
    }

    connect(RadioB21, &QRadioButton::clicked, this,
            [this] { TForm1::RunHandler([this] { RadioB21Click(); }); });
    connect(RadioB22, &QRadioButton::clicked, this,
            [this] { TForm1::RunHandler([this] { RadioB22Click(); }); });
    connect(BitBtn1, &QPushButton::clicked, this,
            [this] { TForm1::RunHandler([this] { BitBtn1Click(); }); });
    // The dialog closes also when storing fails; only a number field that
    // cannot be converted keeps it open, so no observation typed is lost.
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        bool stored = true;
        TForm1::RunHandler([this, &stored] { stored = BitBtn2Click(); });
        if (stored)
            accept();
    });

    FormCreate();
}

void TForm3::FormCreate() {
    using namespace zavlayout;
    // The dialog covers the main window as it stood at its creation.
    const int clientWidth = Settings.MainFormWidth - 2 * kFrameBorder;
    const int clientHeight = Settings.MainFormHeight - 2 * kFrameBorder - kCaptionHeight;
    move(Settings.MainFormLeft, Settings.MainFormTop);
    // The layout below is computed once for this size.
    setFixedSize(clientWidth, clientHeight);

    zavlook::SetFontAndColour(this, 11, kMaroon);
    zavlook::SetFontAndColour(Label01, 16, kNavy, true);
    for (QLabel* l : {Label10, Label11, Label20})
        zavlook::SetFontAndColour(l, 13, kNavy);
    for (QPushButton* b : {BitBtn1, BitBtn2}) {
        zavlook::SetFontAndColour(b, 11, kBlue);
        b->setIconSize(QSize(16, 16));
    }

    BitBtn1->setGeometry(clientWidth - 150, clientHeight - 30, kButtonWidth, kButtonHeight);
    BitBtn2->setGeometry(BitBtn1->x() + BitBtn1->width(), BitBtn1->y(), kButtonWidth,
                         kButtonHeight);
    BitBtn1->setEnabled(true);
    BitBtn2->setEnabled(true);

    Bevel01->setGeometry(4, 4, clientWidth - 8, 80);
    Label01->move(Bevel01->x() + 36, Bevel01->y() + 16);
    Label02->move(Label01->x(), Label01->y() + 32);
    const int bodyTop = Bevel01->y() + Bevel01->height() + 4;
    Bevel03->setGeometry(Bevel01->x(), bodyTop, Bevel01->width(), clientHeight - 4 - bodyTop);

    // Left column: the numbers present.
    Label10->move(Bevel03->x() + 8, Bevel03->y() + 8);
    Label11->move(Label10->x(), Label10->y() + 16);
    Label12->move(Label10->x() + 4, Label10->y() + 56);
    Label14->move(Label12->x(), Label12->y() + 72);
    QLabel* previous = Label14;
    for (QLabel* l : {Label15, Label16, Label17, Label18}) {
        l->move(Label12->x(), previous->y() + 24);
        previous = l;
    }
    const std::pair<QLabel*, QLineEdit*> numberRows[] = {{Label12, Edit12}, {Label14, Edit14},
                                                         {Label15, Edit15}, {Label16, Edit16},
                                                         {Label17, Edit17}, {Label18, Edit18}};
    for (const auto& [label, edit] : numberRows)
        edit->setGeometry(Label12->x() + 84 + kNumberFieldShift, label->y(),
                          kEditWidth - kNumberFieldShift, kEditHeight);

    // Right column: the development of the event.
    Label20->move(Edit12->x() + Edit12->width() + 28, Label10->y());
    Label21->move(Label20->x() + 4, Label10->y() + 32);
    RadioB21->setGeometry(Label21->x() + 96, Label21->y(), kRadioWidth, kBoxSize);
    RadioB22->setGeometry(RadioB21->x(), RadioB21->y() + RadioB21->height(), kRadioWidth, kBoxSize);

    // The panel of what happened, shown only while "yes" is chosen.
    const int panelTop = Label12->y() + 24;
    const int panelLeft = Label21->x();
    Panel20->setGeometry(panelLeft, panelTop, clientWidth - 12 - panelLeft,
                         clientHeight - 36 - panelTop);
    Label22->move(0, 0);
    Label23->move(0, 24);
    const int rows[] = {48, 72, 96, 120, 144};
    const int duringLeft = 8;
    const int afterLeft = duringLeft + 2 * kBoxSize;
    QCheckBox* const actionBoxes[][2] = {
        {ChB241, ChB242}, {ChB251, ChB252}, {ChB261, ChB262}, {ChB271, ChB272}, {ChB281, ChB282}};
    for (int r = 0; r < 5; ++r) {
        actionBoxes[r][0]->setGeometry(duringLeft, rows[r], kBoxSize, kBoxSize);
        actionBoxes[r][1]->setGeometry(afterLeft, rows[r], kBoxSize, kBoxSize);
    }
    const int incidentLabelLeft = afterLeft + kBoxSize + kIncidentLabelGap;
    Label34->move(incidentLabelLeft, rows[0]);
    Label35->move(incidentLabelLeft, rows[1]);
    Label36->move(incidentLabelLeft, rows[2]);
    Label37->move(incidentLabelLeft, rows[3] + 6);
    Label38->move(incidentLabelLeft, rows[4]);
    const int incidentDuringLeft = afterLeft + kBoxSize + 36 + 60;
    const int incidentAfterLeft = incidentDuringLeft + 2 * kBoxSize;
    const std::pair<int, std::pair<QCheckBox*, QCheckBox*>> incidentBoxes[] = {
        {rows[0], {ChB341, ChB342}},
        {rows[1], {ChB351, ChB352}},
        {rows[2], {ChB361, ChB362}},
        {rows[4], {ChB381, ChB382}}};
    for (const auto& [top, boxes] : incidentBoxes) {
        boxes.first->setGeometry(incidentDuringLeft, top, kBoxSize, kBoxSize);
        boxes.second->setGeometry(incidentAfterLeft, top, kBoxSize, kBoxSize);
    }
    Label33->move(incidentDuringLeft - 8, Label23->y());
    const int countLabelLeft = incidentDuringLeft + 96;
    const int countFieldLeft = countLabelLeft + 120;
    QLabel* const countLabels[] = {Label44, Label45, Label46, Label47, Label48};
    QWidget* const countFields[] = {Edit44, Edit45, Edit46, Edit47, ComboB48};
    for (int r = 0; r < 5; ++r) {
        countLabels[r]->move(countLabelLeft, rows[r]);
        countFields[r]->setGeometry(countFieldLeft, rows[r], kCountEditWidth, kEditHeight);
    }
    ComboB48->setFixedWidth(qMax(kCountEditWidth, Panel20->width() - countFieldLeft));
    zavlook::UseCompactDropDown(ComboB48);

    // A label on the line of a field, a radio button or a check box is as
    // high as that control: its caption, centred in its box as the
    // control's text is, stands on the same line.
    const std::pair<QLabel*, QWidget*> lines[] = {
        {Label12, Edit12}, {Label14, Edit14}, {Label15, Edit15},   {Label16, Edit16},
        {Label17, Edit17}, {Label18, Edit18}, {Label21, RadioB21}, {Label34, ChB341},
        {Label35, ChB351}, {Label36, ChB361}, {Label38, ChB381},   {Label44, Edit44},
        {Label45, Edit45}, {Label46, Edit46}, {Label47, Edit47},   {Label48, ComboB48}};
    for (const auto& [label, field] : lines)
        label->setMinimumHeight(field->height());

    SetHelpContext(this, 870);
    ApplyHelpContexts(*this, kEvaluationDialogHelpContexts);
}

void TForm3::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Shown by the program, not restored by the window system: a window
    // brought back from being minimised keeps what the user has entered.
    if (!event->spontaneous())
        TForm1::RunHandler([this] { FormActivate(); });
}

void TForm3::EditNKeyPress(QChar& Key) {
    if (Key != QChar(8) && !(Key >= QLatin1Char('0') && Key <= QLatin1Char('9')))
        Key = QChar(0);
}

void TForm3::FormActivate() {
    // A settings failure is shown; the dialog still gets its texts and
    // its fresh answers.
    TForm1::RunHandler([] { ReadSettings(); });
    Panel20->hide();

    const auto set = [](QWidget* w, const char* dutch, const char* english) {
        const QString text = LangText(dutch, english);
        if (auto* label = qobject_cast<QLabel*>(w)) {
            label->setText(text);
            label->adjustSize();
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            button->setText(text);
        }
    };
    setWindowTitle(QStringLiteral("ZAV - ") +
                   LangText(QStringLiteral("Valdora - Evaluate evenement"),
                            QStringLiteral("Valdora - Evaluation of event")));
    set(BitBtn1, "breek af", "cancel");
    set(BitBtn2, "ok", "ok");
    Label01->setText(zav::fromAnsi(EventParams.EventName.str()));
    Label01->adjustSize();
    Label02->setText(LangText(QStringLiteral("datum"), QStringLiteral("date")) +
                     QStringLiteral(": ") + QString::number(EventParams.EventDay) +
                     QLatin1Char('-') + QString::number(EventParams.EventMonth) + QLatin1Char('-') +
                     QString::number(EventParams.EventYear));
    Label02->adjustSize();
    set(Label10, "Feitelijke aantallen", "Actual numbers");
    set(Label11, "(aanwezig)", "(present)");
    set(Label12, "publiek", "audience");
    set(Label14, "eigen ordedienst", "security");
    set(Label15, "politie (regulier)", "police (regular)");
    set(Label16, "politie (ME)", "police (ME)");
    set(Label17, "brandweer", "fire brigade");
    set(Label18, "ghor", "ghor");
    set(Label20, "Verloop", "Development");
    set(Label21, "ongeregeldheden", "disturbances");
    set(RadioB21, "geen", "none");
    set(RadioB22, "wel", "yes");
    set(Label22, "optreden", "take action");
    set(Label23, " tijdens / na afloop", "during / after");
    set(Label33, " tijdens / na afloop van evenement", "during / after event");
    set(Label34, "geweld", "violence");
    set(Label35, "gedrang", "pushing");
    set(Label36, "ongelukken", "accidents");
    set(Label37, "bijna", "almost");
    Label38->setText(Label34->text());
    Label38->adjustSize();
    set(Label44, "aantal arrestaties", "number of arrests");
    set(Label45, "aantal gewonden", "number of wounded");
    set(Label46, "aantal ongelukken", "number of accidents");
    set(Label47, "aantal klachten", "number of complaints");
    set(Label48, "bedreigende situaties", "threatening situations");

    // The optimal number from the main window is the audience first offered.
    Edit12->setText(QString::number(EventParams.OptimalNumber));
    for (QLineEdit* e : {Edit14, Edit15, Edit16, Edit17, Edit18})
        e->setText(QStringLiteral("0"));
    FillEvalComboItems(ComboB48, 1);
    for (QLineEdit* e : {Edit44, Edit45, Edit46, Edit47})
        e->setText(QStringLiteral("0"));
    RadioB21->setChecked(true);
    RadioB22->setChecked(false);
    // Each opening starts in the first field, so Enter stores. The focus
    // left from the last opening would otherwise move on from the panel
    // just hidden, or stay on a button, and could land on cancel.
    Edit12->setFocus();
    QCoreApplication::processEvents();
}

void TForm3::RadioB21Click() {
    Panel20->hide();
    RadioB21->setChecked(true);
    RadioB22->setChecked(false);
}

void TForm3::RadioB22Click() {
    Panel20->show();
    RadioB22->setChecked(true);
    RadioB21->setChecked(false);
}

void TForm3::BitBtn1Click() {
    reject();
}

int TForm3::threateningIndex() const {
    return ComboB48->findText(ComboB48->currentText(), Qt::MatchExactly);
}

TEventEvaluation TForm3::BuildEvaluation() const {
    // A field that cannot be converted is named in the error.
    const auto fieldValue = [](QLineEdit* field) {
        try {
            return StrToInt(field->text());
        } catch (const EConvertError& error) {
            throw EFieldConvertError(error, field);
        }
    };
    TEventEvaluation e;
    e.Params = EventParams; // only the numbers go into the record
    e.EventName = EventParams.EventName;
    e.EstimatedBy = EventParams.EstimatedBy;
    e.DateLastChange = EventParams.DateLastChange;
    // DateMade stays empty.

    e.PresentAudience = fieldValue(Edit12);
    e.PresentSecurity = fieldValue(Edit14);
    e.PresentPolice = fieldValue(Edit15);
    e.PresentRiotPolice = fieldValue(Edit16);
    e.PresentFireBrigade = fieldValue(Edit17);
    e.PresentMedical = fieldValue(Edit18);

    // While "none" is chosen every flag is 0, whatever the hidden boxes show.
    const bool yes = RadioB22->isChecked();
    e.ActionSecurityDuring = CheckedIf(ChB241, yes);
    e.ActionSecurityAfter = CheckedIf(ChB242, yes);
    e.ActionPoliceDuring = CheckedIf(ChB251, yes);
    e.ActionPoliceAfter = CheckedIf(ChB252, yes);
    e.ActionRiotPoliceDuring = CheckedIf(ChB261, yes);
    e.ActionRiotPoliceAfter = CheckedIf(ChB262, yes);
    e.ActionFireBrigadeDuring = CheckedIf(ChB271, yes);
    e.ActionFireBrigadeAfter = CheckedIf(ChB272, yes);
    e.ActionMedicalDuring = CheckedIf(ChB281, yes);
    e.ActionMedicalAfter = CheckedIf(ChB282, yes);
    e.ViolenceDuring = CheckedIf(ChB341, yes);
    e.ViolenceAfter = CheckedIf(ChB342, yes);
    e.PushingDuring = CheckedIf(ChB351, yes);
    e.AlmostViolenceDuring = CheckedIf(ChB381, yes);
    e.PushingAfter = CheckedIf(ChB352, yes);
    e.AccidentsDuring = CheckedIf(ChB361, yes);
    e.AccidentsAfter = CheckedIf(ChB362, yes);
    e.AlmostViolenceAfter = CheckedIf(ChB382, yes);

    e.Arrests = fieldValue(Edit44);
    e.Wounded = fieldValue(Edit45);
    e.AccidentCount = fieldValue(Edit46);
    e.Complaints = fieldValue(Edit47);
    e.ThreateningSituations = threateningIndex();
    e.ConstantOne = 1;
    return e;
}

bool TForm3::BitBtn2Click() {
    TEventEvaluation evaluation;
    try {
        evaluation = BuildEvaluation();
    } catch (const EFieldConvertError& error) {
        ShowMsgDlg(QString::fromStdString(error.what()), TMsgDlgType::mtError, MsgBtn(mbOK), 0);
        error.Field->setFocus(Qt::OtherFocusReason);
        error.Field->selectAll();
        return false;
    }
    const EvaluationRecordBytes record = EncodeEventEvaluation(evaluation);
    // A record that could not be written is reported, not confirmed.
    const int error = AppendEvaluationRecord(EvalFile, record);
    if (error != 0) {
        IOErr = error;
        ReportError(101, EvalFile);
    } else {
        ShowMsgDlg(
            LangText(ShortText(QStringLiteral("File ") + EvalFile + QStringLiteral(" aangevuld.")),
                     ShortText(QStringLiteral("File ") + EvalFile +
                               QStringLiteral(" has been extended."))),
            TMsgDlgType::mtInformation, MsgBtn(mbOK), 0);
    }
    accept();
    return true;
}

void FillEvalComboItems(QComboBox* combo, int listNumber) {
    combo->clear();
    if (listNumber == 1) {
        combo->addItem(LangText(QStringLiteral("geen"), QStringLiteral("none")));
        combo->addItem(LangText(QStringLiteral("weinig"), QStringLiteral("few")));
        combo->addItem(LangText(QStringLiteral("veel"), QStringLiteral("much")));
    }
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    combo->setEditText(combo->count() > 0 ? combo->itemText(0) : QString());
}

std::int32_t CheckedIf(const QCheckBox* box, bool condition) {
    return condition && box->isChecked() ? 1 : 0;
}

TForm3& CreateForm3() {
    if (Form3 == nullptr)
        Form3 = new TForm3;
    return *Form3;
}

void DestroyForm3() {
    delete Form3;
    Form3 = nullptr;
}

void SetEvalDialogRunner(EvalDialogRunner runner) {
    g_evalDialogRunner = runner != nullptr ? runner : &runModal;
}

int RunEvalDialog(TForm3& dialog) {
    SetDialogOwner(dialog);
    return g_evalDialogRunner(dialog);
}

void TForm1::M_Eval1Click() {
    // The window's answers go into EventParams first; the dialog's result is
    // not used.
    GatherParameters();
    QCoreApplication::processEvents();
    RunEvalDialog(CreateForm3());
}
