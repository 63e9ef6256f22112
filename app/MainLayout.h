// The geometry and the look of the main window, in one place: the fixed
// sizes, fonts and colours of the window definition, and the placement rules
// that derive every position from the client area, the frames of the pages
// and a few fixed pitches. The rules run once while the window is created.
#pragma once

class QWidget;
class QTableWidget;
class TForm1;

namespace zavlayout {

// The window opens at (122, 138) with an outer size of 700 x 490. The rules
// are computed for the client area of that frame: a sizeable border of 4 on
// each side, a title bar of 19 and a menu bar of 19.
inline constexpr int kFormLeft = 122;
inline constexpr int kFormTop = 138;
inline constexpr int kFormWidth = 700;
inline constexpr int kFormHeight = 490;
inline constexpr int kFrameBorder = 4;
inline constexpr int kCaptionHeight = 19;
inline constexpr int kMenuBarHeight = 19;
inline constexpr int kClientWidth = kFormWidth - 2 * kFrameBorder; // CW = 692
inline constexpr int kClientHeight =
    kFormHeight - 2 * kFrameBorder - kCaptionHeight - kMenuBarHeight; // CH = 444

inline constexpr int kToolBarHeight = 29;
inline constexpr int kStatusBarHeight = 19;
inline constexpr int kPanel0Height = 177;
inline constexpr int kSpeedButtonWidth = 23;
inline constexpr int kSpeedButtonHeight = 22;

// The font and text colour of the client area, which every control in it
// takes unless it has its own. Set while the client area is still empty: a
// change of font reaches every control below, and makes each list build its
// drop-down.
void ApplyClientAreaLook(QWidget& clientArea);

// Fonts, colours, frames and the fixed sizes of the window definition.
void ApplyWindowDefinition(TForm1& form);

// Gives every label of the tree the size of its caption (one line of its
// font). Labels whose width the window fixes are left alone.
void FitLabelsToCaptions(QWidget& root);

// The result grid's column widths for the headings it holds now, within its
// present width; again after each change of language.
void FitResultGrid(QTableWidget& grid);

// The placement rules: every control of the window gets its position, and
// many their size. Uses the captions set before (two labels of the
// situation page are placed by the length of theirs). Where a rule's box
// cannot hold a text of either language in the window's fonts, the box is
// widened just enough (list inputs, the start-hour date column) or the
// caption breaks at blanks (two labels that would run over a frame). Also
// empties the texts of EditTS1101, ComboTS1102 and EditTS1105.
void PlaceControls(TForm1& form);

// Keeps the tool bar along the top edge and the status bar along the bottom
// edge of the client area, at its present width; the only controls that
// follow a later resize of the window.
void PlaceBars(TForm1& form);

} // namespace zavlayout
