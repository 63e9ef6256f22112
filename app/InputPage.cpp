#include "InputPage.h"

#include "Look.h"
#include "OptionLists.h"
#include "PageControl.h"
#include "SpinEdit.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <stdexcept>

namespace {

using K = ControlKind;

// Page 11: identification.
constexpr ControlDef kPage11[] = {
    {"BevelTS111", K::Bevel},
    {"PanelTS1100", K::Panel},
    {"ImageTS11", K::Image, "PanelTS1100"},
    {"LabTS1101", K::Label},
    {"EditTS1101", K::TextEdit},
    {"LabTS1102", K::Label},
    {"ComboTS1102", K::EventTypeCombo},
    {"LabTS1103", K::Label},
    {"LabTS1131", K::Label},
    {"LabTS1132", K::Label},
    {"LabTS1133", K::Label},
    {"LabTS1134", K::Label},
    {"LabTS1135", K::Label},
    {"SpinEditTS1131", K::Spin, nullptr, 1, 31},
    {"SpinEditTS1132", K::Spin, nullptr, 1, 12},
    {"SpinEditTS1133", K::Spin, nullptr, 2000, 2050},
    {"SpinEditTS1134", K::Spin, nullptr, 0, 24},
    {"SpinEditTS1135", K::Spin, nullptr, 0, 18},
    {"LabTS1144", K::Label},
    {"LabTS1145", K::Label},
    {"LabTS1105", K::Label},
    {"EditTS1105", K::TextEdit},
    {"LabTS1106", K::Label},
    {"LabTS1107", K::Label},
    {"LabTS1108", K::Label},
    {"LabTS1109", K::Label},
};

// Page 12: the audience and the setting.
constexpr ControlDef kPage12[] = {
    {"BevelTS121", K::Bevel},      {"BevelTS122", K::Bevel},
    {"LabTS1200", K::Label},       {"LabTS1202", K::Label},
    {"EditTS1202", K::NumberEdit}, {"LabTS1203", K::Label},
    {"EditTS1203", K::NumberEdit}, {"LabTS1204", K::Label},
    {"EditTS1204", K::NumberEdit}, {"LabTS1205", K::Label},
    {"ComboTS1205", K::Combo},     {"LabTS1206", K::Label},
    {"EditTS1206", K::NumberEdit}, {"LabTS1207", K::Label},
    {"ComboTS1207", K::Combo},     {"LabTS1208", K::Label},
    {"ComboTS1208", K::Combo},     {"LabTS1209", K::Label},
    {"ComboTS1209", K::Combo},     {"LabTS1210", K::Label},
    {"ComboTS1210", K::Combo},     {"LabTS1211", K::Label},
    {"ComboTS1211", K::Combo},     {"LabTS1212", K::Label},
    {"ComboTS1212", K::Combo},     {"LabTS1213", K::Label},
    {"LabTS1214", K::Label},       {"ComboTS1214", K::Combo},
    {"LabTS1215", K::Label},       {"ComboTS1215", K::Combo},
    {"LabTS1216", K::Label},       {"ComboTS1216", K::Combo},
    {"LabTS1217", K::Label},       {"ComboTS1217", K::Combo},
    {"LabTS1218", K::Label},       {"ComboTS1218", K::Combo},
    {"LabTS1219", K::Label},       {"SpinEditTS1219", K::Spin, nullptr, -20, 40},
    {"LabTS1220", K::Label},       {"ComboTS1220", K::Combo},
    {"LabTS1221", K::Label},       {"EditTS1221", K::NumberEdit},
    {"LabTS1222", K::Label},       {"EditTS1222", K::NumberEdit},
    {"LabTS1223", K::Label},       {"EditTS1223", K::NumberEdit},
};

// Page 13: expectations and reputations, one column per side.
constexpr ControlDef kPage13[] = {
    {"BevelTS131", K::Bevel},   {"BevelTS132", K::Bevel},   {"LabTS13P", K::Label},
    {"LabTS13O", K::Label},     {"LabTS1301", K::Label},    {"LabTS1302", K::Label},
    {"ComboTS1302P", K::Combo}, {"ComboTS1302O", K::Combo}, {"LabTS1303", K::Label},
    {"LabTS1304", K::Label},    {"ComboTS1304P", K::Combo}, {"ComboTS1304O", K::Combo},
    {"LabTS1305", K::Label},    {"ComboTS1305P", K::Combo}, {"ComboTS1305O", K::Combo},
    {"LabTS1306", K::Label},    {"ComboTS1306P", K::Combo}, {"ComboTS1306O", K::Combo},
    {"LabTS1311", K::Label},    {"LabTS1313", K::Label},    {"LabTS1314", K::Label},
    {"ComboTS1314", K::Combo},  {"LabTS1315", K::Label},    {"LabTS1316", K::Label},
    {"ComboTS1316", K::Combo},
};

// Page 14: the organisation.
constexpr ControlDef kPage14[] = {
    {"BevelTS141", K::Bevel},  {"LabTS1401", K::Label},   {"LabTS1402", K::Label},
    {"LabTS1403", K::Label},   {"ComboTS1403", K::Combo}, {"LabTS1404", K::Label},
    {"ComboTS1404", K::Combo}, {"LabTS1405", K::Label},   {"ComboTS1405", K::Combo},
    {"LabTS1406", K::Label},   {"ComboTS1406", K::Combo}, {"LabTS1407", K::Label},
    {"LabTS1408", K::Label},   {"ComboTS1408", K::Combo}, {"LabTS1409", K::Label},
    {"ComboTS1409", K::Combo}, {"LabTS1412", K::Label},   {"LabTS1413", K::Label},
    {"ComboTS1413", K::Combo}, {"LabTS1414", K::Label},   {"ComboTS1414", K::Combo},
    {"LabTS1415", K::Label},   {"ComboTS1415", K::Combo}, {"LabTS1416", K::Label},
    {"ComboTS1416", K::Combo}, {"LabTS1417", K::Label},   {"ComboTS1417", K::Combo},
};

// Page 15: the strategy of the police; two columns of questions, some of two
// lines with the input at the second line.
constexpr ControlDef kPage15[] = {
    {"BevelTS151", K::Bevel},
    {"LabTS1501", K::Label},
    {"LabTS1502", K::Label},
    {"ComboTS1502", K::Combo},
    {"LabTS1503", K::Label},
    {"ComboTS1503", K::Combo},
    {"LabTS1504", K::Label},
    {"LabTS1505", K::Label},
    {"ComboTS1505", K::Combo},
    {"LabTS1506", K::Label},
    {"SpinEditTS1506", K::Spin, nullptr, 0, 100},
    {"LabTS1507", K::Label},
    {"LabTS1508", K::Label},
    {"ComboTS1508", K::Combo},
    {"LabTS1509", K::Label},
    {"LabTS1510", K::Label},
    {"ComboTS1510", K::Combo},
    {"LabTS1511", K::Label},
    {"LabTS1512", K::Label},
    {"ComboTS1512", K::Combo},
    {"LabTS1513", K::Label},
    {"LabTS1514", K::Label},
    {"ComboTS1514", K::Combo},
    {"LabTS1515", K::Label},
    {"LabTS1516", K::Label},
    {"ComboTS1516", K::Combo},
    {"LabTS1517", K::Label},
    {"LabTS1518", K::Label},
    {"ComboTS1518", K::Combo},
    {"LabTS1519", K::Label},
    {"LabTS1520", K::Label},
    {"ComboTS1520", K::Combo},
};

// Page 16: the kind of situation, two scales and the situation diagram.
constexpr ControlDef kPage16[] = {
    {"BevelTS161", K::Bevel},
    {"BevelTS162", K::Bevel},
    {"LabTS1600", K::Label},
    {"LabTS1601", K::Label},
    {"ScrollBarTS1601", K::ScrollBar},
    {"LabTS1602", K::Label},
    {"LabTS1603", K::Label},
    {"LabTS1607", K::Label},
    {"LabTS1604", K::Label},
    {"ScrollBarTS1604", K::ScrollBar},
    {"LabTS1605", K::Label},
    {"LabTS1606", K::Label},
    {"LabTS1608", K::Label},
    {"PanelTS16", K::Panel},
    {"ImageTS16", K::Image, "PanelTS16"},
    {"ProgrBarTS16", K::ProgressBar, "PanelTS16"},
    {"LabTS1609", K::Label, "PanelTS16"},
};

// A list input. Ctrl+Tab and Ctrl+Shift+Tab turn the page, as they do from
// every other input: the list would take them as text to look for among
// its items and keep them from the page control.
class ListInput : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
            (event->modifiers() & Qt::ControlModifier)) {
            event->ignore();
            return;
        }
        QComboBox::keyPressEvent(event);
    }
};

// A scale: a horizontal scroll bar that the keyboard moves as a slider, the
// larger values to the right: Right, Up and Page Up one step up, Left, Down
// and Page Down one step down, Home and End to the ends. (A scroll bar's
// own keys run the other way, for its wheel's sake.) It shows a focus frame
// while it has the keyboard focus, which the style does not draw on a
// scroll bar.
class Scale : public QScrollBar {
public:
    explicit Scale(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Shift, Ctrl and the like change neither the direction nor the
        // step: left to the scroll bar, they would run its reversed keys.
        SliderAction action = SliderNoAction;
        switch (event->key()) {
        case Qt::Key_Right:
        case Qt::Key_Up:
            action = SliderSingleStepAdd;
            break;
        case Qt::Key_Left:
        case Qt::Key_Down:
            action = SliderSingleStepSub;
            break;
        case Qt::Key_PageUp:
            action = SliderPageStepAdd;
            break;
        case Qt::Key_PageDown:
            action = SliderPageStepSub;
            break;
        case Qt::Key_Home:
            action = SliderToMinimum;
            break;
        case Qt::Key_End:
            action = SliderToMaximum;
            break;
        default:
            QScrollBar::keyPressEvent(event);
            return;
        }
        triggerAction(action);
        event->accept();
    }

    void paintEvent(QPaintEvent* event) override {
        QScrollBar::paintEvent(event);
        if (!hasFocus())
            return;
        QStylePainter painter(this);
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.backgroundColor = palette().color(QPalette::Window);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
    }
};

QWidget* createControl(const ControlDef& def, QWidget* parent) {
    QWidget* w = nullptr;
    switch (def.kind) {
    case K::Bevel: {
        auto* f = new QFrame(parent);
        f->setFrameStyle(QFrame::Box | QFrame::Sunken);
        f->setAttribute(Qt::WA_TransparentForMouseEvents);
        w = f;
        break;
    }
    case K::Panel: {
        auto* f = new QFrame(parent);
        f->setFrameStyle(QFrame::Panel | QFrame::Raised);
        w = f;
        break;
    }
    case K::Image: {
        // A picture drawn at its own size from the top-left corner and cut
        // off at the control's edges.
        auto* l = new QLabel(parent);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setMinimumSize(0, 0);
        w = l;
        break;
    }
    case K::Label: {
        // Captions, and dates read from a parameter file: shown as they
        // are, never as markup.
        auto* l = new QLabel(parent);
        l->setTextFormat(Qt::PlainText);
        w = l;
        break;
    }
    case K::TextEdit:
    case K::NumberEdit:
        w = new QLineEdit(parent);
        break;
    case K::Combo: {
        // Only the listed answers can be chosen: a typed text would show
        // one answer while the record keeps another.
        auto* c = new ListInput(parent);
        MakeListInput(c);
        zavlook::UseCompactDropDown(c);
        w = c;
        break;
    }
    case K::EventTypeCombo: {
        auto* c = new QComboBox(parent);
        MakeEventTypeInput(c);
        w = c;
        break;
    }
    case K::Spin: {
        auto* s = new TSpinEdit(parent);
        s->setRange(def.minValue, def.maxValue);
        w = s;
        break;
    }
    case K::ScrollBar: {
        auto* s = new Scale(parent);
        s->setRange(0, 100); // Qt's default maximum is 99
        s->setSingleStep(1);
        s->setPageStep(1);
        s->setValue(0);
        // A scale is an input like any other: Tab reaches it, and the arrow
        // keys, Page Up/Down and Home/End move it.
        s->setFocusPolicy(Qt::StrongFocus);
        w = s;
        break;
    }
    case K::ProgressBar: {
        auto* p = new QProgressBar(parent);
        p->setOrientation(Qt::Vertical);
        p->setRange(0, 100);
        p->setValue(0);
        p->setTextVisible(false);
        w = p;
        break;
    }
    }
    w->setObjectName(QString::fromLatin1(def.name));
    return w;
}

} // namespace

InputPage::InputPage(int number, TPageControl& pageControl, std::span<const ControlDef> controls)
    : number_(number), sheet_(new QWidget) {
    sheet_->setObjectName(QStringLiteral("TabSheet%1").arg(number));
    pageControl.addTab(sheet_, QString());
    for (const ControlDef& def : controls) {
        QWidget* parent = sheet_;
        if (def.parent != nullptr)
            parent = find(QString::fromLatin1(def.parent), ControlKind::Panel);
        controls_.push_back({def.kind, createControl(def, parent)});
    }
}

QWidget* InputPage::find(const QString& name, ControlKind kind) const {
    for (const Entry& e : controls_) {
        if (e.widget->objectName() != name)
            continue;
        const bool sameKind =
            e.kind == kind ||
            (kind == ControlKind::Combo && e.kind == ControlKind::EventTypeCombo) ||
            (kind == ControlKind::TextEdit && e.kind == ControlKind::NumberEdit);
        if (sameKind)
            return e.widget;
    }
    throw std::logic_error("page " + std::to_string(number_) + " has no control " +
                           name.toStdString() + " of that kind");
}

QWidget* InputPage::widget(const QString& name) const {
    for (const Entry& e : controls_)
        if (e.widget->objectName() == name)
            return e.widget;
    throw std::logic_error("page " + std::to_string(number_) + " has no control " +
                           name.toStdString());
}

QLabel* InputPage::label(const QString& name) const {
    return static_cast<QLabel*>(find(name, ControlKind::Label));
}
QLineEdit* InputPage::edit(const QString& name) const {
    return static_cast<QLineEdit*>(find(name, ControlKind::TextEdit));
}
QComboBox* InputPage::combo(const QString& name) const {
    return static_cast<QComboBox*>(find(name, ControlKind::Combo));
}
TSpinEdit* InputPage::spin(const QString& name) const {
    return static_cast<TSpinEdit*>(find(name, ControlKind::Spin));
}
QScrollBar* InputPage::scrollBar(const QString& name) const {
    return static_cast<QScrollBar*>(find(name, ControlKind::ScrollBar));
}
QProgressBar* InputPage::progressBar(const QString& name) const {
    return static_cast<QProgressBar*>(find(name, ControlKind::ProgressBar));
}

std::vector<std::unique_ptr<InputPage>> CreateInputPages(TPageControl& pageControl) {
    std::vector<std::unique_ptr<InputPage>> pages;
    pages.push_back(std::make_unique<InputPage>(11, pageControl, kPage11));
    pages.push_back(std::make_unique<InputPage>(12, pageControl, kPage12));
    pages.push_back(std::make_unique<InputPage>(13, pageControl, kPage13));
    pages.push_back(std::make_unique<InputPage>(14, pageControl, kPage14));
    pages.push_back(std::make_unique<InputPage>(15, pageControl, kPage15));
    pages.push_back(std::make_unique<InputPage>(16, pageControl, kPage16));
    return pages;
}
