// The fixed texts of the main window as data: one table per text set, each
// row naming the control (its objectName) and holding its Dutch and English
// text as UTF-8. The same tables build the controls (the window may walk them
// to create its labels) and relabel them on every language switch
// (SetLanguageTexts). Texts are exactly as the user sees them: trailing
// blanks, double blanks and spellings included.
#pragma once

#include <QString>

#include <span>

namespace zav::texts {

// One text of one control.
struct TextRow {
    const char* control; // objectName of the control
    const char* dutch;   // UTF-8; nullptr when the text is copied (sameAs)
    const char* english; // UTF-8; nullptr when the text is copied (sameAs)
    // Option list refilled right after this text is set (0: none), into
    // `input` and then into `input2` (the organisation-side box of a question
    // that has one box per side).
    int list = 0;
    const char* input = nullptr;
    const char* input2 = nullptr;
    // Copies the text that this control has just received (a tool-bar hint
    // takes its menu item's caption, LabTS1145 takes LabTS1144's).
    const char* sameAs = nullptr;
};

// One heading cell of the result grid StrGTS32 (column, row). The grid has
// 3 columns and 4 rows; row 0 and column 0 are headings held as ordinary
// cells.
struct GridHeadingRow {
    int column;
    int row;
    const char* dutch; // nullptr: copied from the label `sameAs`
    const char* english;
    const char* sameAs = nullptr;
};

// The row's text in the current language (empty for a copied row).
QString RowText(const TextRow& row);
QString RowText(const GridHeadingRow& row);

// Tab captions of the six input pages TabSheet11..TabSheet16.
std::span<const TextRow> InputPageCaptions();
// Labels of the six input pages, page by page in row order, with the list
// input each question fills.
std::span<const TextRow> InputPageLabels();
// The compute button BitBtn1 and the hint Label1 of the data-entry panel.
std::span<const TextRow> DataEntryTexts();
// Menu captions (M_File1 .. M_Eval1), in the order they are set.
std::span<const TextRow> MenuCaptions();
// Tool-bar hints SpeedB01 .. SpeedB14 (tooltips); most copy a menu caption.
std::span<const TextRow> ToolBarHints();
// Titles of the file dialogs OpenDialog1, SaveDialog1, SaveDialog2.
std::span<const TextRow> FileDialogTitles();
// Captions of the result pages TabSheet21, TabSheet22, TabSheet31..34.
std::span<const TextRow> ResultPageCaptions();
// Headings of the result grid StrGTS32, in the order they are set.
std::span<const GridHeadingRow> GridHeadings();

} // namespace zav::texts
