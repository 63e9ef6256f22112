#include "Look.h"

#include <QApplication>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionComplex>
#include <QWidget>

namespace zavlook {
namespace {

// The application's style with the drop-down list's arrow button 12 pixels
// wide and its text 2 pixels from the left edge.
class CompactDropDownStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        if (control == CC_ComboBox && (part == SC_ComboBoxArrow || part == SC_ComboBoxEditField)) {
            const QRect r = option->rect;
            constexpr int kArrowWidth = 12;
            const QRect area =
                part == SC_ComboBoxArrow
                    ? QRect(r.right() - kArrowWidth + 1, r.top(), kArrowWidth, r.height())
                    : QRect(r.left() + 2, r.top() + 2, r.width() - kArrowWidth - 2, r.height() - 4);
            return visualRect(option->direction, r, area);
        }
        return QProxyStyle::subControlRect(control, option, part, widget);
    }
};

} // namespace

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

void UseCompactDropDown(QWidget* comboBox) {
    // One style object for all lists, made from the application's style
    // and kept until the application ends.
    static QPointer<QStyle> style;
    if (style.isNull()) {
        style = new CompactDropDownStyle(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(qApp);
    }
    comboBox->setStyle(style);
}

} // namespace zavlook
