#include "Look.h"

#include <QPalette>
#include <QWidget>

namespace zavlook {

QFont Font(int pixelSize, bool bold) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

void SetTextColour(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    p.setColor(QPalette::ButtonText, colour);
    w->setPalette(p);
}

void SetFontAndColour(QWidget* w, int pixelSize, const QColor& colour, bool bold) {
    w->setFont(Font(pixelSize, bold));
    SetTextColour(w, colour);
}

} // namespace zavlook
