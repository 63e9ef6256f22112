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
#include "NumericEdit.h"
#include "Report.h"
#include "SpinEdit.h"
#include "Zav_00.h"
#include "Zav_01.h"
#include "ansi.h"
#include "event_record.h"
#include "file_access.h"

#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QScrollBar>
#include <QStringListModel>

#include <stdexcept>

namespace {

// "n.a." in option list 11 and in option list 13.
constexpr int kNotApplicable11 = 6;
constexpr int kNotApplicable13 = 4;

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
    auto* numeric = new KeyPressFilter(this, [this](QChar& c) { EditKeyPressN(c); });
    for (const FieldInput& f : FieldInputs()) {
        if (f.kind != FieldInputKind::Edit)
            continue;
        QLineEdit* edit = page(f.page).edit(n(f.control));
        numeric->watch(*edit);
        new ClipboardKeeper(*edit);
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
