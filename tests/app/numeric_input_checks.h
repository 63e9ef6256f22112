// Checks shared by every input that takes a whole number (the main
// window's numeric edits and spin edits, the evaluation dialog's fields of
// the numbers present): what the keyboard, the mouse, the context menu and
// the clipboard can do to its text.
#pragma once

#include <functional>

class QLineEdit;
class QMenu;
class QWidget;

namespace apptest {

// Opens the context menu of the input whose text `edit` holds, as a right
// click on the text does, runs `use` on the open menu and closes it again.
// A menu that waits for the user's choice (a spin edit's) is used while it
// waits; a hang ends the test program with a message.
void withContextMenu(QLineEdit& edit, const std::function<void(QMenu&)>& use);

// Nothing comes in from the clipboard and nothing goes out by cutting: not
// by the platform's paste and cut keys, the context menu, a middle click or
// a drop. Copying and typing still work. `input` has the keyboard focus in
// an active window; `edit` holds its text (the input itself, or a spin
// edit's line edit).
void expectNothingFromTheClipboard(QWidget& input, QLineEdit& edit);

// The platform's keys for moving, selecting and copying work as in any
// one-line edit (select all, then type: the typed number replaces the old
// one), and pasting stays refused. `edit` has the keyboard focus in an
// active window.
void expectThePlatformsKeysForMovingSelectingAndCopying(QLineEdit& edit);

} // namespace apptest
