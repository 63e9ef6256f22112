/*
 * Computes the page area as the style's tab contents rectangle for the control's current style
 * options.
 */
#include "PageControl.h"

#include <QStyle>
#include <QStyleOptionTabWidgetFrame>

QRect TPageControl::pageRect() const {
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this);
}
