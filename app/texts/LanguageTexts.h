// Puts every fixed text of the main window into the current language
// (Settings.DutchLanguage): window caption, about panel, menus, tool-bar
// hints, input pages with their option lists, compute button, result pages,
// grid headings, chart legend and axis title, file-dialog titles and
// directories; and sets ProblemsWord, CategorisationText and FateText.
//
// Contract with the main window: controls are found below `mainWindow` by
// objectName (the system's control names) and set by their kind:
//   QLabel                -> setText; the label then takes the size of its
//                            text (adjustSize), except a right-aligned label
//                            (Label05), which keeps its box
//   QAbstractButton       -> setText (BitBtn1); tool-bar buttons SpeedB01..14
//                            get their hint as setToolTip
//   QMenu / QAction       -> setTitle / setText (menu items by name, e.g.
//                            M_File1 as a QMenu, M_New1 as a QAction)
//   tab page (a QWidget that is a page of a QTabWidget) -> setTabText
//   QComboBox             -> refilled by FillComboItems
//   QFileDialog           -> setWindowTitle, setDirectory(Settings.ExeDir)
//   QTableWidget StrGTS32 -> heading cells (column, row) as items
//   QPlainTextEdit MemoTS31 -> cleared, then the three lines
//   QChartView Chart1     -> title of its left vertical axis (create the
//                            axes before calling)
//   Panel0                -> hidden
//   the window itself     -> setWindowTitle(FormTitle)
// A control that is not present is skipped silently, so the call works on a
// partly built window. Each call sets every text again from the tables;
// calling it twice gives the same texts. After the call every list input has
// no item chosen and an empty text.
#pragma once

#include <QString>

class QTableWidget;
class QWidget;

// Base of the window caption: "ZAV - " and the product's full name.
extern QString FormTitle;
// Captions of the situation diagram's two axes, 14 and 17 characters.
extern QString CategorisationText;
extern QString FateText;

// The steps of SetLanguageTexts that the window does itself. Every method
// has an empty default; a window overrides what it needs.
class LanguageTextsHost {
public:
    virtual ~LanguageTextsHost() = default;
    // Second step: point the help system at the help file.
    virtual void SetHelpFileName() {}
    // For file dialogs that are not QFileDialog children of the window:
    // the title in the current language, later the initial directory.
    virtual void SetFileDialogTitle(const QString& dialogName, const QString& title) {
        (void)dialogName;
        (void)title;
    }
    virtual void SetFileDialogDirectory(const QString& dialogName, const QString& directory) {
        (void)dialogName;
        (void)directory;
    }
    // For a chart that is not a QChartView named Chart1: the value axis title.
    virtual void SetChartAxisTitle(const QString& title) { (void)title; }
    // Last step: refill the event-type list ComboTS1102.
    virtual void LoadEventTypes() {}
};

// Sets the text of grid cell (column, row), making its item when the cell
// has none; a cell outside the grid (or no grid) is left alone.
void SetGridCell(QTableWidget* grid, int column, int row, const QString& text);

// Sets every text of `mainWindow` in the current language, in the fixed
// order of steps; `host` (may be null) does the window's own steps.
void SetLanguageTexts(QWidget* mainWindow, LanguageTextsHost* host = nullptr);
