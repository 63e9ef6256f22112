#include "MainLayout.h"

#include "InputPage.h"
#include "Look.h"
#include "NamedObjects.h"
#include "OptionLists.h"
#include "PageControl.h"
#include "TextTables.h"
#include "Zav_01.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>
#include <stdexcept>

namespace zavlayout {
namespace {

using zavlook::kAqua;
using zavlook::kBlue;
using zavlook::kMaroon;
using zavlook::kNavy;
using zavlook::kOlive;

// The result grid's narrowest row-heading column, and the room a cell
// keeps around its text.
constexpr int kGridRowHeadingWidth = 48;
constexpr int kGridCellPadding = 8;

// Colours of the window definition.

void setBackground(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Finds the controls of the window by name: a missing name is a fault of
// the program, not of the user's data.
// The controls of the window by name. Placing makes and removes no control,
// so they are looked up in one index of the window.
class Controls {
public:
    explicit Controls(QWidget& root) : root_(root), controls_(root) {}

    QWidget* operator()(const QString& name) const {
        if (root_.objectName() == name)
            return &root_;
        auto* w = controls_.find<QWidget>(name);
        if (w == nullptr)
            throw std::logic_error("the window has no control " + name.toStdString());
        return w;
    }
    template <class T> T* as(const QString& name) const {
        auto* t = qobject_cast<T*>((*this)(name));
        if (t == nullptr)
            throw std::logic_error("control " + name.toStdString() +
                                   " is not of the expected kind");
        return t;
    }

    // ---- placing ----
    void at(const QString& name, int left, int top) const { (*this)(name)->move(left, top); }
    void bounds(const QString& name, int left, int top, int width, int height) const {
        (*this)(name)->setGeometry(left, top, width, height);
    }
    void size(const QString& name, int width, int height) const {
        (*this)(name)->resize(width, height);
    }
    void width(const QString& name, int w) const {
        (*this)(name)->resize(w, (*this)(name)->height());
    }
    void height(const QString& name, int h) const {
        (*this)(name)->resize((*this)(name)->width(), h);
    }

    // ---- reading what is placed ----
    int left(const QString& name) const { return (*this)(name)->x(); }
    int top(const QString& name) const { return (*this)(name)->y(); }
    int widthOf(const QString& name) const { return (*this)(name)->width(); }
    int heightOf(const QString& name) const { return (*this)(name)->height(); }
    int right(const QString& name) const { return left(name) + widthOf(name); }
    int bottom(const QString& name) const { return top(name) + heightOf(name); }

private:
    QWidget& root_;
    NamedObjects controls_;
};

// "LabTS1202" and the like.
QString nameAt(const char* prefix, int number, const char* suffix = "") {
    return n(prefix) + QString::number(number) + n(suffix);
}

// Page sizes of a page control at its present size.
QSize pageSize(const Controls& c, const char* pageControl) {
    return c.as<TPageControl>(n(pageControl))->pageSize();
}

void frameInset4(const Controls& c, const char* bevel, QSize page) {
    c.bounds(n(bevel), 4, 4, page.width() - 8, page.height() - 8);
}

// A left frame at (4, 4) of width M - 6 and a right frame at (M + 2, 4) of
// width W - M - 6, both H - 8 high, with M = W div 2.
void splitFrames(const Controls& c, const char* leftBevel, const char* rightBevel, QSize page) {
    const int W = page.width();
    const int H = page.height();
    const int M = W / 2;
    c.bounds(n(leftBevel), 4, 4, M - 6, H - 8);
    c.bounds(n(rightBevel), M + 2, 4, W - M - 6, H - 8);
}

// ---- texts that must fit where the rules put them ----

// The control's caption in Dutch and in English.
QStringList captionsInBothLanguages(const QString& control) {
    for (const zav::texts::TextRow& row : zav::texts::InputPageLabels())
        if (control == QLatin1String(row.control) && row.dutch != nullptr && row.english != nullptr)
            return {QString::fromUtf8(row.dutch), QString::fromUtf8(row.english)};
    return {};
}

// The items a list input shows in either language.
QStringList listItemsInBothLanguages(const QString& input) {
    for (const zav::texts::TextRow& row : zav::texts::InputPageLabels())
        if (row.list != 0 && (input == QLatin1String(row.input) ||
                              (row.input2 != nullptr && input == QLatin1String(row.input2))))
            return zav::texts::OptionListItemsInBothLanguages(row.list);
    return {};
}

// The width of the widest caption in the font of the label `w`, measured as
// the label measures it.
int widestText(const QWidget* w, const QStringList& texts) {
    const QFontMetrics metrics(w->font());
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(
            widest,
            metrics.boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignLeft | Qt::AlignTop, text)
                .width());
    return widest;
}

// A label whose caption can be longer than the room from its place to
// `right` (in its parent) breaks the caption at blanks onto further lines
// instead of running past that edge; its height follows its lines.
void wrapWithin(const Controls& c, const QString& name, int right) {
    auto* label = c.as<QLabel>(name);
    label->setWordWrap(true);
    label->setFixedWidth(right - label->x());
    label->resize(label->width(), label->heightForWidth(label->width()));
}

// The inner right edge of a frame, in its parent's coordinates.
int innerRight(const Controls& c, const QString& frame) {
    auto* f = c.as<QFrame>(frame);
    return f->x() + f->contentsRect().right() + 1;
}

// ---- the window definition: fixed sizes ----

void fixedSizes(const Controls& c) {
    c.height(n("ToolBar1"), kToolBarHeight);
    c.height(n("StatusBar1"), kStatusBarHeight);
    c.height(n("Bevel1"), 2);
    c.height(n("Panel0"), kPanel0Height);
    c.size(n("BitBtn1"), 150, 22);

    constexpr int kEditHeight = 22; // edits and lists
    constexpr int kSpinHeight = 23;
    c.size(n("EditTS1101"), 200, kEditHeight);
    c.size(n("EditTS1105"), 200, kEditHeight);
    c.size(n("ComboTS1102"), 150, kEditHeight);
    for (const char* s : {"SpinEditTS1131", "SpinEditTS1132", "SpinEditTS1134", "SpinEditTS1135"})
        c.size(n(s), 40, kSpinHeight);
    c.size(n("SpinEditTS1133"), 50, kSpinHeight);

    // Every other edit, list and spin input of pages 12, 13 and 14 is 60
    // wide; ComboTS1214 is 120. Page 15's inputs get their width from the
    // rules.
    for (QWidget* page :
         {c(n("TabSheet12")), c(n("TabSheet13")), c(n("TabSheet14")), c(n("TabSheet15"))}) {
        for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (qobject_cast<QComboBox*>(w) != nullptr || qobject_cast<QLineEdit*>(w) != nullptr)
                w->resize(60, kEditHeight);
            else if (qobject_cast<QAbstractSpinBox*>(w) != nullptr)
                w->resize(60, kSpinHeight);
        }
    }
    c.width(n("ComboTS1214"), 120);

    c.size(n("ScrollBarTS1601"), 150, 12);
    c.size(n("ScrollBarTS1604"), 150, 12);
    c.height(n("StrGTS32"), 160);
}

// ---- the window definition: fonts, colours and frames ----

void lookOfControls(TForm1& form, const Controls& c) {
    // (The client area's own font and colour are set before its controls
    // are made: see ApplyClientAreaLook.)
    for (const char* s :
         {"LabTS1200", "LabTS1213", "LabTS1401", "LabTS1501", "LabTS1600", "Label02"})
        zavlook::SetFontAndColour(c(n(s)), 11, kNavy);
    zavlook::SetFontAndColour(c(n("Label01")), 21, kNavy, true);
    zavlook::SetFontAndColour(c(n("Label05")), 9, kMaroon);
    c.as<QLabel>(n("Label05"))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* panel0 = c.as<QFrame>(n("Panel0"));
    setBackground(panel0, kAqua);
    panel0->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel0->setLineWidth(2);

    for (const char* s : {"LabTS1607", "LabTS1608", "LabTS1609"})
        zavlook::SetFontAndColour(c(n(s)), 8, kAqua);
    zavlook::SetFontAndColour(c(n("Label1")), 11, kOlive);
    zavlook::SetFontAndColour(c(n("BitBtn1")), 11, kBlue);

    for (const char* s : {"MemoTS21", "MemoTS22", "MemoTS33", "MemoTS34"}) {
        auto* memo = c.as<QPlainTextEdit>(n(s));
        zavlook::SetFontAndColour(memo, 11, kNavy);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    auto* legend = c.as<QPlainTextEdit>(n("MemoTS31"));
    legend->setFrameStyle(QFrame::NoFrame);
    legend->setBackgroundRole(QPalette::Window);
    setBackground(legend, form.palette().color(QPalette::Window));

    // Pages have the button-face colour. Captions stay transparent: where
    // the rules let two captions touch (the Dutch date captions of page 11),
    // both remain whole.
    for (auto* pc : {c.as<TPageControl>(n("PageControl1")), c.as<TPageControl>(n("PageControl2")),
                     c.as<TPageControl>(n("PageControl3"))})
        for (int i = 0; i < pc->count(); ++i)
            pc->widget(i)->setAutoFillBackground(true);

    auto* photoPanel = c.as<QFrame>(n("PanelTS1100"));
    photoPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    photoPanel->setLineWidth(2);
}

// ---- the tool bar ----

// Left to right: separators (negative: their width) and speed buttons.
constexpr int kToolBarItems[] = {-8,  1,  2, 3,   4,  -46, 5,  6,  7,   8,
                                 -46, -8, 9, -46, 10, 11,  12, 13, -46, 14};

void placeToolButtons(const Controls& c) {
    const int top = (kToolBarHeight - kSpeedButtonHeight) / 2;
    int x = 0;
    for (int item : kToolBarItems) {
        if (item < 0) {
            x += -item;
            continue;
        }
        c.bounds(SpeedButtonName(item), x, top, kSpeedButtonWidth, kSpeedButtonHeight);
        x += kSpeedButtonWidth;
    }
}

// ---- the rules ----

void placeWindowLevel(const Controls& c) {
    const int CW = kClientWidth;
    const int CH = kClientHeight;
    c.bounds(n("Bevel1"), 0, c.bottom(n("ToolBar1")) + 2, CW, c.heightOf(n("Bevel1")));
    c.bounds(n("Panel1"), 0, 32, CW, CH - 32 - c.heightOf(n("StatusBar1")) - 4);
    c.bounds(n("Panel0"), 240, 48, 240, c.heightOf(n("Panel0")));
    // One line of its caption high, so that its text stands on its line,
    // clear of the panel's lower edge.
    c.bounds(n("Label05"), 8, c.heightOf(n("Panel0")) - 20, c.widthOf(n("Panel0")) - 16,
             c(n("Label05"))->sizeHint().height());
}

void placeDataEntryPanel(const Controls& c) {
    const int P1W = c.widthOf(n("Panel1"));
    const int P1H = c.heightOf(n("Panel1"));
    c.bounds(n("PageControl1"), 4, 8, P1W - 8, P1H - 40);
    c.at(n("BitBtn1"), P1W - c.widthOf(n("BitBtn1")) - 30, P1H - 24);
    c.at(n("Label1"), 16, P1H - c.heightOf(n("Label1")) - 2);
}

void placePage11(const Controls& c, QSize page) {
    const int W = page.width();
    const int H = page.height();
    frameInset4(c, "BevelTS111", page);
    c.bounds(n("PanelTS1100"), W - 432, 28, 400, H - 56);
    c.bounds(n("ImageTS11"), 0, 0, 400, H - 56);

    c.at(n("LabTS1101"), 16, 16);
    c.at(n("EditTS1101"), 16, 32);
    c.at(n("LabTS1102"), 16, 68);
    c.at(n("ComboTS1102"), 16, 84);
    c.at(n("LabTS1103"), 16, 120);
    // The date columns start at 16 and stand 40, 40, 52 and 40 apart; a
    // column whose caption and a blank after it are wider than its pitch in
    // either language ("aanvang") is widened, input included, just enough to
    // hold them, and the columns to its right move along: captions that
    // touch read as one word ("aanvangduur").
    const int datePitches[] = {40, 40, 52, 40};
    int left = 16;
    for (int i = 0; i < 5; ++i) {
        const QString label = nameAt("LabTS", 1131 + i);
        const QString input = nameAt("SpinEditTS", 1131 + i);
        c.at(label, left, 144);
        c.at(input, left, 168);
        if (i == 4)
            break;
        const int blank = QFontMetrics(c(label)->font()).horizontalAdvance(QLatin1Char(' '));
        const int widened = std::max(0, widestText(c(label), captionsInBothLanguages(label)) +
                                            blank - datePitches[i]);
        c.width(input, c.widthOf(input) + widened);
        left += datePitches[i] + widened;
    }
    c.at(n("LabTS1144"), c.left(n("SpinEditTS1134")), 192);
    c.at(n("LabTS1145"), c.left(n("SpinEditTS1135")), 192);
    c.at(n("LabTS1105"), 16, 220);
    c.at(n("EditTS1105"), 16, 236);
    c.at(n("LabTS1106"), 16, 266);
    c.at(n("LabTS1107"), 136, 266);
    c.at(n("LabTS1108"), 16, 286);
    c.at(n("LabTS1109"), 136, 286);
}

void placePage12(const Controls& c, QSize page) {
    const int W = page.width();
    const int M = W / 2;
    splitFrames(c, "BevelTS121", "BevelTS122", page);

    // Left: the audience. The inputs end 16 inside the left frame.
    c.at(n("LabTS1200"), 16, 16);
    const int leftFrameRight = c.right(n("BevelTS121"));
    const int leftInputs = leftFrameRight - 16 - c.widthOf(n("EditTS1202")); // M - 78
    const char* leftInputNames[] = {"EditTS1202",  "EditTS1203",  "EditTS1204",  "ComboTS1205",
                                    "EditTS1206",  "ComboTS1207", "ComboTS1208", "ComboTS1209",
                                    "ComboTS1210", "ComboTS1211", "ComboTS1212"};
    for (int row = 0; row < 11; ++row) {
        const QString label = nameAt("LabTS", 1202 + row);
        c.at(label, 32, 40 + 24 * row);
        c.at(n(leftInputNames[row]), leftInputs, c.top(label));
    }

    // Right: the setting, no indent under the heading. The inputs end 12
    // inside the right frame; ComboTS1214, twice as wide, ends with them.
    c.at(n("LabTS1213"), M + 14, 16);
    for (int row = 0; row < 10; ++row)
        c.at(nameAt("LabTS", 1214 + row), M + 14, 40 + 24 * row);
    const int rightFrameRight = c.right(n("BevelTS122"));
    c.at(n("ComboTS1215"), rightFrameRight - 12 - c.widthOf(n("ComboTS1215")),
         c.top(n("LabTS1215")));
    c.at(n("ComboTS1214"), c.left(n("ComboTS1215")) - c.widthOf(n("ComboTS1214")) + 60,
         c.top(n("LabTS1214")));
    for (const char* s : {"ComboTS1216", "ComboTS1217", "ComboTS1218", "SpinEditTS1219",
                          "ComboTS1220", "EditTS1221", "EditTS1222", "EditTS1223"}) {
        const QString input = n(s);
        const QString label = n("LabTS") + input.right(4);
        c.at(input, c.left(n("ComboTS1215")), c.top(label));
    }
}

void placePage13(const Controls& c, QSize page) {
    const int W = page.width();
    const int H = page.height();
    c.bounds(n("BevelTS131"), 4, 4, W - 248, H - 8);
    c.bounds(n("BevelTS132"), W - 240, 4, 236, H - 8);

    // The organisation-and-authorities column ends 48 inside the left
    // frame; the audience-and-media column ends 48 before it.
    const int columnO = c.right(n("BevelTS131")) - 48 - c.widthOf(n("ComboTS1302O")); // W - 352
    const int columnP = columnO - 48 - c.widthOf(n("ComboTS1302P"));                  // W - 460
    c.at(n("LabTS13P"), columnP - 24, 16);
    c.at(n("LabTS13O"), columnO - 24, 16);
    // The organisation heading runs up to 4 before the left frame's line.
    wrapWithin(c, n("LabTS13O"), innerRight(c, n("BevelTS131")) - 4);

    c.at(n("LabTS1301"), 20, 40);
    c.at(n("LabTS1302"), 44, 64);
    c.at(n("LabTS1303"), 20, 88);
    c.at(n("LabTS1304"), 44, 112);
    c.at(n("LabTS1305"), 44, 136);
    c.at(n("LabTS1306"), 20, 176);
    for (int row : {1302, 1304, 1305, 1306}) {
        const int top = c.top(nameAt("LabTS", row));
        c.at(nameAt("ComboTS", row, "P"), columnP, top);
        c.at(nameAt("ComboTS", row, "O"), columnO, top);
    }

    c.at(n("LabTS1311"), W - 228, 40);
    c.at(n("LabTS1313"), W - 228, 88);
    c.at(n("LabTS1314"), W - 228, 112);
    c.at(n("LabTS1315"), W - 228, 136);
    c.at(n("LabTS1316"), W - 228, 160);
    const int mediaInputs = c.right(n("BevelTS132")) - 16 - c.widthOf(n("ComboTS1314")); // W - 80
    c.at(n("ComboTS1314"), mediaInputs, c.top(n("LabTS1314")));
    c.at(n("ComboTS1316"), mediaInputs, c.top(n("LabTS1316")));
}

void placePage14(const Controls& c, QSize page) {
    const int W = page.width();
    frameInset4(c, "BevelTS141", page);

    c.at(n("LabTS1401"), 16, 16);
    c.at(n("LabTS1402"), 32, 40);
    c.at(n("LabTS1403"), 56, 64);
    c.at(n("LabTS1404"), 56, 88);
    c.at(n("LabTS1405"), 56, 112);
    c.at(n("LabTS1406"), 56, 136);
    c.at(n("LabTS1407"), 32, 160);
    c.at(n("LabTS1408"), 56, 184);
    c.at(n("LabTS1409"), 56, 208);
    const int organisationInputs = c.left(n("LabTS1403")) + 200; // 256
    for (int row : {1403, 1404, 1405, 1406, 1408, 1409})
        c.at(nameAt("ComboTS", row), organisationInputs, c.top(nameAt("LabTS", row)));

    c.at(n("LabTS1412"), c.right(n("ComboTS1403")) + 48, 40); // 364
    const int authorityLabels = c.left(n("LabTS1412")) + 24;  // 388
    for (int i = 0; i < 4; ++i)
        c.at(nameAt("LabTS", 1413 + i), authorityLabels, c.top(nameAt("LabTS", 1403 + i)));
    c.at(n("LabTS1417"), authorityLabels, c.top(n("LabTS1407")));
    for (int row = 1413; row <= 1417; ++row)
        c.at(nameAt("ComboTS", row), W - 16 - c.widthOf(nameAt("ComboTS", row)),
             c.top(nameAt("LabTS", row)));
}

void placePage15(const Controls& c, QSize page) {
    frameInset4(c, "BevelTS151", page);
    c.at(n("LabTS1501"), 16, 16);

    // First column: labels at 32, inputs 80 wide at 240 right of LabTS1502.
    const int firstLabelTops[] = {40, 64, 88, 104, 128, 152, 168, 192, 208};
    for (int i = 0; i < 9; ++i)
        c.at(nameAt("LabTS", 1502 + i), 32, firstLabelTops[i]);
    const int firstInputs = c.left(n("LabTS1502")) + 240; // 272
    for (const char* s : {"ComboTS1502", "ComboTS1503", "ComboTS1505", "SpinEditTS1506",
                          "ComboTS1508", "ComboTS1510"}) {
        const QString input = n(s);
        c.bounds(input, firstInputs, c.top(n("LabTS") + input.right(4)), 80, c.heightOf(input));
    }

    // Second column: labels 30 right of the first column's inputs, inputs
    // 70 wide at 200 right of LabTS1512.
    const int secondLabels = firstInputs + 80 + 30; // 382
    const int secondLabelTops[] = {40, 56, 80, 96, 120, 136, 160, 176, 200, 216};
    for (int i = 0; i < 10; ++i)
        c.at(nameAt("LabTS", 1511 + i), secondLabels, secondLabelTops[i]);
    const int secondInputs = c.left(n("LabTS1512")) + 200; // 582
    for (int row : {1512, 1514, 1516, 1518, 1520}) {
        const QString input = nameAt("ComboTS", row);
        c.bounds(input, secondInputs, c.top(nameAt("LabTS", row)), 70, c.heightOf(input));
    }
}

void placePage16(const Controls& c, QSize page) {
    const int W = page.width();
    const int H = page.height();
    const int M = W / 2;
    splitFrames(c, "BevelTS161", "BevelTS162", page);

    c.at(n("LabTS1600"), 16, 16);
    c.at(n("LabTS1601"), 32, 48);
    c.at(n("ScrollBarTS1601"), 48, 72);
    c.at(n("LabTS1602"), 48, 88);
    // The label at the right end of a scale starts one pixel left per
    // character of its caption (not by its drawn width).
    c.at(n("LabTS1603"),
         c.left(n("LabTS1602")) + c.widthOf(n("ScrollBarTS1601")) -
             static_cast<int>(c.as<QLabel>(n("LabTS1603"))->text().size()),
         88);
    c.at(n("LabTS1604"), 32, 112);
    c.bounds(n("ScrollBarTS1604"), 48, 144, c.widthOf(n("ScrollBarTS1601")),
             c.heightOf(n("ScrollBarTS1604")));
    c.at(n("LabTS1605"), 36, 156);
    c.at(n("LabTS1606"),
         c.right(n("ScrollBarTS1604")) -
             static_cast<int>(c.as<QLabel>(n("LabTS1606"))->text().size()),
         156);
    c.at(n("LabTS1607"), c.left(n("ScrollBarTS1601")) + c.widthOf(n("ScrollBarTS1601")) / 2,
         c.bottom(n("ScrollBarTS1601")));
    c.at(n("LabTS1608"), c.left(n("ScrollBarTS1604")) + c.widthOf(n("ScrollBarTS1604")) / 2,
         c.bottom(n("ScrollBarTS1604")));

    c.bounds(n("PanelTS16"), M + 10, 8, W - M - 22, H - 16);
    const int PW = c.widthOf(n("PanelTS16"));
    const int PH = c.heightOf(n("PanelTS16"));
    c.bounds(n("ImageTS16"), 0, 0, PW, PH);
    c.bounds(n("ProgrBarTS16"), PW - 24, 8, 8, PH - 48);
    c.at(n("LabTS1609"), PW - 36, PH - 24);
    wrapWithin(c, n("LabTS1609"), c.as<QFrame>(n("PanelTS16"))->contentsRect().right() + 1);
}

// List inputs get the width the rules give them, or as much more as the
// widest item of their list needs in either language. An input whose rule
// fixes its right edge grows to the left, every other one to the right.
void fitListInputs(const Controls& c) {
    const QStringList keepRightEdge = {n("ComboTS1314"), n("ComboTS1316"), n("ComboTS1413"),
                                       n("ComboTS1414"), n("ComboTS1415"), n("ComboTS1416"),
                                       n("ComboTS1417")};
    for (const char* sheet : {"TabSheet12", "TabSheet13", "TabSheet14", "TabSheet15"}) {
        for (QComboBox* combo : c(n(sheet))->findChildren<QComboBox*>(Qt::FindDirectChildrenOnly)) {
            const int width = combo->width();
            const int chrome = width - zavlook::DropDownTextRoom(*combo, width);
            const QFontMetrics metrics(combo->font());
            int needed = width;
            for (const QString& item : listItemsInBothLanguages(combo->objectName()))
                needed = std::max(needed, metrics.horizontalAdvance(item) + chrome);
            if (needed == width)
                continue;
            const int left = keepRightEdge.contains(combo->objectName())
                                 ? combo->x() + width - needed
                                 : combo->x();
            combo->setGeometry(left, combo->y(), needed, combo->height());
        }
    }
}

void placeResultsPanel(const Controls& c) {
    c(n("Panel2"))->setGeometry(c(n("Panel1"))->geometry());
    const int P2W = c.widthOf(n("Panel2"));
    const int P2H = c.heightOf(n("Panel2"));
    const int M2 = P2W / 2;
    c.bounds(n("Bevel21"), 4, 4, M2 - 6, P2H - 8);
    c.bounds(n("Bevel22"), M2 + 2, 4, P2W - M2 - 6, P2H - 8);
    c.bounds(n("PageControl2"), 12, 12, M2 - 22, P2H - 24);
    c.bounds(n("PageControl3"), M2 + 10, 12, P2W - M2 - 22, P2H - 24);

    const QSize page2 = pageSize(c, "PageControl2");
    const QSize page3 = pageSize(c, "PageControl3");
    for (const char* s : {"MemoTS21", "MemoTS22"})
        c.bounds(n(s), 8, 8, page2.width() - 16, page2.height() - 16);
    for (const char* s : {"MemoTS33", "MemoTS34"})
        c.bounds(n(s), 8, 8, page3.width() - 16, page3.height() - 16);
    c.width(n("Memo30"), c.widthOf(n("MemoTS21")));

    const int W = page3.width();
    const int H = page3.height();
    c.bounds(n("Chart1"), 4, 8, W - 8, H - 65);
    c.bounds(n("MemoTS31"), (W - 180) / 2, H - 57, 180, 48);

    auto* grid = c.as<QTableWidget>(n("StrGTS32"));
    const int gridWidth = W - 2;
    grid->setGeometry((W - gridWidth) / 2, 48, gridWidth, grid->height());
    FitResultGrid(*grid);
}

} // namespace

void ApplyClientAreaLook(QWidget& clientArea) {
    // The window and every control without its own setting: height 11,
    // maroon, on the button-face colour.
    clientArea.setFont(zavlook::Font(11));
    zavlook::SetTextColour(&clientArea, kMaroon);
}

void ApplyWindowDefinition(TForm1& form) {
    const Controls c(form);
    fixedSizes(c);
    lookOfControls(form, c);
}

void FitResultGrid(QTableWidget& grid) {
    // The row headings and the organisation-and-authorities side get what
    // their headings need; the audience-and-media side, with the shorter
    // heading, takes the rest.
    const QFontMetrics metrics(grid.font());
    const auto need = [&](int row, int column) {
        const QTableWidgetItem* item = grid.item(row, column);
        return (item != nullptr ? metrics.horizontalAdvance(item->text()) : 0) + kGridCellPadding;
    };
    int column0 = kGridRowHeadingWidth;
    for (int row = 1; row < grid.rowCount(); ++row)
        column0 = std::max(column0, need(row, 0));
    const int column2 = need(0, 2);
    const int inner = grid.width() - 2 * grid.frameWidth();
    grid.setColumnWidth(0, column0);
    grid.setColumnWidth(1, std::max(0, inner - column0 - column2));
    grid.setColumnWidth(2, column2);
}

void FitLabelsToCaptions(QWidget& root) {
    for (QLabel* label : root.findChildren<QLabel*>()) {
        // Label05 has the width the rules give it; images are not captions.
        if (label->objectName() == n("Label05") || label->objectName().startsWith(n("Image")) ||
            label->parent() == nullptr || label->objectName().isEmpty())
            continue;
        // A label that wraps keeps its width and takes the height of its lines.
        if (label->wordWrap())
            label->resize(label->width(), label->heightForWidth(label->width()));
        else
            label->resize(label->sizeHint());
    }
}

void PlaceBars(TForm1& form) {
    QWidget* client = form.ClientArea;
    form.ToolBar1->setGeometry(0, 0, client->width(), kToolBarHeight);
    form.StatusBar1->setGeometry(0, client->height() - kStatusBarHeight, client->width(),
                                 kStatusBarHeight);
}

void PlaceControls(TForm1& form) {
    const Controls c(form);
    form.ClientArea->resize(kClientWidth, kClientHeight);
    PlaceBars(form);
    placeToolButtons(c);
    placeWindowLevel(c);
    placeDataEntryPanel(c);

    const QSize page1 = pageSize(c, "PageControl1");
    placePage11(c, page1);
    placePage12(c, page1);
    placePage13(c, page1);
    placePage14(c, page1);
    placePage15(c, page1);
    placePage16(c, page1);
    fitListInputs(c);
    placeResultsPanel(c);

    c.as<QLineEdit>(n("EditTS1101"))->clear();
    c.as<QComboBox>(n("ComboTS1102"))->setEditText(QString());
    c.as<QLineEdit>(n("EditTS1105"))->clear();
}

} // namespace zavlayout
