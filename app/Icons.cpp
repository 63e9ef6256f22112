/*
 * Supplies the main window's pictures: ToolButtonIcon maps a button number either to a standard
 * icon of the given style or to one of the pixmaps drawn in the anonymous namespace, and the
 * compute button and the window share the bar chart. Each drawn icon is painted anew on every call
 * onto its own transparent 16 x 16 pixmap, so only the painted pixels show.
 */
#include "Icons.h"

#include <QPainter>
#include <QStyle>

namespace {

// A flag of three horizontal bands with a two-letter language code.
QIcon flagIcon(const QColor& top, const QColor& middle, const QColor& bottom) {
    QPixmap pm(16, 16);
    // The fill comes before the painter opens, since a fresh QPixmap holds undefined pixels that
    // would show around the picture.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    // The bands cover rows 3-6, 7-9 and 10-13: 4 + 3 + 4 = 11 rows of 14 pixels.
    p.fillRect(1, 3, 14, 4, top);
    p.fillRect(1, 7, 14, 3, middle);
    p.fillRect(1, 10, 14, 4, bottom);
    p.setPen(QColor(80, 80, 80));
    // With a one-pixel pen the outline covers width + 1 by height + 1 pixels, x 1 to 14 and y 3 to
    // 13, so it frames the 14 x 11 field exactly.
    p.drawRect(1, 3, 13, 10);
    return QIcon(pm);
}

// A flag of a blue field with a red cross on white.
QIcon crossFlagIcon() {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.fillRect(1, 3, 14, 11, QColor(1, 33, 105));
    p.fillRect(6, 3, 4, 11, Qt::white);
    p.fillRect(1, 7, 14, 3, Qt::white);
    // The red cross lies in the middle of the white one: columns 7-8 inside 6-9, and row 8 inside
    // rows 7-9.
    p.fillRect(7, 3, 2, 11, QColor(200, 16, 46));
    p.fillRect(1, 8, 14, 1, QColor(200, 16, 46));
    p.setPen(QColor(80, 80, 80));
    p.drawRect(1, 3, 13, 10);
    return QIcon(pm);
}

// A small printer.
QIcon printerIcon() {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(60, 60, 60));
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 7, 5);
    p.setBrush(QColor(170, 170, 170));
    p.drawRect(1, 6, 13, 6);
    p.setBrush(Qt::white);
    // The sheet is drawn after the body so that it covers the body's lower rows 10-11.
    p.drawRect(4, 10, 7, 5);
    p.setPen(QColor(0, 160, 0));
    p.drawPoint(12, 8);
    return QIcon(pm);
}

// Three bars of a bar chart.
QIcon chartIcon() {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.fillRect(2, 8, 3, 7, QColor(200, 40, 40));
    p.fillRect(7, 4, 3, 11, QColor(0, 0, 255));
    p.fillRect(12, 10, 3, 5, QColor(128, 128, 0));
    p.setPen(Qt::black);
    p.drawLine(1, 15, 15, 15);
    return QIcon(pm);
}

} // namespace

// A number outside 1 to 14 gives a null QIcon.
QIcon ToolButtonIcon(const QStyle& style, int number) {
    switch (number) {
    case 1:
        return style.standardIcon(QStyle::SP_FileIcon); // new
    case 2:
        return style.standardIcon(QStyle::SP_DialogOpenButton); // open
    case 3:
        return style.standardIcon(QStyle::SP_DialogSaveButton); // save
    case 4:
        return style.standardIcon(QStyle::SP_DriveFDIcon); // save as
    case 5:
        return style.standardIcon(QStyle::SP_FileDialogDetailedView); // data
    case 6:
        return style.standardIcon(QStyle::SP_DriveHDIcon); // save results
    case 7:
        return printerIcon(); // print results
    case 8:
        return style.standardIcon(QStyle::SP_FileDialogContentsView); // copy results
    case 9:
        return style.standardIcon(QStyle::SP_FileDialogInfoView); // evaluation
    case 10:
        return style.standardIcon(QStyle::SP_MessageBoxInformation); // about
    case 11:
        return style.standardIcon(QStyle::SP_DialogHelpButton); // help
    case 12:
        return flagIcon(QColor(174, 28, 40), Qt::white, QColor(33, 70, 139)); // dutch
    case 13:
        return crossFlagIcon(); // english
    case 14:
        return style.standardIcon(QStyle::SP_DialogCloseButton); // close
    default:
        return QIcon();
    }
}

QIcon ComputeIcon(const QStyle&) {
    return chartIcon();
}

QPixmap AboutPicture(const QStyle& style) {
    // QIcon::pixmap may return a smaller pixmap when the style's icon has no 32 x 32 size, but
    // never a larger one.
    return style.standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32);
}

QIcon WindowIcon() {
    return chartIcon();
}
