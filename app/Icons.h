// The pictures of the main window: the tool-bar buttons (16 x 16), the
// compute button, the about panel's 32 x 32 icon and the window icon. Taken
// from the style's standard icons, and a few drawn here.
#pragma once

#include <QIcon>
#include <QPixmap>

class QStyle;

// The picture of tool button SpeedB<number> (1 to 14).
QIcon ToolButtonIcon(const QStyle& style, int number);
// The picture of the compute button.
QIcon ComputeIcon(const QStyle& style);
// The about panel's icon, 32 x 32.
QPixmap AboutPicture(const QStyle& style);
// The icon of the main window.
QIcon WindowIcon();
