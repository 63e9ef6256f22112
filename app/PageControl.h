// A page control (tabbed pages) that can tell the size of its pages before
// it is first shown, so the window's layout is computed once from it.
#pragma once

#include <QSize>
#include <QTabWidget>

class TPageControl : public QTabWidget {
    Q_OBJECT
public:
    using QTabWidget::QTabWidget;

    // Width and height of a page (all pages have the same size) for the
    // control's present size, as the style lays the pages out.
    QSize pageSize() const;
};
