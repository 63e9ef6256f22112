#include "numeric_input_checks.h"

#include "qstring_print.h"
#include "test_support.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace apptest {

using zavtest::s;

void withContextMenu(QLineEdit& edit, const std::function<void(QMenu&)>& use) {
    bool used = false;
    const auto useOpenMenu = [&used, &use] {
        if (used)
            return;
        used = true;
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no context menu open";
        use(*menu);
        menu->close();
    };
    zavtest::HangGuard guard("a context menu");
    // A menu that waits for the choice runs the timer while it waits.
    QTimer whileWaiting;
    whileWaiting.setSingleShot(true);
    QObject::connect(&whileWaiting, &QTimer::timeout, useOpenMenu);
    whileWaiting.start(0);
    const QPoint at(4, edit.height() / 2);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, edit.mapToGlobal(at));
    QCoreApplication::sendEvent(&edit, &menuEvent);
    // A menu that does not wait is open now.
    useOpenMenu();
    whileWaiting.stop();
}

void expectNothingFromTheClipboard(QWidget& input, QLineEdit& edit) {
    QClipboard& clipboard = *QGuiApplication::clipboard();
    const auto fresh = [&] {
        edit.setText(s("1234"));
        clipboard.setText(s("ab"));
    };

    // The platform's paste and cut keys, and the keys that paste or cut on
    // any platform: nothing comes in, nothing goes out.
    struct Key {
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    std::vector<Key> keys = {{Qt::Key_Insert, Qt::ShiftModifier},
                             {Qt::Key_Insert, Qt::ShiftModifier | Qt::ControlModifier},
                             {Qt::Key_Delete, Qt::ShiftModifier},
                             {Qt::Key_V, Qt::ControlModifier},
                             {Qt::Key_X, Qt::ControlModifier},
                             {Qt::Key_Paste, Qt::NoModifier},
                             {Qt::Key_Cut, Qt::NoModifier}};
    for (const auto binding : {QKeySequence::Paste, QKeySequence::Cut})
        for (const QKeySequence& sequence : QKeySequence::keyBindings(binding))
            keys.push_back({sequence[0].key(), sequence[0].keyboardModifiers()});
    const auto press = [&input](const Key& k) {
        if (k.key == Qt::Key_Paste || k.key == Qt::Key_Cut) {
            // Keys of their own on some keyboards; they type no text.
            QKeyEvent down(QEvent::KeyPress, k.key, k.modifiers);
            QCoreApplication::sendEvent(&input, &down);
        } else {
            QTest::keyClick(&input, static_cast<Qt::Key>(k.key), k.modifiers);
        }
    };
    for (const Key& k : keys) {
        fresh();
        edit.setCursorPosition(2);
        press(k);
        edit.selectAll();
        press(k);
        EXPECT_EQ(edit.text(), s("1234")) << k.key << " " << k.modifiers;
        EXPECT_EQ(clipboard.text(), s("ab")) << k.key << " " << k.modifiers;
    }

    // The context menu offers no paste or cut: every one of its actions
    // leaves the text as it is; copying stays.
    fresh();
    edit.selectAll();
    int actions = 0;
    withContextMenu(edit, [&](QMenu& menu) {
        for (QAction* a : menu.actions()) {
            if (a->isSeparator() || !a->isEnabled())
                continue;
            ++actions;
            edit.selectAll();
            a->trigger();
            EXPECT_EQ(edit.text(), s("1234")) << a->text().toStdString();
        }
    });
    EXPECT_GT(actions, 0);
    EXPECT_EQ(clipboard.text(), s("1234"));

    // A middle click (on X11 it pastes the selection) does not reach the
    // text: not even the cursor moves.
    fresh();
    edit.setCursorPosition(4);
    QTest::mouseClick(&edit, Qt::MiddleButton, {}, QPoint(2, edit.height() / 2));
    EXPECT_EQ(edit.cursorPosition(), 4);
    EXPECT_EQ(edit.text(), s("1234"));

    // Nor does dropped text, wherever it is dropped.
    for (QWidget* target : {static_cast<QWidget*>(&edit), &input}) {
        fresh();
        QMimeData dropped;
        dropped.setText(s("ab"));
        const QPoint at(2, target->height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDropEvent drop(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        EXPECT_EQ(edit.text(), s("1234"));
    }

    // Typing still works.
    fresh();
    edit.setCursorPosition(4);
    QTest::keyClicks(&input, s("5"));
    EXPECT_EQ(edit.text(), s("12345"));
}

void expectThePlatformsKeysForMovingSelectingAndCopying(QLineEdit& e) {
    const auto press = [&e](const QKeySequence& binding) {
        QTest::keyClick(&e, binding[0].key(), binding[0].keyboardModifiers());
    };

    // Select all, then type: the typed number replaces the old one.
    const QList<QKeySequence> selectAll = QKeySequence::keyBindings(QKeySequence::SelectAll);
    ASSERT_FALSE(selectAll.isEmpty());
    for (const QKeySequence& binding : selectAll) {
        e.setText(s("100"));
        e.setCursorPosition(3);
        press(binding);
        QTest::keyClicks(&e, s("25000"));
        EXPECT_EQ(e.text(), s("25000")) << binding.toString().toStdString();
    }

    // Every binding of the platform for each key, from "12345" with the
    // cursor after "12": where the cursor ends, what is selected and what
    // the text becomes. The same keys never type a character.
    struct Case {
        QKeySequence::StandardKey key;
        int cursor;
        const char* selected;
        const char* text;
    };
    const Case cases[] = {
        {QKeySequence::MoveToStartOfLine, 0, "", "12345"},
        {QKeySequence::MoveToEndOfLine, 5, "", "12345"},
        {QKeySequence::MoveToPreviousChar, 1, "", "12345"},
        {QKeySequence::MoveToNextChar, 3, "", "12345"},
        {QKeySequence::SelectStartOfLine, 0, "12", "12345"},
        {QKeySequence::SelectEndOfLine, 5, "345", "12345"},
        {QKeySequence::SelectPreviousChar, 1, "2", "12345"},
        {QKeySequence::SelectNextChar, 3, "3", "12345"},
        {QKeySequence::DeleteEndOfLine, 2, "", "12"},
    };
    int pressed = 0;
    for (const Case& c : cases)
        for (const QKeySequence& binding : QKeySequence::keyBindings(c.key)) {
            e.setText(s("12345"));
            e.setCursorPosition(2);
            press(binding);
            ++pressed;
            const std::string what = binding.toString().toStdString();
            EXPECT_EQ(e.cursorPosition(), c.cursor) << what;
            EXPECT_EQ(e.selectedText(), s(c.selected)) << what;
            EXPECT_EQ(e.text(), s(c.text)) << what;
        }
    EXPECT_GE(pressed, 6); // every platform binds the line moves and selections

    // Copying puts the selection on the clipboard and leaves the edit as it
    // is; pasting stays refused.
    QClipboard& clipboard = *QGuiApplication::clipboard();
    for (const QKeySequence& binding : QKeySequence::keyBindings(QKeySequence::Copy)) {
        clipboard.setText(s("ab"));
        e.setText(s("12345"));
        e.setSelection(1, 3);
        press(binding);
        EXPECT_EQ(clipboard.text(), s("234")) << binding.toString().toStdString();
        EXPECT_EQ(e.text(), s("12345"));
        e.setCursorPosition(5);
        for (const QKeySequence& paste : QKeySequence::keyBindings(QKeySequence::Paste))
            press(paste);
        EXPECT_EQ(e.text(), s("12345"));
    }
}

} // namespace apptest
