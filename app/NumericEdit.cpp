#include "NumericEdit.h"

#include "Msgdlg.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// The character a key press types, as the keyboard delivers it to a
// one-line edit: control keys and Ctrl+letter give control characters.
// Returns false for keys that type nothing (arrows, Delete, Tab, ...): Tab
// moves the focus and Delete edits without typing, although the keyboard
// gives both a text. A text of more than one character (a composed sequence,
// a character outside the basic plane) is no digit: it comes back as a
// character the filters drop.
bool typedCharacter(const QKeyEvent& e, QChar& c) {
    const int key = e.key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Delete)
        return false;
    if ((e.modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z) {
        c = QChar(static_cast<char16_t>(key - Qt::Key_A + 1));
        return true;
    }
    switch (key) {
    case Qt::Key_Backspace:
        c = QChar(8);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        c = QChar(13);
        return true;
    case Qt::Key_Escape:
        c = QChar(27);
        return true;
    default:
        break;
    }
    if (e.text().isEmpty())
        return false;
    c = e.text().size() == 1 ? e.text().at(0) : QChar(QChar::ReplacementCharacter);
    return true;
}

// The platform's keys that move the cursor, select, copy or delete in a
// one-line edit (Ctrl+A, Ctrl+C, Home, Shift+End, ...). They type no
// character, although some of them are Ctrl+letter. Paste and cut are not
// among them: the clipboard guard keeps those out. Backspace is not either:
// it reaches the key filters as the character they let pass; Delete types
// nothing (typedCharacter).
bool movesSelectsCopiesOrDeletes(const QKeyEvent& e) {
    static constexpr QKeySequence::StandardKey kKeys[] = {
        QKeySequence::SelectAll,
        QKeySequence::Deselect,
        QKeySequence::Copy,
        QKeySequence::MoveToNextChar,
        QKeySequence::MoveToPreviousChar,
        QKeySequence::MoveToNextWord,
        QKeySequence::MoveToPreviousWord,
        QKeySequence::MoveToStartOfLine,
        QKeySequence::MoveToEndOfLine,
        QKeySequence::MoveToStartOfBlock,
        QKeySequence::MoveToEndOfBlock,
        QKeySequence::MoveToStartOfDocument,
        QKeySequence::MoveToEndOfDocument,
        QKeySequence::SelectNextChar,
        QKeySequence::SelectPreviousChar,
        QKeySequence::SelectNextWord,
        QKeySequence::SelectPreviousWord,
        QKeySequence::SelectStartOfLine,
        QKeySequence::SelectEndOfLine,
        QKeySequence::SelectStartOfBlock,
        QKeySequence::SelectEndOfBlock,
        QKeySequence::SelectStartOfDocument,
        QKeySequence::SelectEndOfDocument,
        QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfWord,
        QKeySequence::DeleteEndOfLine,
        QKeySequence::DeleteCompleteLine,
    };
    return std::any_of(std::begin(kKeys), std::end(kKeys),
                       [&e](QKeySequence::StandardKey key) { return e.matches(key); });
}

// The platform's paste and cut keys, and the keys that paste or cut on any
// platform.
bool pastesOrCuts(const QKeyEvent& e) {
    if (e.matches(QKeySequence::Paste) || e.matches(QKeySequence::Cut))
        return true;
    const int key = e.key();
    if (key == Qt::Key_Paste || key == Qt::Key_Cut)
        return true;
    // Shift+Insert pastes and Shift+Delete cuts, also with Ctrl (on X11
    // Ctrl+Shift+Insert pastes the selection).
    return (key == Qt::Key_Insert || key == Qt::Key_Delete) && (e.modifiers() & Qt::ShiftModifier);
}

} // namespace

// ---- KeyPressFilter ----

KeyPressFilter::KeyPressFilter(QObject* parent, Filter filter,
                               std::initializer_list<int> windowKeys)
    : QObject(parent), filter_(std::move(filter)), windowKeys_(windowKeys) {}

void KeyPressFilter::watch(QWidget& input) {
    input.installEventFilter(this);
}

bool KeyPressFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (std::find(windowKeys_.begin(), windowKeys_.end(), key.key()) != windowKeys_.end())
        return false;
    if (movesSelectsCopiesOrDeletes(key))
        return false;
    QChar c;
    if (!typedCharacter(key, c))
        return false;
    bool drop = false;
    RunShowingErrors([this, &c, &drop] {
        filter_(c);
        drop = c.isNull();
    });
    return drop;
}

// ---- ClipboardKeeper ----

ClipboardKeeper::ClipboardKeeper(QWidget& input, QLineEdit& edit)
    : QObject(&input), input_(&input), edit_(&edit) {
    edit.setAcceptDrops(false);
    input.setAcceptDrops(false);
    input.installEventFilter(this);
    if (&edit != &input)
        edit.installEventFilter(this);
}

ClipboardKeeper::ClipboardKeeper(QLineEdit& edit) : ClipboardKeeper(edit, edit) {}

bool ClipboardKeeper::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        return pastesOrCuts(*static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    case QEvent::ContextMenu: {
        // The input's own menu, made while its text cannot be edited: it
        // then offers no cut, paste, delete or undo. (A spin edit's line
        // edit passes the event on to the spin edit, which shows the menu.)
        if (watched != input_ || showingMenu_ || edit_ == nullptr)
            return false;
        const QPointer<ClipboardKeeper> self(this);
        const QPointer<QLineEdit> edit = edit_;
        const bool readOnly = edit->isReadOnly();
        edit->setReadOnly(true);
        showingMenu_ = true;
        // A spin edit's menu waits for the user's choice here; a line
        // edit's opens and returns at once.
        QCoreApplication::sendEvent(watched, event);
        if (self != nullptr)
            showingMenu_ = false;
        if (edit != nullptr)
            edit->setReadOnly(readOnly);
        event->accept();
        return true;
    }
    default:
        return false;
    }
}
