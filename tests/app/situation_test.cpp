// The situation page: the scales' handler, the quick computation with its
// progress bar, and the situation diagram.
#include "input_fixture.h"

#include "InputPage.h"
#include "Situation.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPixmap>
#include <QTabBar>
#include <QTest>
#include <string>

#include <utility>

using apptest::InputTest;

TEST(SituationMarker, CrossHairPositions) {
    struct Case {
        int categorisation;
        int fate;
        int x;
        int y;
    };
    for (const Case c : {Case{50, 50, 81, 115}, Case{0, 0, 21, 175}, Case{100, 0, 21, 55},
                         Case{0, 99, 139, 175}, Case{0, 100, 139, 175},
                         // 0.35 as a double times 120 is just below 42.
                         Case{0, 35, 62, 175}}) {
        const SituationPoint p = SituationMarker(c.categorisation / 100.0, c.fate / 100.0);
        EXPECT_EQ(p.x, c.x) << c.categorisation << "/" << c.fate;
        EXPECT_EQ(p.y, c.y) << c.categorisation << "/" << c.fate;
    }
}

TEST(ViolencePercent, RoundsHalfToEvenAfterAddingAHalf) {
    struct Case {
        double low;
        int percent;
    };
    for (const Case c : {Case{0.25, 26}, Case{0.5, 50}, Case{0.75, 76}, Case{1.0, 100},
                         Case{0.234, 24}, Case{0.35, 35}, Case{0.0, 0},
                         // Kept within the bar's range.
                         Case{1.5, 100}, Case{-0.2, 0}})
        EXPECT_EQ(ViolencePercent(c.low), c.percent) << c.low;
}

TEST_F(InputTest, StartUpComputesOnTheEmptyRecordWithTheScales) {
    createForm();
    // Two scale moves of new data and the call at the end of creation.
    ASSERT_EQ(libraries.params.size(), 3u);
    EXPECT_EQ(libraries.params[0].Categorisation, 50);
    EXPECT_EQ(libraries.params[0].Fate, 0);
    for (const TEventParameters& p : libraries.params) {
        for (int i = 0; i < 61; ++i)
            EXPECT_EQ(p.number(i), 0) << "field " << i;
        EXPECT_EQ(p.EventName.str(), "");
    }
    EXPECT_EQ(libraries.params[2].Fate, 50);
    for (bool motivation : libraries.motivation)
        EXPECT_FALSE(motivation);
    EXPECT_EQ(label("LabTS1607").text(), QStringLiteral("50"));
    EXPECT_EQ(label("LabTS1608").text(), QStringLiteral("50"));
}

TEST_F(InputTest, ScaleMoveRunsTheQuickComputationAndMovesTheProgressBar) {
    createForm();
    libraries.params.clear();
    libraries.results.Values[0] = 0.25;
    libraries.results.Values[1] = 0.4;

    scale("ScrollBarTS1601").setValue(30);
    ASSERT_EQ(libraries.params.size(), 1u);
    EXPECT_EQ(libraries.params[0].Categorisation, 30);
    EXPECT_EQ(libraries.params[0].Fate, 50);
    EXPECT_EQ(EventParams.Categorisation, 30);
    EXPECT_EQ(label("LabTS1607").text(), QStringLiteral("30"));
    EXPECT_EQ(Predictions, libraries.results);
    EXPECT_EQ(control<QProgressBar>("ProgrBarTS16").value(), 26);

    // A position the scale already has runs nothing.
    scale("ScrollBarTS1601").setValue(30);
    EXPECT_EQ(libraries.params.size(), 1u);

    // A value beyond the end puts the scale at 100.
    libraries.results.Values[0] = 0.35;
    scale("ScrollBarTS1604").setValue(250);
    EXPECT_EQ(EventParams.Fate, 100);
    EXPECT_EQ(label("LabTS1608").text(), QStringLiteral("100"));
    EXPECT_EQ(control<QProgressBar>("ProgrBarTS16").value(), 35);

    // The record keeps the last gathered answers beside the two scales.
    EventParams.ExpectedNumber = 777;
    scale("ScrollBarTS1604").setValue(10);
    EXPECT_EQ(libraries.params.back().ExpectedNumber, 777);
    EXPECT_EQ(libraries.params.back().Fate, 10);
}

TEST_F(InputTest, AMoveDuringAComputationIsComputedAfterIt) {
    createForm();
    libraries.params.clear();
    bool movedOnce = false;
    libraries.duringComp = [&] {
        if (!movedOnce) {
            movedOnce = true;
            scale("ScrollBarTS1604").setValue(70);
        }
    };
    scale("ScrollBarTS1601").setValue(20);
    EXPECT_EQ(libraries.maxDepth, 1); // never one inside the other
    ASSERT_EQ(libraries.params.size(), 2u);
    EXPECT_EQ(libraries.params[1].Categorisation, 20);
    EXPECT_EQ(libraries.params[1].Fate, 70);
    EXPECT_EQ(label("LabTS1608").text(), QStringLiteral("70"));
}

TEST_F(InputTest, FullAndQuickComputationsWaitForEachOther) {
    createForm();
    libraries.params.clear();
    libraries.motivation.clear();
    libraries.results.Values[0] = 0.4;

    // A scale moved during the full computation is computed after it.
    bool moved = false;
    libraries.duringComp = [&] {
        if (!std::exchange(moved, true))
            scale("ScrollBarTS1604").setValue(70);
    };
    form->BitBtn1Click();
    EXPECT_EQ(libraries.maxDepth, 1);
    ASSERT_EQ(libraries.motivation, (std::vector<bool>{true, false}));
    EXPECT_EQ(libraries.params[1].Fate, 70);
    EXPECT_EQ(control<QProgressBar>("ProgrBarTS16").value(), ViolencePercent(0.4));

    // A click on compute during a quick computation starts the full one
    // when the quick one has ended.
    libraries.params.clear();
    libraries.motivation.clear();
    moved = false;
    libraries.duringComp = [&] {
        if (!std::exchange(moved, true))
            form->BitBtn1Click();
    };
    scale("ScrollBarTS1601").setValue(10);
    EXPECT_EQ(libraries.maxDepth, 1);
    EXPECT_EQ(libraries.motivation, (std::vector<bool>{false, true}));
    EXPECT_TRUE(form->Panel2->isVisibleTo(form.get()));
}

TEST_F(InputTest, DiagramStandsAtThePagesTopFromTheFirstDrawing) {
    createForm();
    auto& image = label("ImageTS16");
    const QPoint atCreation = image.pos();
    // Laid out and shown, the page lies below the tabs of its control.
    form->show();
    form->PageControl1->setCurrentWidget(form->page(16).sheet());
    QCoreApplication::processEvents();
    const int pageTop = form->page(16).sheet()->mapTo(form->PageControl1, QPoint(0, 0)).y();
    ASSERT_GT(pageTop, 0);
    EXPECT_EQ(atCreation, QPoint(32, pageTop + 4));
    // A scale move draws it again at the same place.
    scale("ScrollBarTS1601").setValue(60);
    EXPECT_EQ(image.pos(), QPoint(32, pageTop + 4));
}

TEST_F(InputTest, DiagramShowsTheCrossHairOverTransparentWhite) {
    createForm();
    scale("ScrollBarTS1601").setValue(100);
    scale("ScrollBarTS1604").setValue(0);
    scale("ScrollBarTS1601").setValue(50);
    scale("ScrollBarTS1604").setValue(50);
    auto& image = label("ImageTS16");
    EXPECT_EQ(image.size(), QSize(240, 196));
    EXPECT_EQ(image.x(), 32);
    const QImage picture = image.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(picture.size(), QSize(240, 196));
    const QRgb yellow = qRgb(255, 255, 0);
    const QRgb red = qRgb(255, 0, 0);
    // The horizontal line at y 115 and the vertical one at x 81, inside the
    // square only.
    EXPECT_EQ(picture.pixel(30, 115), yellow);
    EXPECT_EQ(picture.pixel(138, 115), yellow);
    EXPECT_EQ(picture.pixel(81, 60), yellow);
    EXPECT_EQ(picture.pixel(81, 174), yellow);
    EXPECT_EQ(qAlpha(picture.pixel(81, 40)), 0);
    EXPECT_EQ(qAlpha(picture.pixel(150, 115)), 0);
    // The marker's red frame around (81, 115).
    EXPECT_EQ(picture.pixel(79, 115), red);
    EXPECT_EQ(picture.pixel(83, 115), red);
    // The square's border.
    EXPECT_EQ(picture.pixel(20, 100), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(140, 100), qRgb(0, 0, 0));
}

TEST_F(InputTest, ScalesTakeTheFocusAndMoveWithTheKeysAsWithTheMouse) {
    createForm();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->PageControl1->setCurrentWidget(form->page(16).sheet());
    QCoreApplication::processEvents();
    QScrollBar& categorisation = scale("ScrollBarTS1601");
    QScrollBar& fate = scale("ScrollBarTS1604");

    // Tab goes from the page's tabs to the two scales in turn; Shift+Tab
    // goes back.
    auto* tabs = form->PageControl1->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    tabs->setFocus();
    QTest::keyClick(tabs, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &categorisation);
    QTest::keyClick(&categorisation, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &fate);
    QTest::keyClick(&fate, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), &categorisation);

    // Each key moves the scale with the focus one step, or to an end, and
    // runs the handler of a mouse move: the position label, the record, the
    // diagram and one quick computation on both positions. Shift or Ctrl
    // held down changes neither the direction nor the step.
    struct Case {
        const char* scale;
        Qt::Key key;
        int position;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    };
    const Case cases[] = {
        {"ScrollBarTS1601", Qt::Key_Up, 51},
        {"ScrollBarTS1601", Qt::Key_Down, 49},
        {"ScrollBarTS1601", Qt::Key_Right, 51},
        {"ScrollBarTS1601", Qt::Key_Left, 49},
        {"ScrollBarTS1601", Qt::Key_PageUp, 51},
        {"ScrollBarTS1601", Qt::Key_PageDown, 49},
        {"ScrollBarTS1601", Qt::Key_Home, 0},
        {"ScrollBarTS1601", Qt::Key_End, 100},
        {"ScrollBarTS1604", Qt::Key_Right, 51},
        {"ScrollBarTS1604", Qt::Key_Left, 49},
        {"ScrollBarTS1604", Qt::Key_PageUp, 51},
        {"ScrollBarTS1604", Qt::Key_PageDown, 49},
        {"ScrollBarTS1604", Qt::Key_Home, 0},
        {"ScrollBarTS1604", Qt::Key_End, 100},
        {"ScrollBarTS1601", Qt::Key_Right, 51, Qt::ControlModifier},
        {"ScrollBarTS1604", Qt::Key_Left, 49, Qt::ShiftModifier},
        {"ScrollBarTS1604", Qt::Key_PageUp, 51, Qt::ControlModifier},
    };
    libraries.results.Values[0] = 0.25;
    for (const Case& c : cases) {
        categorisation.setValue(50);
        fate.setValue(50);
        libraries.params.clear();
        const QImage before = label("ImageTS16").pixmap().toImage();
        QScrollBar& moved = scale(c.scale);
        moved.setFocus();
        QTest::keyClick(&moved, c.key, c.modifiers);
        const bool isCategorisation = &moved == &categorisation;
        const std::string what = std::string(c.scale) + " " + std::to_string(c.key) + " " +
                                 std::to_string(c.modifiers.toInt());
        EXPECT_EQ(moved.value(), c.position) << what;
        ASSERT_EQ(libraries.params.size(), 1u) << what;
        EXPECT_EQ(libraries.params[0].Categorisation, isCategorisation ? c.position : 50) << what;
        EXPECT_EQ(libraries.params[0].Fate, isCategorisation ? 50 : c.position) << what;
        EXPECT_EQ(label(isCategorisation ? "LabTS1607" : "LabTS1608").text(),
                  QString::number(c.position))
            << what;
        EXPECT_NE(label("ImageTS16").pixmap().toImage(), before) << what;
        EXPECT_EQ(control<QProgressBar>("ProgrBarTS16").value(), 26) << what;
    }
}
