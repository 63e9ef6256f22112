// The main window's parameter files: open, save and save under a name. The
// current parameter file is the save dialog's file name.
#include "FileDialog.h"
#include "InputPage.h"
#include "Look.h"
#include "Msgdlg.h"
#include "ParameterFile.h"
#include "Report.h"
#include "Zav_00.h"
#include "Zav_01.h"
#include "ansi.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

namespace {} // namespace

void TForm1::M_Open1Click() {
    Panel0->hide();
    DisableResultButtons();
    ShowStatus(LangText(n("lees gegevens in van een bestand"), n("enter data from file")), true);
    if (!OpenDialog1->Execute(this)) {
        ShowStatus(QString(), false);
        return;
    }
    const QString fileName = OpenDialog1->FileName;
    TEventParameters record;
    IOErr = ReadParameterFile(fileName, record);
    if (IOErr != 0) {
        // A file that cannot be read, or is no parameter file, changes
        // nothing: the answers, the current file and the caption stay.
        ReportError(100, fileName);
        ShowStatus(QString(), false);
        return;
    }
    // The file's weekday field may belong to another date (or be 0): the
    // record takes the weekday of its own date before the scales run the
    // quick computation on it.
    SetEventWeekday(record);
    EventParams = record;
    SaveDialog1->FileName = fileName;

    InputPage& first = page(11);
    QLineEdit* estimatedBy = first.edit(n("EditTS1105"));
    zavlook::SetTextColour(estimatedBy, zavlook::kTeal);
    estimatedBy->setReadOnly(true);
    const QString dateMade = zav::fromAnsi(EventParams.DateMade.str());
    const QString dateLastChange = zav::fromAnsi(EventParams.DateLastChange.str());
    first.label(n("LabTS1107"))->setText(FormatFileDate(dateMade));
    first.label(n("LabTS1109"))->setText(FormatFileDate(dateLastChange));
    for (const char* name : {"LabTS1107", "LabTS1108", "LabTS1109"})
        first.label(n(name))->adjustSize();
    first.label(n("LabTS1108"))->show();
    first.label(n("LabTS1109"))->show();
    DateOfLastChange = dateLastChange;
    // Every input shows its field; the scales come last and run the quick
    // computation on the opened record.
    ShowEventParams();

    PageControl1->setCurrentIndex(0);
    M_Data1Click();
    ShowStatus(LangText(n("gegevens ingelezen van "), n("data entered from ")) + fileName, true);
    setWindowTitle(FormTitle + n(" (") + fileName + n(")"));
}

void TForm1::M_Save1Click() {
    Panel0->hide();
    ShowStatus(LangText(n("bewaar data in een bestand"), n("save data on file")), true);
    const QString fileName = SaveDialog1->FileName;
    if (fileName.isEmpty()) {
        M_SaveAs1Click();
        return;
    }
    if (QFileInfo::exists(fileName)) {
        const std::uint16_t answer =
            ShowMsgDlg(LangText(n("Bestand "), n("File ")) + fileName +
                           LangText(n(" bestaat al. Moet hij vervangen worden?"),
                                    n(" already exists. Do you want to replace it?")),
                       TMsgDlgType::mtConfirmation, MsgBtn(mbYes) | MsgBtn(mbNo), 0);
        // Only yes replaces the file: closing the question is no consent.
        if (answer != mrYes)
            return;
    }
    saveParameterFile(fileName);
}

void TForm1::M_SaveAs1Click() {
    Panel0->hide();
    ShowStatus(LangText(n("bewaar data in een bestand"), n("save data on file")), true);
    if (!SaveDialog1->Execute(this)) {
        ShowStatus(QString(), false);
        return;
    }
    saveParameterFile(SaveDialog1->FileName);
}

void TForm1::saveParameterFile(const QString& fileName) {
    GatherParameters();
    // A failed save is reported with the file's name and leaves an old file
    // whole; the status line and the caption stay as they are.
    IOErr = WriteParameterFile(fileName, EventParams);
    if (IOErr != 0) {
        ReportError(101, fileName);
        return;
    }
    ShowStatus(LangText(n("gegevens weggeschreven naar "), n("data copied to ")) + fileName, true);
    setWindowTitle(FormTitle + n(" (") + fileName + n(")"));
}
