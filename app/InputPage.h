// The six input pages of the main window share one shape: a page object that
// creates its controls from a table (control name, kind, parent) and finds
// them again by name. Geometry is not set here: the window's layout places
// every control once.
#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QScrollBar;
class QWidget;
class TPageControl;
class TSpinEdit;

// A control's object name as the code spells it (names are plain ASCII).
inline QString n(const char* name) {
    return QString::fromLatin1(name);
}

// The child of `root` with that object name and type; throws
// std::logic_error when there is none (a fault of the program, not of the
// user).
template <class T> T& NamedChild(const QObject& root, const char* name) {
    T* child = root.findChild<T*>(n(name));
    if (child == nullptr)
        throw std::logic_error(std::string("no control ") + name);
    return *child;
}

// The object name of tool button `number` (1 to 14): "SpeedB01" to "SpeedB14".
inline QString SpeedButtonName(int number) {
    return QStringLiteral("SpeedB%1").arg(number, 2, 10, QLatin1Char('0'));
}

enum class ControlKind {
    Bevel,          // a lowered frame drawn behind the questions
    Panel,          // a panel that holds other controls of the page
    Image,          // a picture
    Label,          // a caption; its size follows its text
    TextEdit,       // a one-line text input
    NumberEdit,     // a one-line input for a whole number
    Combo,          // a list with an editable text, filled with an option list
    EventTypeCombo, // the list of event types
    Spin,           // a spin input with its own bounds
    ScrollBar,      // a horizontal scale 0 to 100
    ProgressBar,    // a vertical bar 0 to 100
};

struct ControlDef {
    const char* name;
    ControlKind kind;
    const char* parent = nullptr; // a panel of the same page; else the page itself
    int minValue = 0;             // spin inputs only
    int maxValue = 0;
};

class InputPage {
public:
    // Adds the tab sheet "TabSheet<number>" to pageControl and creates the
    // controls in table order (which is also the order of keyboard focus).
    InputPage(int number, TPageControl& pageControl, std::span<const ControlDef> controls);
    // The page control owns the sheet; a page is one view of it.
    InputPage(const InputPage&) = delete;
    InputPage& operator=(const InputPage&) = delete;

    int number() const { return number_; }
    QWidget* sheet() const { return sheet_; }

    // The control of that name on this page; throws std::logic_error when
    // the page has none of that name and kind.
    QWidget* widget(const QString& name) const;
    QLabel* label(const QString& name) const;
    QLineEdit* edit(const QString& name) const;
    QComboBox* combo(const QString& name) const;
    TSpinEdit* spin(const QString& name) const;
    QScrollBar* scrollBar(const QString& name) const;
    QProgressBar* progressBar(const QString& name) const;

    // The controls of the page with their kind, in table order.
    struct Entry {
        ControlKind kind;
        QWidget* widget;
    };
    const std::vector<Entry>& controls() const { return controls_; }

private:
    QWidget* find(const QString& name, ControlKind kind) const;

    int number_;
    QWidget* sheet_;
    std::vector<Entry> controls_;
};

// The six input pages, "TabSheet11" to "TabSheet16", in order.
std::vector<std::unique_ptr<InputPage>> CreateInputPages(TPageControl& pageControl);
