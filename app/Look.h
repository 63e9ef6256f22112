// Fonts and text colours of the program's windows: Liberation Sans stands in
// for Arial (the same widths), sizes are character heights in pixels.
#pragma once

#include <QColor>
#include <QFont>

class QWidget;

namespace zavlook {

QFont Font(int pixelSize, bool bold = false);
// The colour of a control's own text: labels, edits and buttons alike.
void SetTextColour(QWidget* w, const QColor& colour);
void SetFontAndColour(QWidget* w, int pixelSize, const QColor& colour, bool bold = false);

// A drop-down list whose text keeps the room the window's narrow list
// inputs were laid out for: a slim arrow button and a small margin. Its
// open list still shows every item whole.
void UseCompactDropDown(QWidget* comboBox);

} // namespace zavlook
