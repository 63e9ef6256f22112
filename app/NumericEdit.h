// The guards of the inputs that take a whole number (the main window's
// numeric edits and spin edits, the evaluation dialog's fields of the
// numbers present): a key filter for what can be typed, and a clipboard
// guard that lets nothing in by pasting, dropping or a middle click.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <initializer_list>
#include <vector>

class QChar;
class QLineEdit;
class QWidget;

// Runs a key filter (a handler that turns a character it refuses into
// character 0) on every key press that types a character into the watched
// inputs, and drops the key when the filter refused its character. The
// platform's keys for moving, selecting, copying and deleting pass
// untouched (Ctrl+A, Ctrl+C, Home, Shift+End, ...), and so do the window
// keys given: keys the window itself answers, such as a dialog's Enter and
// Escape. Paste and cut are left to the ClipboardKeeper.
class KeyPressFilter : public QObject {
public:
    using Filter = std::function<void(QChar&)>;
    KeyPressFilter(QObject* parent, Filter filter, std::initializer_list<int> windowKeys = {});

    void watch(QWidget& input);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Filter filter_;
    std::vector<int> windowKeys_;
};

// Keeps the clipboard out of one input: the platform's paste and cut keys,
// the paste and cut of its context menu, the middle click (which on X11
// pastes the selection) and dropped text never reach it. Copying stays:
// the context menu offers copy and select all (a spin edit's also its
// steps). It lives as long as the input.
class ClipboardKeeper : public QObject {
public:
    // `input` takes the keys and shows the context menu; `edit` holds the
    // text: the input itself, or the line edit inside a spin edit.
    ClipboardKeeper(QWidget& input, QLineEdit& edit);
    explicit ClipboardKeeper(QLineEdit& edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> input_;
    QPointer<QLineEdit> edit_;
    bool showingMenu_ = false;
};
