// The situation page's diagram and progress bar: where the cross-hair of the
// two scales stands, the progress position of a violence probability, and
// the drawing of the diagram.
#pragma once

#include <QString>

class QLabel;
class QWidget;

// The cross-hair of the diagram for categorisation and fate (0 to 1):
// y = Trunc(175 - 120 * categorisation), x = Trunc(120 * fate + 21) kept at
// 139 at most, both computed in extended precision.
struct SituationPoint {
    int x;
    int y;
};
SituationPoint SituationMarker(double categorisation, double fate);

// The progress bar's position for the overall violence low end:
// 100 * low + 0.5 in extended precision, rounded half to even, kept within
// the bar's range 0 to 100.
int ViolencePercent(double low);

// Places `image` on the situation page and draws the square, the
// cross-hair, the marker and the two axis captions (CategorisationText,
// FateText). White parts of the picture are transparent.
void DrawSituationDiagram(QWidget* page, QLabel* image, double categorisation, double fate);

// Draws text with its reference point (the top left of the text) at (x, y),
// its baseline turned `escapement` tenths of a degree counter-clockwise, in
// Arial 8 (smoothed) over white.
class QPainter;
void DrawRotatedText(QPainter& canvas, int x, int y, int escapement, const QString& text);
