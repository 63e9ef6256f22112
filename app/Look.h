// Fonts and text colours of the program's windows: Liberation Sans stands in
// for Arial (the same widths), sizes are character heights in pixels.
#pragma once

#include <QColor>
#include <QFont>

class QComboBox;
class QWidget;

namespace zavlook {

// The colours the windows use, by their names in the window definitions.
inline const QColor kMaroon(0x80, 0x00, 0x00);
inline const QColor kNavy(0x00, 0x00, 0x80);
inline const QColor kOlive(0x80, 0x80, 0x00);
inline const QColor kTeal(0x00, 0x80, 0x80);
inline const QColor kAqua(0x00, 0xFF, 0xFF);
inline const QColor kBlue(0x00, 0x00, 0xFF);

QFont Font(int pixelSize, bool bold = false);
// The dialog font "MS Sans Serif" of the given character height. The name
// is asked for first; the platform has no such face and shows DejaVu Sans,
// or Liberation Sans where that is not installed.
QFont MsSansSerifFont(int pixelSize);
// The colour of a control's own text: labels, edits and buttons alike.
void SetTextColour(QWidget* w, const QColor& colour);
void SetFontAndColour(QWidget* w, int pixelSize, const QColor& colour, bool bold = false);

// A drop-down list whose text keeps the room the window's narrow list
// inputs were laid out for: a slim arrow button and a small margin. Its
// open list still shows every item whole.
void UseCompactDropDown(QWidget* comboBox);

// The width a list input of the given width has for the text of its chosen
// item, in the style it is shown with: the edit field beside the arrow, less the
// padding the text is drawn with (the margins of the line edit of an
// editable list).
int DropDownTextRoom(const QComboBox& comboBox, int width);

} // namespace zavlook
