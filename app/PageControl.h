// A page control (tabbed pages) that can tell where its pages lie before it
// is first shown, so the window's layout is computed once from it.
#pragma once

#include <QRect>
#include <QSize>
#include <QTabWidget>

class TPageControl : public QTabWidget {
    Q_OBJECT
public:
    using QTabWidget::QTabWidget;

    // Where a page lies in the control (all pages lie alike) for the
    // control's present size, as the style lays the pages out; the same
    // before and after the control is first laid out.
    QRect pageRect() const;
    // Width and height of a page.
    QSize pageSize() const { return pageRect().size(); }
};
