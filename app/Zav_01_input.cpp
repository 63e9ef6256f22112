// The input pages of the main window: new data, gathering the answers into
// EventParams and showing a record again, the numeric edits' key filter
// and clipboard guard, the cascades of the organisation page and the list
// of event types.
#include "Clock.h"
#include "EventFields.h"
#include "EventTypeFile.h"
#include "FileDialog.h"
#include "InputPage.h"
#include "Look.h"
#include "Report.h"
#include "SpinEdit.h"
#include "Zav_00.h"
#include "Zav_01.h"
#include "ansi.h"
#include "event_record.h"
#include "file_access.h"

#include <QComboBox>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>
#include <QStringListModel>

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace {

// "n.a." in option list 11 and in option list 13.
constexpr int kNotApplicable11 = 6;
constexpr int kNotApplicable13 = 4;

// The character a key press types, as the keyboard delivers it to a
// one-line edit: control keys and Ctrl+letter give control characters.
// Returns false for keys that type nothing (arrows, Delete, Tab, ...): Tab
// moves the focus and Delete edits without typing, although the keyboard
// gives both a text. A text of more than one character (a composed sequence,
// a character outside the basic plane) is no digit: it comes back as a
// character the filters drop.
bool typedCharacter(const QKeyEvent& e, QChar& c) {
    const int key = e.key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Delete)
        return false;
    if ((e.modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z) {
        c = QChar(static_cast<char16_t>(key - Qt::Key_A + 1));
        return true;
    }
    switch (key) {
    case Qt::Key_Backspace:
        c = QChar(8);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        c = QChar(13);
        return true;
    case Qt::Key_Escape:
        c = QChar(27);
        return true;
    default:
        break;
    }
    if (e.text().isEmpty())
        return false;
    c = e.text().size() == 1 ? e.text().at(0) : QChar(QChar::ReplacementCharacter);
    return true;
}

// The platform's keys that move the cursor, select, copy or delete in a
// one-line edit (Ctrl+A, Ctrl+C, Home, Shift+End, ...). They type no
// character, although some of them are Ctrl+letter. Paste and cut are not
// among them: the clipboard guard keeps those out. Backspace is not either:
// it reaches the key filters as the character they let pass; Delete types
// nothing (typedCharacter).
bool movesSelectsCopiesOrDeletes(const QKeyEvent& e) {
    static constexpr QKeySequence::StandardKey kKeys[] = {
        QKeySequence::SelectAll,
        QKeySequence::Deselect,
        QKeySequence::Copy,
        QKeySequence::MoveToNextChar,
        QKeySequence::MoveToPreviousChar,
        QKeySequence::MoveToNextWord,
        QKeySequence::MoveToPreviousWord,
        QKeySequence::MoveToStartOfLine,
        QKeySequence::MoveToEndOfLine,
        QKeySequence::MoveToStartOfBlock,
        QKeySequence::MoveToEndOfBlock,
        QKeySequence::MoveToStartOfDocument,
        QKeySequence::MoveToEndOfDocument,
        QKeySequence::SelectNextChar,
        QKeySequence::SelectPreviousChar,
        QKeySequence::SelectNextWord,
        QKeySequence::SelectPreviousWord,
        QKeySequence::SelectStartOfLine,
        QKeySequence::SelectEndOfLine,
        QKeySequence::SelectStartOfBlock,
        QKeySequence::SelectEndOfBlock,
        QKeySequence::SelectStartOfDocument,
        QKeySequence::SelectEndOfDocument,
        QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfWord,
        QKeySequence::DeleteEndOfLine,
        QKeySequence::DeleteCompleteLine,
    };
    return std::any_of(std::begin(kKeys), std::end(kKeys),
                       [&e](QKeySequence::StandardKey key) { return e.matches(key); });
}

// Runs a key filter of the main window on every key that types a
// character into the watched edits; a character turned into 0 is dropped.
// The platform's keys for moving, selecting, copying and deleting pass.
class KeyPressFilter : public QObject {
public:
    KeyPressFilter(TForm1& form, void (TForm1::*filter)(QChar&))
        : QObject(&form), form_(form), filter_(filter) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (movesSelectsCopiesOrDeletes(key))
            return false;
        QChar c;
        if (!typedCharacter(key, c))
            return false;
        bool drop = false;
        TForm1& form = form_;
        void (TForm1::*const filter)(QChar&) = filter_;
        TForm1::RunHandler([&form, filter, &c, &drop] {
            (form.*filter)(c);
            drop = c.isNull();
        });
        return drop;
    }

private:
    TForm1& form_;
    void (TForm1::*filter_)(QChar&);
};

// Keeps the clipboard out of a numeric edit: the platform's paste and cut
// keys, the paste and cut of its context menu, the middle click (which on
// X11 pastes the selection) and dropped text never reach it. Copying stays:
// the context menu offers copy and select all.
class ClipboardKeeper : public QObject {
public:
    using QObject::QObject;

    void watch(QLineEdit& edit) {
        edit.setAcceptDrops(false);
        edit.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit == nullptr)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            return pastesOrCuts(*static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        case QEvent::ContextMenu: {
            // The edit's own menu as it offers it when read-only: copy and
            // select all, no cut, paste, delete or undo.
            const bool readOnly = edit->isReadOnly();
            edit->setReadOnly(true);
            QMenu* menu = edit->createStandardContextMenu();
            edit->setReadOnly(readOnly);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        default:
            return false;
        }
    }

private:
    static bool pastesOrCuts(const QKeyEvent& e) {
        if (e.matches(QKeySequence::Paste) || e.matches(QKeySequence::Cut))
            return true;
        const int key = e.key();
        if (key == Qt::Key_Paste || key == Qt::Key_Cut)
            return true;
        // Shift+Insert pastes and Shift+Delete cuts, also with Ctrl (on X11
        // Ctrl+Shift+Insert pastes the selection).
        return (key == Qt::Key_Insert || key == Qt::Key_Delete) &&
               (e.modifiers() & Qt::ShiftModifier);
    }
};

// The position of the chosen event type: the item the user picked, or for a
// typed text the item that reads exactly so (-1 when none).
int chosenEventType(const QComboBox& combo) {
    const int index = combo.currentIndex();
    if (index >= 0 && combo.itemText(index) == combo.currentText())
        return index;
    return combo.findText(combo.currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

// The answer an input holds now: a number's text (as the record's strings,
// at most 255 characters) read by StrToIntChecked, the index of the chosen
// item, or the scale's position. The 8-bit form of the text need not be
// made: it changes only characters that are no digits either way.
std::int32_t inputValue(InputPage& p, const FieldInput& f) {
    const QString name = n(f.control);
    switch (f.kind) {
    case FieldInputKind::Edit:
        return StrToIntChecked(ShortText(p.edit(name)->text()));
    case FieldInputKind::Spin:
        return StrToIntChecked(ShortText(p.spin(name)->text()));
    case FieldInputKind::List:
        return p.combo(name)->currentIndex();
    case FieldInputKind::Scale:
        break;
    }
    return p.scrollBar(name)->value();
}

// Puts an answer into an edit, spin or list input; a value that is no index
// of a list leaves no item chosen. Scales are left to the callers: each move
// runs the quick computation, so they move after every other input is set.
void showInputValue(InputPage& p, const FieldInput& f, std::int32_t value) {
    const QString name = n(f.control);
    switch (f.kind) {
    case FieldInputKind::Edit:
        p.edit(name)->setText(QString::number(value));
        break;
    case FieldInputKind::Spin:
        p.spin(name)->setText(QString::number(value));
        break;
    case FieldInputKind::List:
        p.combo(name)->setCurrentIndex(value);
        break;
    case FieldInputKind::Scale:
        break;
    }
}

} // namespace

void TForm1::connectInputHandlers() {
    auto* numeric = new KeyPressFilter(*this, &TForm1::EditKeyPressN);
    auto* clipboardKeeper = new ClipboardKeeper(this);
    for (const FieldInput& f : FieldInputs()) {
        if (f.kind != FieldInputKind::Edit)
            continue;
        QLineEdit* edit = page(f.page).edit(n(f.control));
        edit->installEventFilter(numeric);
        clipboardKeeper->watch(*edit);
    }

    const auto onUserChoice = [this](const char* name, int pageNumber, void (TForm1::*handler)()) {
        connect(page(pageNumber).combo(n(name)), &QComboBox::activated, this,
                [this, handler] { RunHandler([this, handler] { (this->*handler)(); }); });
    };
    onUserChoice("ComboTS1403", 14, &TForm1::ComboTS1403Change);
    onUserChoice("ComboTS1405", 14, &TForm1::ComboTS1405Change);
    onUserChoice("ComboTS1408", 14, &TForm1::ComboTS1408Change);
    onUserChoice("ComboTS1102", 11, &TForm1::ComboTS1102Change);
    connect(page(11).combo(n("ComboTS1102"))->lineEdit(), &QLineEdit::textEdited, this,
            [this] { RunHandler([this] { ComboTS1102Change(); }); });

    // A scale runs its handler whenever its position takes a new value,
    // also when code sets it.
    for (const char* name : {"ScrollBarTS1601", "ScrollBarTS1604"})
        connect(page(16).scrollBar(n(name)), &QScrollBar::valueChanged, this,
                [this] { RunHandler([this] { ScrollBarTS16Change(); }); });
}

void TForm1::GatherParameters() {
    // Present contents only; no bound is checked. EventTypeCode,
    // EventWeekday, ReputationAuxP and DateMade are not inputs; the weekday
    // follows the gathered date.
    for (const FieldInput& f : FieldInputs())
        EventParams.number(f.field) = inputValue(page(f.page), f);
    InputPage& first = page(11);
    EventParams.EventTypeText.assign(
        zav::toAnsiString(first.combo(n("ComboTS1102"))->currentText()));
    EventParams.EventName.assign(zav::toAnsiString(first.edit(n("EditTS1101"))->text()));
    EventParams.EstimatedBy.assign(zav::toAnsiString(first.edit(n("EditTS1105"))->text()));
    EventParams.DateLastChange.assign(zav::toAnsiString(DateOfLastChange));
    if (EventParams.EstimatedBy.Length == 0)
        EventParams.EstimatedBy.assign("???");
    SetEventWeekday(EventParams);
}

void TForm1::ShowEventParams() {
    // Both scale values are taken before the first scale moves: each move
    // copies both positions into the record.
    const TEventParameters shown = EventParams;
    for (const FieldInput& f : FieldInputs())
        showInputValue(page(f.page), f, shown.number(f.field));
    InputPage& first = page(11);
    first.edit(n("EditTS1101"))->setText(zav::fromAnsi(shown.EventName.str()));
    // Setting the text is no choice of a type: the record's code stays.
    first.combo(n("ComboTS1102"))->setEditText(zav::fromAnsi(shown.EventTypeText.str()));
    first.edit(n("EditTS1105"))->setText(zav::fromAnsi(shown.EstimatedBy.str()));

    page(16).scrollBar(n("ScrollBarTS1601"))->setValue(shown.Categorisation);
    page(16).scrollBar(n("ScrollBarTS1604"))->setValue(shown.Fate);
}

void TForm1::M_New1Click() {
    ShowStatus(LangText(n("invoer nieuwe gegevens"), n("new data")), true);
    setWindowTitle(FormTitle);
    Panel0->hide();
    DisableResultButtons();
    const QString today = CurrentDateTime().date().toString(n("yyyyMMdd"));
    OpenDialog1->FileName.clear();

    InputPage& first = page(11);
    first.edit(n("EditTS1101"))->setText(LangText(n("naam"), n("name")));
    first.spin(n("SpinEditTS1131"))->setText(today.mid(6, 2));
    first.spin(n("SpinEditTS1132"))->setText(today.mid(4, 2));
    first.spin(n("SpinEditTS1133"))->setText(today.left(4));

    QLineEdit* estimatedBy = first.edit(n("EditTS1105"));
    estimatedBy->clear();
    zavlook::SetTextColour(estimatedBy, zavlook::kMaroon);
    estimatedBy->setReadOnly(false);

    for (const char* name : {"LabTS1107", "LabTS1109"}) {
        first.label(n(name))->setText(today);
        first.label(n(name))->adjustSize();
    }
    first.label(n("LabTS1108"))->hide();
    first.label(n("LabTS1109"))->hide();
    DateOfLastChange = today;

    for (const FieldInput& f : FieldInputs())
        if (!f.setByRule)
            showInputValue(page(f.page), f,
                           zav::kNewEventNumbers[static_cast<std::size_t>(f.field)]);

    // Each scale that moves runs the quick computation.
    page(16).scrollBar(n("ScrollBarTS1601"))->setValue(50);
    page(16).scrollBar(n("ScrollBarTS1604"))->setValue(50);

    PageControl1->setCurrentIndex(0);
    M_Data1Click();
    // The user starts on the first input of the first page, wherever the
    // focus was before (hiding the panels moved it elsewhere).
    first.edit(n("EditTS1101"))->setFocus();
}

void TForm1::EditKeyPressN(QChar& Key) {
    if (Key != QChar(8) && !(Key >= QLatin1Char('0') && Key <= QLatin1Char('9')))
        Key = QChar(0);
}

void TForm1::EditKeyPressR(QChar& Key) {
    if (Key != QChar(8) && Key != QLatin1Char('.') &&
        !(Key >= QLatin1Char('0') && Key <= QLatin1Char('9')))
        Key = QChar(0);
}

void TForm1::ComboTS1403Change() {
    InputPage& p = page(14);
    if (p.combo(n("ComboTS1403"))->currentIndex() != kNotApplicable11)
        return;
    p.combo(n("ComboTS1404"))->setCurrentIndex(kNotApplicable11);
    p.combo(n("ComboTS1405"))->setCurrentIndex(p.combo(n("ComboTS1404"))->currentIndex());
    p.combo(n("ComboTS1406"))->setCurrentIndex(kNotApplicable13);
}

void TForm1::ComboTS1405Change() {
    InputPage& p = page(14);
    if (p.combo(n("ComboTS1405"))->currentIndex() == kNotApplicable11)
        p.combo(n("ComboTS1406"))->setCurrentIndex(kNotApplicable13);
}

void TForm1::ComboTS1408Change() {
    InputPage& p = page(14);
    if (p.combo(n("ComboTS1408"))->currentIndex() == kNotApplicable11)
        p.combo(n("ComboTS1409"))->setCurrentIndex(kNotApplicable13);
}

void TForm1::LoadEventTypes() {
    if (zav::KindOf(EveFile) == zav::FileKind::None) {
        ReportError(1, EveFile); // the list keeps its items
        return;
    }
    EventTypeReader reader;
    IOErr = reader.open(EveFile);
    if (IOErr != 0) {
        ReportError(100, EveFile);
        return;
    }
    // A read failure leaves the names read before it in the list. The
    // failure is shown here, so that the steps after loading the list
    // (placing the controls, new data, the quick computation) still run.
    QByteArray records;
    RunHandler([&] {
        while (const unsigned char* record = reader.nextBytes())
            records.append(reinterpret_cast<const char*>(record), kEventTypeRecordSize);
        reader.close();
    });
    // The list shows a string list that is set as a whole: the names of a
    // long file are not added one by one, and for the same bytes as before
    // they are neither decoded nor sorted again.
    QComboBox* combo = page(11).combo(n("ComboTS1102"));
    auto* list = qobject_cast<QStringListModel*>(combo->model());
    if (list == nullptr) {
        list = new QStringListModel(combo);
        combo->setModel(list);
    }
    // The text's completion would look for the old list's first name in the
    // new list, name by name; it starts afresh with the new first name.
    if (QCompleter* completer = combo->completer())
        completer->setCompletionPrefix(QString());
    list->setStringList(eventTypeNames_.sorted(records, Settings.DutchLanguage));
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

void TForm1::ComboTS1102Change() {
    EventTypeReader reader;
    IOErr = reader.open(EveFile);
    if (IOErr != 0) {
        ReportError(100, EveFile);
        return;
    }
    const int chosen = chosenEventType(*page(11).combo(n("ComboTS1102")));
    try {
        TEventTypeRecord record;
        while (reader.next(record))
            if (record.TypeCode == chosen)
                EventParams.EventTypeCode = record.TypeCode;
        reader.close();
    } catch (const std::runtime_error&) {
        // Read failures while choosing a type are not reported.
    }
}
