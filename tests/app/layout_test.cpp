// The placement of the main window's controls: computed once from the
// client area, the frames of the pages and fixed pitches.
#include "app_fixture.h"
#include "qstring_print.h"

#include "Icons.h"
#include "InputPage.h"
#include "MainLayout.h"
#include "PageControl.h"
#include "PictureDecoding.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QToolButton>

using apptest::AppTest;

namespace {

// Looks a widget up by object name anywhere under the form. A missing name is recorded with
// ADD_FAILURE, which does not end the test, and the null result is passed on.
QWidget* control(TForm1& f, const char* name) {
    QWidget* w = f.findChild<QWidget*>(QString::fromLatin1(name));
    if (w == nullptr)
        ADD_FAILURE() << "no control " << name;
    return w;
}

// The rectangle is in the coordinates of the widget's parent, not the window. So the expected
// values below are offsets inside a panel, page or page control.
QRect geometryOf(TForm1& f, const char* name) {
    return control(f, name)->geometry();
}

// The rectangle of w in the coordinates of its input page.
QRect onPage(QWidget* w, QWidget* sheet) {
    // mapTo needs sheet to be an ancestor of w. Only the corner is mapped; the size is kept as it
    // is.
    return QRect(w->mapTo(sheet, QPoint(0, 0)), w->size());
}

// Labels whose name starts with "Image" hold pictures and are left out. Of the other widget kinds,
// only line edits, combo boxes, spin boxes and scroll bars count. Buttons, bevels and panels are
// never checked for overlap.
bool isLabelOrInput(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w))
        return !label->objectName().startsWith(QStringLiteral("Image"));
    return qobject_cast<QLineEdit*>(w) != nullptr || qobject_cast<QComboBox*>(w) != nullptr ||
           qobject_cast<QAbstractSpinBox*>(w) != nullptr || qobject_cast<QScrollBar*>(w) != nullptr;
}

// What a user sees of a control: the ink of a caption, the box of an input.
QRect visibleRect(QWidget* w, QWidget* sheet) {
    // Non-label inputs are judged by their whole box on the page.
    const QRect box = onPage(w, sheet);
    auto* label = qobject_cast<QLabel*>(w);
    if (label == nullptr)
        return box;
    const QFontMetrics fm(label->font());
    // tightBoundingRect is relative to the baseline, with negative y above it. Moving the baseline
    // to top plus ascent places the ink as if the text were drawn from the label's top-left. For
    // example, with ascent 11 and a tight rect at y = -9 of height 9, the ink starts 2 pixels
    // below the label's top.
    return fm.tightBoundingRect(label->text()).translated(box.left(), box.top() + fm.ascent());
}

// Every pair of overlapping labels or inputs on the pages, and every control
// that reaches outside its page.
QStringList layoutFaults(TForm1& f) {
    // Faults are gathered as text, so one comparison against an empty string reports all of them
    // at once.
    QStringList faults;
    for (const auto& page : f.pages()) {
        QWidget* sheet = page->sheet();
        // A page takes its size when it is shown.
        f.PageControl1->setCurrentWidget(sheet);
        // Lets the show and resize events run, so sheet->size() below is the size the page really
        // gets.
        QCoreApplication::processEvents();
        // The page is measured in its own coordinates, the same ones onPage returns.
        const QRect pageRect(QPoint(0, 0), sheet->size());
        std::vector<std::pair<QString, QRect>> boxes;
        for (const InputPage::Entry& e : page->controls()) {
            const QRect r = onPage(e.widget, sheet);
            // contains needs the whole rectangle inside, so a control one pixel past the edge is
            // reported.
            if (!pageRect.contains(r))
                faults << QStringLiteral("%1 outside its page").arg(e.widget->objectName());
            // An empty caption draws nothing.
            auto* label = qobject_cast<QLabel*>(e.widget);
            // Every control is checked for leaving its page, but only visible captions and inputs
            // are collected for the overlap check.
            if (isLabelOrInput(e.widget) && !(label != nullptr && label->text().isEmpty()))
                boxes.emplace_back(e.widget->objectName(), visibleRect(e.widget, sheet));
        }
        // Each pair is compared once (j starts after i). The fault names the control that comes
        // first in page->controls().
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                if (boxes[i].second.intersects(boxes[j].second))
                    faults << boxes[i].first + QStringLiteral(" overlaps ") + boxes[j].first;
    }
    return faults;
}

// The bool parameter picks the language the form starts in; true runs the suite as "Dutch".
class LayoutTest : public AppTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The settings are stored before the form is created, so the form starts up in the chosen
        // language.
        zavtest::storeSettings(GetParam(), workDir);
        createForm();
        form->show();
        QCoreApplication::processEvents();
    }
    // Page 11's sheet is used as the size of every input page. It is only meaningful after SetUp
    // has shown the form.
    QSize page1() const { return form->page(11).sheet()->size(); }
};

} // namespace

TEST_P(LayoutTest, NoCaptionOrInputOverlapsAndAllStayOnTheirPage) {
    const bool dutch = GetParam();
    // Joining an empty list gives an empty string, so a failure prints each fault on its own line.
    EXPECT_EQ(layoutFaults(*form).join(QLatin1Char('\n')), QString())
        << "started in " << (dutch ? "Dutch" : "English");
    // A language switch sets new captions without placing them again.
    form->findChild<QAction*>(dutch ? QStringLiteral("M_English1") : QStringLiteral("M_Dutch1"))
        ->trigger();
    EXPECT_EQ(layoutFaults(*form).join(QLatin1Char('\n')), QString()) << "after the switch";
}

// The rules in MainLayout assume fixed page sizes. Each page is made current in turn, because a
// page only takes its size when shown.
TEST_P(LayoutTest, PagesHaveTheSizeTheRulesWereComputedFor) {
    TForm1& f = *form;
    EXPECT_EQ(f.ClientArea->size(), QSize(zavlayout::kClientWidth, zavlayout::kClientHeight));
    const auto visitPages = [](TPageControl* pc) {
        for (int i = 0; i < pc->count(); ++i) {
            pc->setCurrentIndex(i);
            QCoreApplication::processEvents();
            EXPECT_EQ(pc->widget(i)->size(), pc->pageSize()) << pc->objectName().toStdString();
        }
    };
    visitPages(f.PageControl1);
    // Only Panel2 is left visible before the two result page controls are visited.
    f.HidePanels();
    f.Panel2->show();
    visitPages(f.PageControl2);
    visitPages(f.PageControl3);
}

// The client area is 692 by 444. The status bar takes the bottom 19 rows, so it starts at 425. The
// panels start at 32 and stop 4 above the status bar, which gives a height of 389.
TEST_P(LayoutTest, WindowLevelPositions) {
    TForm1& f = *form;
    EXPECT_EQ(geometryOf(f, "ToolBar1"), QRect(0, 0, 692, 29));
    EXPECT_EQ(geometryOf(f, "StatusBar1"), QRect(0, 444 - 19, 692, 19));
    EXPECT_EQ(geometryOf(f, "Bevel1").topLeft(), QPoint(0, 31));
    EXPECT_EQ(geometryOf(f, "Panel1"), QRect(0, 32, 692, 444 - 32 - 19 - 4));
    EXPECT_EQ(geometryOf(f, "Panel2"), geometryOf(f, "Panel1"));
    EXPECT_EQ(geometryOf(f, "Panel0"), QRect(240, 48, 240, 177));
    EXPECT_EQ(geometryOf(f, "Label05").topLeft(), QPoint(8, 157));
    // Label05 ends 8 pixels short of 240, Panel0's width.
    EXPECT_EQ(geometryOf(f, "Label05").right() + 1, 240 - 8);
    // PageControl1 leaves the bottom 40 rows of the panel for BitBtn1 (rows 365 to 386) and
    // Label1. BitBtn1 starts at 512, so it ends 30 pixels before the right edge.
    EXPECT_EQ(geometryOf(f, "PageControl1"), QRect(4, 8, 684, 389 - 40));
    EXPECT_EQ(geometryOf(f, "BitBtn1"), QRect(692 - 150 - 30, 389 - 24, 150, 22));
    const QRect label1 = geometryOf(f, "Label1");
    // Label1's bottom row is 386, 2 above the panel's bottom, whatever height its font gives it.
    EXPECT_EQ(label1.topLeft(), QPoint(16, 389 - label1.height() - 2));

    // Tool bar: separators 8, 46, 46 + 8, 46, 46 between the 23-wide buttons.
    const std::pair<const char*, int> lefts[] = {
        {"SpeedB01", 8},   {"SpeedB04", 77},  {"SpeedB05", 146}, {"SpeedB08", 215},
        {"SpeedB09", 292}, {"SpeedB10", 361}, {"SpeedB13", 430}, {"SpeedB14", 499}};
    // Only some buttons are listed; the others touch their neighbours. For example, SpeedB09
    // starts at 292: SpeedB08's 215, plus its 23, plus a gap of 54 (46 + 8).
    for (const auto& [name, left] : lefts) {
        EXPECT_EQ(geometryOf(f, name).left(), left) << name;
        EXPECT_EQ(geometryOf(f, name).size(), QSize(23, 22)) << name;
    }
}

TEST_P(LayoutTest, InputPagePositions) {
    TForm1& f = *form;
    // W and H are page 11's size. M is the middle used to split the two-frame pages.
    const int W = page1().width();
    const int H = page1().height();
    const int M = W / 2;

    // Page 11: the photograph panel 28 inside the frame, the date inputs
    // touching, the year 50 wide.
    EXPECT_EQ(geometryOf(f, "BevelTS111"), QRect(4, 4, W - 8, H - 8));
    // The panel's right edge is at W - 32, and it keeps 28 pixels free above and below.
    EXPECT_EQ(geometryOf(f, "PanelTS1100"), QRect(W - 432, 28, 400, H - 56));
    EXPECT_EQ(geometryOf(f, "ImageTS11"), QRect(0, 0, 400, H - 56));
    EXPECT_EQ(geometryOf(f, "SpinEditTS1133"), QRect(96, 168, 50, 23));
    // The start-hour column is as much wider than 40 as the Dutch "aanvang"
    // and a blank after it need, in either language: the inputs still
    // touch, and the duration column follows it.
    const QRect startHour = geometryOf(f, "SpinEditTS1134");
    const QRect duration = geometryOf(f, "SpinEditTS1135");
    // The year input ends at 145, so the start-hour column begins 2 pixels after it.
    EXPECT_EQ(startHour.topLeft(), QPoint(148, 168));
    EXPECT_EQ(startHour.height(), 23);
    EXPECT_GE(startHour.width(), 40);
    // The duration input and its two labels follow the start-hour column's right edge, so they
    // move when that column widens for the caption.
    EXPECT_EQ(startHour.right() + 1, duration.left());
    EXPECT_EQ(duration.size(), QSize(40, 23));
    EXPECT_EQ(geometryOf(f, "LabTS1135").topLeft(), QPoint(duration.left(), 144));
    EXPECT_EQ(geometryOf(f, "LabTS1145").topLeft(), QPoint(duration.left(), 192));
    EXPECT_EQ(geometryOf(f, "EditTS1105"), QRect(16, 236, 200, 22));

    // Page 12: left inputs end 16, right inputs 12 inside their frames.
    EXPECT_EQ(geometryOf(f, "BevelTS121"), QRect(4, 4, M - 6, H - 8));
    // The left frame ends at M - 2 and the right one starts at M + 2, leaving 4 pixels between
    // them. Both frames stop 4 short of the page's edges.
    EXPECT_EQ(geometryOf(f, "BevelTS122"), QRect(M + 2, 4, W - M - 6, H - 8));
    // EditTS1202 ends at M - 18, 16 inside the left frame's last column M - 2. ComboTS1214 ends at
    // W - 16, 12 inside the right frame, which ends at W - 4.
    EXPECT_EQ(geometryOf(f, "EditTS1202"), QRect(M - 78, 40, 60, 22));
    EXPECT_EQ(geometryOf(f, "ComboTS1212").topLeft(), QPoint(M - 78, 280));
    EXPECT_EQ(geometryOf(f, "LabTS1223").topLeft(), QPoint(M + 14, 256));
    EXPECT_EQ(geometryOf(f, "ComboTS1214"), QRect(W - 136, 40, 120, 22));
    EXPECT_EQ(geometryOf(f, "ComboTS1214").right(), geometryOf(f, "ComboTS1215").right());
    // The spin edit shares ComboTS1214's right edge: W - 76 + 60 = W - 16.
    EXPECT_EQ(geometryOf(f, "SpinEditTS1219"), QRect(W - 76, 160, 60, 23));

    // Page 13: two answer columns, headings 24 to their left.
    EXPECT_EQ(geometryOf(f, "ComboTS1302O").topLeft(), QPoint(W - 352, 64));
    EXPECT_EQ(geometryOf(f, "ComboTS1306P").topLeft(), QPoint(W - 460, 176));
    // The heading at W - 484 is 24 to the left of the second answer column at W - 460.
    EXPECT_EQ(geometryOf(f, "LabTS13P").topLeft(), QPoint(W - 484, 16));
    EXPECT_EQ(geometryOf(f, "ComboTS1316").topLeft(), QPoint(W - 80, 160));

    // Page 14.
    EXPECT_EQ(geometryOf(f, "ComboTS1409").topLeft(), QPoint(256, 208));
    EXPECT_EQ(geometryOf(f, "LabTS1412").topLeft(), QPoint(364, 40));
    EXPECT_EQ(geometryOf(f, "LabTS1417").topLeft(), QPoint(388, 160));
    EXPECT_EQ(geometryOf(f, "ComboTS1417").topLeft(), QPoint(W - 76, 160));

    // Page 15: inputs 80 and 70 wide.
    EXPECT_EQ(geometryOf(f, "SpinEditTS1506"), QRect(272, 128, 80, 23));
    EXPECT_EQ(geometryOf(f, "LabTS1511").topLeft(), QPoint(382, 40));
    // The 70-wide list ends at 652.
    EXPECT_EQ(geometryOf(f, "ComboTS1520"), QRect(582, 216, 70, 22));

    // Page 16: the scales, the value labels under their middle, the
    // diagram panel with the progress bar.
    EXPECT_EQ(geometryOf(f, "ScrollBarTS1601"), QRect(48, 72, 150, 12));
    EXPECT_EQ(geometryOf(f, "ScrollBarTS1604"), QRect(48, 144, 150, 12));
    // 123 is 48 + 150 / 2, the middle of the 150-wide scale.
    EXPECT_EQ(geometryOf(f, "LabTS1607").topLeft(), QPoint(123, 84));
    EXPECT_EQ(geometryOf(f, "LabTS1608").topLeft(), QPoint(123, 156));
    const QRect panel = geometryOf(f, "PanelTS16");
    // The panel's right edge is at W - 12, and it keeps 8 pixels free above and below.
    EXPECT_EQ(panel, QRect(M + 10, 8, W - M - 22, H - 16));
    // The progress bar and LabTS1609 are placed in the panel's own coordinates, from its far
    // corner.
    EXPECT_EQ(geometryOf(f, "ProgrBarTS16"), QRect(panel.width() - 24, 8, 8, panel.height() - 48));
    EXPECT_EQ(geometryOf(f, "LabTS1609").topLeft(),
              QPoint(panel.width() - 36, panel.height() - 24));
}

TEST_P(LayoutTest, ScaleEndLabelsArePlacedByTheLengthOfTheStartCaption) {
    // One pixel per character of the caption in force at start-up.
    const bool dutch = GetParam();
    const int weThem = dutch ? 9 : 9;       // "wij / zij", "we / them"
    const int inevitable = dutch ? 13 : 10; // "onontkoombaar", "inevitable"
    // 198 is the scale's right end, 48 + 150. Starting in Dutch, "onontkoombaar" has 13
    // characters, so LabTS1606 sits at x = 185; in English it sits at 188.
    EXPECT_EQ(geometryOf(*form, "LabTS1603").topLeft(), QPoint(48 + 150 - weThem, 88));
    EXPECT_EQ(geometryOf(*form, "LabTS1606").topLeft(), QPoint(198 - inevitable, 156));
    // A language switch keeps them where they are.
    const QPoint before = geometryOf(*form, "LabTS1606").topLeft();
    form->findChild<QAction*>(dutch ? QStringLiteral("M_English1") : QStringLiteral("M_Dutch1"))
        ->trigger();
    // The position computed from the start-up caption is kept after the new caption is set.
    EXPECT_EQ(geometryOf(*form, "LabTS1606").topLeft(), before);
}

TEST_P(LayoutTest, ResultGridHeadingsAreWholeInBothLanguages) {
    const auto check = [this](const char* when) {
        auto* grid = form->findChild<QTableWidget*>(QStringLiteral("StrGTS32"));
        // An ASSERT in the lambda only leaves the lambda, so the second check still runs.
        ASSERT_NE(grid, nullptr);
        const QFontMetrics metrics(grid->font());
        int total = 0;
        // Only the first 4 rows and 3 columns are checked; empty cells are skipped.
        for (int column = 0; column < 3; ++column) {
            total += grid->columnWidth(column);
            for (int row = 0; row < 4; ++row) {
                const QTableWidgetItem* item = grid->item(row, column);
                if (item == nullptr)
                    continue;
                // Each cell needs its text advance plus 6 pixels of room in its column.
                EXPECT_LE(metrics.horizontalAdvance(item->text()) + 6, grid->columnWidth(column))
                    << item->text().toStdString() << " " << when;
            }
        }
        // The columns together fill exactly the grid's width inside its frame, with no gap and no
        // scroll.
        EXPECT_EQ(total, grid->width() - 2 * grid->frameWidth()) << when;
    };
    check("at start-up");
    form->findChild<QAction*>(GetParam() ? QStringLiteral("M_English1")
                                         : QStringLiteral("M_Dutch1"))
        ->trigger();
    check("after the switch");
}

TEST_P(LayoutTest, ResultsPanelPositions) {
    TForm1& f = *form;
    // These equal Panel1's size from the window-level rules: 692 by 389.
    const int P2W = 692;
    const int P2H = 389;
    const int M2 = P2W / 2;
    EXPECT_EQ(geometryOf(f, "Bevel21"), QRect(4, 4, M2 - 6, P2H - 8));
    EXPECT_EQ(geometryOf(f, "Bevel22"), QRect(M2 + 2, 4, P2W - M2 - 6, P2H - 8));
    // Each page control sits 8 inside its frame. For example, the left frame ends at M2 - 2 and
    // PageControl2 ends at 12 + M2 - 22 - 1 = M2 - 11.
    EXPECT_EQ(geometryOf(f, "PageControl2"), QRect(12, 12, M2 - 22, P2H - 24));
    EXPECT_EQ(geometryOf(f, "PageControl3"), QRect(M2 + 10, 12, P2W - M2 - 22, P2H - 24));
    const QSize page2 = f.PageControl2->pageSize();
    const QSize page3 = f.PageControl3->pageSize();
    EXPECT_EQ(geometryOf(f, "MemoTS21"), QRect(8, 8, page2.width() - 16, page2.height() - 16));
    EXPECT_EQ(geometryOf(f, "MemoTS34"), QRect(8, 8, page3.width() - 16, page3.height() - 16));
    EXPECT_EQ(geometryOf(f, "Memo30").width(), geometryOf(f, "MemoTS21").width());
    const int W = page3.width();
    const int H = page3.height();
    EXPECT_EQ(geometryOf(f, "Chart1"), QRect(4, 8, W - 8, H - 65));
    // The chart's last row is H - 58, so the centred 180-wide memo starts right under it and ends
    // at H - 10.
    EXPECT_EQ(geometryOf(f, "MemoTS31"), QRect((W - 180) / 2, H - 57, 180, 48));
    EXPECT_EQ(geometryOf(f, "StrGTS32"), QRect(1, 48, W - 2, 160));
    auto* grid = f.findChild<QTableWidget*>(QStringLiteral("StrGTS32"));
    ASSERT_EQ(grid->rowCount(), 4);
    ASSERT_EQ(grid->columnCount(), 3);
    // Four rows of 24 use 96 of the grid's 160 rows.
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(grid->rowHeight(row), 24);
}

TEST_P(LayoutTest, ResizingMovesOnlyTheToolBarAndStatusBar) {
    TForm1& f = *form;
    const QRect panel1 = f.Panel1->geometry();
    const QRect pages = f.PageControl1->geometry();
    // Grows the window by 100 by 60; only the two bars are expected to follow the new client size.
    f.resize(f.width() + 100, f.height() + 60);
    QCoreApplication::processEvents();
    const QSize client = f.ClientArea->size();
    EXPECT_EQ(f.ToolBar1->geometry(), QRect(0, 0, client.width(), 29));
    EXPECT_EQ(f.StatusBar1->geometry(), QRect(0, client.height() - 19, client.width(), 19));
    EXPECT_EQ(f.Panel1->geometry(), panel1);
    EXPECT_EQ(f.PageControl1->geometry(), pages);
}

TEST_P(LayoutTest, WindowDoesNotShrinkBelowItsLayout) {
    TForm1& f = *form;
    const QSize laidOut = f.size();
    // One size far below the layout, and two only a pixel smaller in one dimension each.
    for (const QSize& smaller : {QSize(300, 200), QSize(laidOut.width() - 1, laidOut.height()),
                                 QSize(laidOut.width(), laidOut.height() - 1)}) {
        f.resize(smaller);
        QCoreApplication::processEvents();
        // Each resize is undone, so the window keeps exactly its laid-out size.
        EXPECT_EQ(f.size(), laidOut) << smaller.width() << "x" << smaller.height();
        EXPECT_EQ(f.ClientArea->size(), QSize(zavlayout::kClientWidth, zavlayout::kClientHeight));
        // The status bar stays below the panels.
        EXPECT_GE(f.StatusBar1->y(), f.Panel1->geometry().bottom());
    }
    EXPECT_EQ(f.minimumSize(), laidOut); // also the window manager's limit
}

INSTANTIATE_TEST_SUITE_P(Languages, LayoutTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             // Names the two instances in the test output.
                             return info.param ? std::string("Dutch") : std::string("English");
                         });

TEST_F(AppTest, PhotographIsShownFromItsTopLeftCorner) {
    createForm();
    auto* photo = form->findChild<QLabel*>(QStringLiteral("ImageTS11"));
    ASSERT_NE(photo, nullptr);
    const QPixmap picture = photo->pixmap();
    ASSERT_FALSE(picture.isNull()) << "the JPEG picture could not be decoded";
    // The photograph is 451 wide, wider than its 400-wide label. With left and top alignment, the
    // label cuts off the right and bottom of the picture.
    EXPECT_EQ(picture.size(), QSize(451, 338));
    EXPECT_EQ(photo->alignment(), Qt::AlignLeft | Qt::AlignTop);
}

TEST_F(AppTest, PhotographDecodedOnTheWorkerIsTheOneDecodedOnTheMainThread) {
    // The reference image is decoded directly from the resource on the main thread. QImage
    // equality below compares pixel by pixel.
    const QImage expected = QPixmap(QStringLiteral(":/images/crowd.jpg")).toImage();
    ASSERT_FALSE(expected.isNull());
    const auto photoOf = [](TForm1& f) {
        return f.findChild<QLabel*>(QStringLiteral("ImageTS11"))->pixmap().toImage();
    };
    {
        // The first two forms are created while pictures exists; the third is created after it has
        // been destroyed.
        const PictureDecoding pictures;
        createForm();
        EXPECT_EQ(photoOf(*form), expected);
        // A second window made while the worker's picture is taken.
        form.reset();
        createForm();
        EXPECT_EQ(photoOf(*form), expected);
    }
    // And without a worker.
    form.reset();
    createForm();
    EXPECT_EQ(photoOf(*form), expected);
}

TEST_F(AppTest, EveryToolButtonAndTheAboutPanelShowTheStylesPicture) {
    createForm();
    TForm1& f = *form;
    // Icons are compared by their 16 by 16 rendering, since the QIcon objects themselves would
    // differ.
    const auto pictureOf = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
    // Tool buttons are numbered 1 to 14. Each one must match what ToolButtonIcon gives for the
    // form's own style.
    for (int number = 1; number <= 14; ++number) {
        auto* button = f.findChild<QToolButton*>(SpeedButtonName(number));
        ASSERT_NE(button, nullptr) << number;
        EXPECT_FALSE(button->icon().isNull()) << number;
        EXPECT_EQ(pictureOf(button->icon()), pictureOf(ToolButtonIcon(*f.style(), number)))
            << number;
    }
    auto* image0 = f.findChild<QLabel*>(QStringLiteral("Image0"));
    ASSERT_NE(image0, nullptr);
    // The about picture is also taken from the form's style, at 32 by 32.
    EXPECT_EQ(image0->pixmap().toImage(), AboutPicture(*f.style()).toImage());
    EXPECT_EQ(image0->pixmap().size(), QSize(32, 32));
}

TEST_F(AppTest, EveryListOfThePagesShowsTheSlimArrowWhenShown) {
    // The lists of the input pages keep the room they were laid out for: a
    // 10-pixel arrow button (a pixel inside the frame, so the arrow stays
    // clear of it) and the text 2 pixels from the left edge, on every page
    // as it is shown, also one first shown after start-up.
    createForm();
    TForm1& f = *form;
    f.show();
    for (int index = 0; index < f.PageControl1->count(); ++index) {
        // Pages are made current one by one, so lists on pages first shown after start-up are
        // checked too.
        f.PageControl1->setCurrentIndex(index);
        QCoreApplication::processEvents();
        QWidget* sheet = f.PageControl1->widget(index);
        for (QComboBox* combo : sheet->findChildren<QComboBox*>()) {
            // The event-type list is an editable list of its own kind.
            if (combo->objectName() == QStringLiteral("ComboTS1102"))
                continue;
            const std::string name = combo->objectName().toStdString();
            ASSERT_TRUE(combo->isVisible()) << name;
            // Builds the option the way the combo box would for its own painting, so the style
            // computes the rectangles it really uses.
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            option.rect = combo->rect();
            const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                               QStyle::SC_ComboBoxArrow, combo);
            const QRect text = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                              QStyle::SC_ComboBoxEditField, combo);
            // The arrow covers columns width - 11 to width - 2, 10 wide, keeping the last column
            // for the frame. For example, a 70-wide list has its arrow at 59 to 68.
            EXPECT_EQ(arrow, QRect(combo->width() - 11, 0, 10, combo->height())) << name;
            EXPECT_EQ(text.left(), 2) << name;
        }
    }
}
