// The result chart and grid of the main window and the three tool buttons
// that hand the report in Memo30 on: save as text, print, copy.
#include "FileDialog.h"
#include "Help.h"
#include "Report.h"
#include "ReportOutput.h"
#include "ResultChart.h"
#include "Zav_00.h"
#include "Zav_01.h"

#include <QChartView>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTableWidget>

void TForm1::SetResultChartAndGrid() {
    if (auto* view = findChild<QChartView*>(QStringLiteral("Chart1")))
        SetResultChart(*view->chart(), Predictions);
    if (auto* grid = findChild<QTableWidget*>(QStringLiteral("StrGTS32")))
        SetResultGrid(*grid, Predictions);
}

void TForm1::SpeedB06Click() {
    Panel0->hide();
    // Any name the dialog returns is written as plain text. The file type
    // is named in the window's language.
    SaveDialog2->Filter =
        LangText(QStringLiteral("Tekst (txt)|*.txt"), QStringLiteral("Text (txt)|*.txt"));
    SaveDialog2->DefaultExt = QStringLiteral("txt");
    if (!SaveDialog2->Execute(this))
        return;
    // A failed save is reported and leaves an old file of that name whole.
    IOErr = SaveReportText(SaveDialog2->FileName, MemoLines(*Memo30));
    if (IOErr != 0)
        ReportError(101, SaveDialog2->FileName);
}

void TForm1::SpeedB07Click() {
    Panel0->hide();
    QPrinter printer;
    if (!RunPrintDialog(printer, this, HelpContextOf(PrintDialog1)))
        return;
    PrintReportLines(printer, MemoLines(*Memo30), Memo30->font(),
                     Memo30->palette().color(QPalette::Text));
}

void TForm1::SpeedB08Click() {
    Panel0->hide();
    // The selection stays in the invisible memo.
    Memo30->selectAll();
    QString text;
    for (const QString& line : MemoLines(*Memo30))
        text += line + QLatin1Char('\n');
    WriteClipboard(text);
}
