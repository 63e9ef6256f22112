// The full computation of the main window: the compute button's road from
// the answers through the two libraries to the report and the result pages.
#include "Clock.h"
#include "ComputationLibraries.h"
#include "InputPage.h"
#include "Msgdlg.h"
#include "Report.h"
#include "ReportFile.h"
#include "TempFileShare.h"
#include "Zav_00.h"
#include "Zav_01.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>

namespace {

// Said when another window's computation outlasted the wait for the
// temporary report file.
QString AnotherWindowComputingText() {
    return LangText("Een ander venster van het programma is aan het rekenen. Er is niets "
                    "berekend; probeer het zo dadelijk opnieuw.",
                    "Another window of the program is computing. Nothing has been computed; try "
                    "again in a moment.");
}

} // namespace

void TForm1::BitBtn1Click() {
    // During a full computation the button is disabled and a click that
    // still arrives is ignored; a click during a quick computation is
    // carried out when that one has ended.
    if (running_ == Computation::Quick)
        fullComputationPending_ = true;
    if (running_ != Computation::None)
        return;
    runFullComputation();
    // A scale moved during the computation: its quick computation runs now,
    // on the positions as they are.
    if (quickComputationPending_)
        ScrollBarTS16Change();
}

void TForm1::runFullComputation() {
    const QScopedValueRollback<Computation> running(running_, Computation::Full);
    BitBtn1->setEnabled(false);
    const auto enableButton = qScopeGuard([this] { BitBtn1->setEnabled(true); });

    // From the emptying to the reading back the file holds this
    // computation's sections only, whatever another running copy of the
    // program does meanwhile. The section comes before anything changes:
    // when another window's computation outlasts the wait, the window is
    // left as it was, answers and results included, and the user is told.
    const TempFileSection section(TempFile, true);
    if (section.busy()) {
        ShowMsgDlg(AnotherWindowComputingText(), TMsgDlgType::mtWarning, MsgBtn(mbOK), 0);
        return;
    }

    // The window is drawn once, with the results in it, rather than first
    // with an empty result panel while the libraries let pending messages
    // run (which they still do: only the drawing waits).
    const bool drawing = updatesEnabled();
    setUpdatesEnabled(false);
    auto draw = qScopeGuard([this, drawing] { setUpdatesEnabled(drawing); });

    EnableResultButtons();
    HidePanels();
    Panel2->show();
    for (const char* name : {"MemoTS21", "MemoTS22", "MemoTS33", "MemoTS34", "Memo30"})
        ClearMemo(NamedChild<QPlainTextEdit>(*this, name));

    GatherParameters();
    EmptyTempReportFile(TempFile);

    // The library works on a copy; Predictions keeps the previous results
    // until the call is over and pending messages have run.
    TPredictionResults results = Predictions;
    ComputationLibraries().Comp(&EventParams, &results, &ProblemsWord, true);
    QCoreApplication::processEvents();
    Predictions = results;

    ComputationLibraries().Est(&EventParams);
    QCoreApplication::processEvents();

    ShowReport();
    SetResultChartAndGrid();
    draw.dismiss();
    setUpdatesEnabled(drawing);
    // The compute button had the focus and is hidden with its panel: the
    // keys go on at the result pages' tab bar.
    PageControl2->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
}

void TForm1::ShowReport() {
    // Each page gets its whole text at once: a page that took its lines one
    // by one would lay itself out again for every line.
    const QStringList report = ReportLines(*this);
    SetMemoLines(*Memo30, ReportHeading(CurrentDateTime()) + report);
    QPlainTextEdit& results = NamedChild<QPlainTextEdit>(*this, "MemoTS21");
    QPlainTextEdit& motivation = NamedChild<QPlainTextEdit>(*this, "MemoTS22");
    QPlainTextEdit& third = NamedChild<QPlainTextEdit>(*this, "MemoTS33");
    QPlainTextEdit& fourth = NamedChild<QPlainTextEdit>(*this, "MemoTS34");

    // A temporary report file that cannot be read leaves the library pages
    // empty; the report stands.
    TReportSections sections;
    (void)ReadTempReportFile(TempFile, sections);
    SetMemoLines(results, report + sections.results);
    SetMemoLines(motivation, sections.motivation);
    SetMemoLines(third, sections.third);
    SetMemoLines(fourth, sections.fourth);
}
