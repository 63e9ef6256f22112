// The main window TForm1: menu, tool bar, the about, data-entry and results
// panels, the status bar and the hidden report memo. Creating it runs the
// start-up steps (FormCreate); destroying it runs the leaving steps.
#pragma once

#include "EventTypeNames.h"
#include "LanguageTexts.h"
#include "PageControl.h"

#include <QMainWindow>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class InputPage;
class QAction;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QShortcut;
class QStatusBar;
class QToolButton;
class TFileDialog;

// The status text that ShowStatus saved last. (FormTitle, the base of the
// window caption, and the axis captions of the situation diagram come with
// the window's texts.)
extern QString SavedStatus;

class TForm1 : public QMainWindow, private LanguageTextsHost {
    Q_OBJECT
public:
    // Builds every control, then runs FormCreate. Form1 points to the window
    // from the first moment of its creation until its destruction.
    TForm1();
    // Runs the leaving steps (M_Exit1Click) once more.
    ~TForm1() override;

    // ---- Operations of the main window ----
    // Remember true: saves the status text now shown and shows text.
    // Remember false: shows the saved text again (text is ignored). Both let
    // pending window messages run, so the status field is repainted.
    void ShowStatus(const QString& text, bool remember);
    void HidePanels();
    void DisableResultButtons();
    void EnableResultButtons();
    void M_About1Click();
    void Panel0Click();
    void PageControlChange();
    void M_Data1Click();
    void M_Dutch1Click();
    void M_English1Click();
    void M_Exit1Click();
    // Returns once the temporary report file could be created in the
    // working directory; until then the working-directory prompt asks for
    // another directory.
    void CheckWorkPath();

    // ---- Steps whose work belongs to other parts of the window ----
    void SetLanguageTexts();
    void SetHelpContexts();
    void HelpQuit();
    void M_New1Click();
    void M_Open1Click();
    void M_Save1Click();
    void M_SaveAs1Click();
    void M_Eval1Click();
    void M_Help1Click();
    void BitBtn1Click();
    void SpeedB06Click();
    void SpeedB07Click();
    void SpeedB08Click();
    void ScrollBarTS16Change();

    // ---- Input pages ----
    // Copies every input of the six pages into EventParams (see
    // EventFields.h for which input feeds which field).
    void GatherParameters();
    // The reverse of gathering: every input shows its field of EventParams.
    void ShowEventParams();
    // Key filter of the plain numeric edits: digits and backspace pass;
    // any other character becomes character 0, which the edit ignores.
    void EditKeyPressN(QChar& Key);
    // The same for digits, the point and backspace (no input uses it).
    void EditKeyPressR(QChar& Key);
    // Cascades: "n.a." in one organisation answer marks the answers that
    // depend on it as not applicable.
    void ComboTS1403Change();
    void ComboTS1405Change();
    void ComboTS1408Change();
    // Fills ComboTS1102 from the event-type file in the current language.
    void LoadEventTypes() override;
    // Stores the code of the chosen type of event in EventParams.
    void ComboTS1102Change();
    // The identification page's date of last change (yyyymmdd) that
    // gathering stores: today after new data, the file's after an open.
    QString DateOfLastChange;

    // ---- The full computation and its results ----
    // Writes the report into MemoTS21 and Memo30, then routes the sections
    // of the temporary report file to the result pages.
    void ShowReport();
    // The three chart bars and the grid's six values from Predictions.
    void SetResultChartAndGrid();

    // Runs a handler as the framework would: an exception is shown in the
    // message dialog and goes no further.
    static void RunHandler(const std::function<void()>& handler);

    // The input page "TabSheet<number>", number 11 to 16.
    InputPage& page(int number) const;
    const std::vector<std::unique_ptr<InputPage>>& pages() const { return pages_; }

    // The text shown in the status field.
    QString statusText() const;

    // ---- Controls ----
    QWidget* ClientArea = nullptr; // below the menu bar: tool bar, panels, status bar
    QWidget* ToolBar1 = nullptr;
    QFrame* Bevel1 = nullptr;
    QFrame* Panel0 = nullptr;
    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    TPageControl* PageControl1 = nullptr;
    TPageControl* PageControl2 = nullptr;
    TPageControl* PageControl3 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QLabel* Label1 = nullptr;
    QPlainTextEdit* Memo30 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    TFileDialog* OpenDialog1 = nullptr;
    TFileDialog* SaveDialog1 = nullptr;
    TFileDialog* SaveDialog2 = nullptr;
    // The print dialog is made when printing; this object keeps its help
    // number until then.
    QObject* PrintDialog1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closing the main window ends the program: the help window closes with
    // it and the message loop ends; the leaving steps run when the window
    // is destroyed.
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void createMenu();
    void createToolBar();
    void createPanels();
    // The style's pictures of the tool buttons and the about panel.
    void setStylePictures();
    void connectHandlers();
    // Binds the input pages' own handlers (key filter, cascades, event
    // type, scales).
    void connectInputHandlers();
    // The steps of the compute button, with a second computation kept out.
    void runFullComputation();
    // Gathers the answers and writes them to the parameter file fileName.
    void saveParameterFile(const QString& fileName);
    // The steps of setting the texts that concern the window's own objects.
    void SetHelpFileName() override;
    void SetFileDialogTitle(const QString& dialogName, const QString& title) override;
    void SetFileDialogDirectory(const QString& dialogName, const QString& directory) override;
    TFileDialog* fileDialog(const QString& name) const;
    void switchLanguage(bool dutch);
    void checkDataFiles();
    QAction* action(const char* name) const;
    QToolButton* speedButton(int number) const;

    std::vector<std::unique_ptr<InputPage>> pages_;
    QLabel* statusField_ = nullptr;
    // Escape hides the about panel; enabled while the panel is shown.
    QShortcut* aboutEscape_ = nullptr;
    bool destroying_ = false;
    // The window is being created (FormCreate): its quick computations wait
    // for no other window.
    bool starting_ = true;
    // The computation in progress: pending window messages run during the
    // library calls, so a click or a scale move can arrive meanwhile.
    enum class Computation { None, Full, Quick };
    Computation running_ = Computation::None;
    // A scale moved while a computation ran: the quick computation runs
    // again when the running one ends.
    bool quickComputationPending_ = false;
    // The compute button was clicked while a quick computation ran: the full
    // computation starts when the quick one ends.
    bool fullComputationPending_ = false;
    // The names of the event-type file last read, per language.
    EventTypeNames eventTypeNames_;
};

// The main window while it exists, else null.
extern TForm1* Form1;

// The leaving steps after a fatal report raised in the program: the
// temporary report file is deleted, the help closed and the settings
// written. The program's fatal-exit hook runs this, then ends the process.
void RunLeavingStepsAfterFatalReport();
