#include "PageControl.h"

#include <QStyle>
#include <QStyleOptionTabWidgetFrame>

QSize TPageControl::pageSize() const {
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this).size();
}
