#include "Look.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QStyleOptionComplex>
#include <QWidget>

namespace zavlook {
namespace {

// The application's style with the drop-down list's arrow button 10 pixels
// wide and the text field from 2 inside the frame up to the arrow: a
// 60-pixel list then shows an answer of 46 pixels ("moderate") whole.
// The style draws the arrow as wide as its area less a pixel on each side;
// the area is placed so that a blank pixel stays between the arrow and the
// frame (and, in a list one can type in, the line before the arrow button),
// where the arrow would otherwise look cut off.
class CompactDropDownStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        if (control == CC_ComboBox && (part == SC_ComboBoxArrow || part == SC_ComboBoxEditField)) {
            const QRect r = option->rect;
            constexpr int kArrowWidth = 10;
            constexpr int kMargin = 2;
            // A list one can type in has a line of its own before the arrow
            // button, drawn on the first column of the arrow's area.
            const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
            const bool editable = combo != nullptr && combo->editable;
            const int arrowArea = editable ? kArrowWidth + 2 : kArrowWidth;
            const QRect area =
                part == SC_ComboBoxArrow
                    ? QRect(editable ? r.right() - arrowArea + 1 : r.right() - arrowArea, r.top(),
                            arrowArea, r.height())
                    : QRect(r.left() + kMargin, r.top() + kMargin, r.width() - arrowArea - kMargin,
                            r.height() - 2 * kMargin);
            return visualRect(option->direction, r, area);
        }
        return QProxyStyle::subControlRect(control, option, part, widget);
    }
};

// Marks a list that takes the compact style when it is first shown.
constexpr const char* kCompactOnShow = "zavCompactOnShow";

// One style object for all compact lists, made from the application's style
// and kept until the application ends.
QStyle* CompactStyle() {
    static QPointer<QStyle> style;
    if (style.isNull()) {
        style = new CompactDropDownStyle(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(qApp);
    }
    return style;
}

// Gives a list the compact style when it is first shown, before it is first
// painted. A list builds its drop-down as soon as its style is set, which
// the many lists of the pages hidden at start-up thus do only when their
// page is first shown. Until then the window's rules measure such a list
// with the compact style all the same (DropDownTextRoom).
class StyleOnShow : public QObject {
public:
    explicit StyleOnShow(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            watched->setProperty(kCompactOnShow, QVariant());
            static_cast<QWidget*>(watched)->setStyle(CompactStyle());
        }
        return false;
    }
};

} // namespace

QFont Font(int pixelSize, bool bold) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

QFont MsSansSerifFont(int pixelSize) {
    // The font configuration's own substitute for the name is its default
    // sans-serif face, DejaVu Sans; where that is not installed it falls to
    // whatever face it has, a monospaced one among Liberation's, so the
    // sans-serif faces are named after it.
    QFont f;
    f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"),
                   QStringLiteral("Liberation Sans")});
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixelSize);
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
    static QPointer<StyleOnShow> onShow;
    if (comboBox->isVisible()) {
        comboBox->setStyle(CompactStyle());
        return;
    }
    if (onShow.isNull())
        onShow = new StyleOnShow(qApp);
    comboBox->setProperty(kCompactOnShow, true);
    comboBox->installEventFilter(onShow);
}

int DropDownTextRoom(const QComboBox& comboBox, int width) {
    QStyleOptionComboBox option;
    option.initFrom(&comboBox);
    option.rect.setWidth(width);
    option.editable = comboBox.isEditable();
    option.frame = comboBox.hasFrame();
    option.subControls = QStyle::SC_All;
    // The style the list is shown with: its own, or the compact style it
    // takes when first shown.
    const QStyle* style =
        comboBox.property(kCompactOnShow).toBool() ? CompactStyle() : comboBox.style();
    const QRect field = style->subControlRect(QStyle::CC_ComboBox, &option,
                                              QStyle::SC_ComboBoxEditField, &comboBox);
    // A chosen item is drawn 1 pixel inside the field on each side; the line
    // edit of an editable list keeps 2.
    return field.width() - (comboBox.isEditable() ? 4 : 2);
}

} // namespace zavlook
