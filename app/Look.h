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

} // namespace zavlook
