// The full computation of the main window: the compute button's road from
// the answers through the two libraries to the report and the result pages.
#include "Clock.h"
#include "ComputationLibraries.h"
#include "Report.h"
#include "ReportFile.h"
#include "Zav_00.h"
#include "Zav_01.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QPlainTextEdit& memo(const TForm1& form, const char* name) {
    auto* m = form.findChild<QPlainTextEdit*>(QString::fromLatin1(name));
    if (m == nullptr)
        throw std::logic_error(std::string("no memo ") + name);
    return *m;
}

// Keeps a second full computation from starting while one runs (pending
// window messages run during the library calls): the compute button is
// disabled and a click that still arrives is ignored.
class ComputingGuard {
public:
    ComputingGuard(bool& flag, QPushButton& button) : flag_(flag), button_(button) {
        flag_ = true;
        button_.setEnabled(false);
    }
    ~ComputingGuard() {
        flag_ = false;
        button_.setEnabled(true);
    }
    ComputingGuard(const ComputingGuard&) = delete;
    ComputingGuard& operator=(const ComputingGuard&) = delete;

private:
    bool& flag_;
    QPushButton& button_;
};

} // namespace

void TForm1::BitBtn1Click() {
    if (computing_) {
        // During a full computation the button is disabled; a click that
        // reaches it during a quick computation is carried out after it.
        fullComputationPending_ = true;
        return;
    }
    fullComputationPending_ = false;
    runFullComputation();
    // A scale moved during the computation: its quick computation runs now,
    // on the positions as they are.
    if (quickComputationPending_)
        ScrollBarTS16Change();
}

void TForm1::runFullComputation() {
    ComputingGuard guard(computing_, *BitBtn1);

    EnableResultButtons();
    HidePanels();
    Panel2->show();
    for (const char* name : {"MemoTS21", "MemoTS22", "MemoTS33", "MemoTS34", "Memo30"})
        ClearMemo(memo(*this, name));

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
    QCoreApplication::processEvents();
}

void TForm1::AddReportLine(const QString& Line) {
    AddMemoLine(memo(*this, "MemoTS21"), Line);
    AddMemoLine(*Memo30, Line);
}

void TForm1::ShowReport() {
    QPlainTextEdit& results = memo(*this, "MemoTS21");
    ClearMemo(results);
    ClearMemo(*Memo30);
    for (const QString& line : ReportHeading(CurrentDateTime()))
        AddMemoLine(*Memo30, line);
    for (const QString& line : ReportLines(*this))
        AddReportLine(line);

    QPlainTextEdit& motivation = memo(*this, "MemoTS22");
    QPlainTextEdit& third = memo(*this, "MemoTS33");
    QPlainTextEdit& fourth = memo(*this, "MemoTS34");
    for (QPlainTextEdit* m : {&motivation, &third, &fourth})
        ClearMemo(*m);

    TReportSections sections;
    if (!ReadTempReportFile(TempFile, sections))
        return; // the report stands; the library pages stay empty
    const auto fill = [](QPlainTextEdit& m, const QStringList& lines) {
        for (const QString& line : lines)
            AddMemoLine(m, line);
    };
    fill(results, sections.results);
    fill(motivation, sections.motivation);
    fill(third, sections.third);
    fill(fourth, sections.fourth);
}
