// The program's help: help-context numbers on menu items, dialogs and
// controls, our own help file "Zav.hlp" (UTF-8 text, topics keyed by
// context number and by topic name) and a small help viewer: the list of
// all topics beside the text of one, with back and forward through the
// topics shown. F1 shows the topic of the focused control, or of the
// nearest enclosing control with a number; in an open menu, the topic of
// the highlighted item. The help file's format and its reader are in
// HelpFile.h.
#pragma once

#include "HelpFile.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <span>
#include <vector>

class QListWidget;
class QObject;
class QTextBrowser;
class QToolButton;

// ---- Help-context numbers ----
// A number is kept on the object itself; 0 means none.
void SetHelpContext(QObject* object, std::int32_t number);
std::int32_t HelpContextOf(const QObject* object);
// The number a help request from `object` leads to: its own, else that of
// the nearest enclosing widget with a number other than 0 (0 when none up
// to the window has one). A menu's entry in the menu bar carries the
// menu's number. In the open pop-up list of a list input the search starts
// at that list input.
std::int32_t EffectiveHelpContext(const QObject* object);

// One control (found by its name) and its number.
struct HelpContextRow {
    const char* control;
    std::int32_t number;
};
// Gives each control of the rows, found below `root` by its name, its
// number; a control `root` does not hold (yet) is passed over.
void ApplyHelpContexts(QObject& root, std::span<const HelpContextRow> rows);

// The numbers the main window gives its menu items, dialogs and controls
// (the controls on the result pages take their page's number besides).
std::span<const HelpContextRow> MainWindowHelpContexts();

// ---- The help window ----
// The list of every topic of the help file (their titles, in the file's
// order, each whole) beside the text of one topic, and a back and a forward
// button (Alt+Left, Alt+Right) through the topics shown, as a browser steps
// through its pages. The list always marks the topic shown; moving its mark
// shows the topic marked. Escape closes the window. Everything is in the
// program's language (Settings.DutchLanguage).
class THelpWindow : public QWidget {
    Q_OBJECT
public:
    // A window of its own; an owner keeps it reachable while the owner runs
    // modally.
    explicit THelpWindow(QWidget* owner = nullptr);
    // Shows `topic`, with the topics of `file` in the list. The topic
    // becomes the newest step of the history: the steps ahead of the one
    // shown are dropped. The topic shown already adds no step.
    void showTopic(const THelpFile& file, const THelpTopic& topic);
    // One step back or ahead in the history; nothing at either end.
    void goBack();
    void goForward();
    // The list, the buttons and the topic again in the program's language,
    // after a language switch.
    void showLanguage();
    // The topic shown.
    const THelpTopic& topic() const { return history_[current_]; }
    // The topics shown, oldest first, and the index of the one shown now; a
    // help window that takes the place of another carries them on.
    const std::vector<THelpTopic>& history() const { return history_; }
    std::size_t historyIndex() const { return current_; }
    void setHistory(const THelpFile& file, std::vector<THelpTopic> history, std::size_t index);

    QTextBrowser* Text = nullptr;
    QListWidget* Topics = nullptr;
    QToolButton* BackButton = nullptr;
    QToolButton* ForwardButton = nullptr;

private:
    // Makes `topic` the newest step of the history and the current one (see
    // showTopic), without showing it.
    void addStep(const THelpTopic& topic);
    // Shows the topic at the history's current step.
    void showCurrent();
    // The list holds the titles of the file's topics in that language.
    void fillTopics(bool dutch);
    // The topic of the list's item `row`, shown as a new step.
    void showListed(int row);

    THelpFile file_;
    std::vector<THelpTopic> history_{THelpTopic{}};
    std::size_t current_ = 0;
};

// ---- The application's help ----
// The help file of the application: a name alone is looked for in the
// current directory, then in the program's directory (Settings.ExeDir).
void SetApplicationHelpFile(const QString& name);
QString ApplicationHelpFile();
// Shows the topic of a context number / of a topic name in the help window
// (opening it when needed). Throws EHelpError when that cannot be done;
// the help window is then left as it was.
void HelpContext(std::int32_t number);
void HelpJump(const QString& topicName);
// Closes the help window; nothing happens when none is open.
void HelpCommandQuit();
// Shows the open help window's topic again in the program's language, after
// a language switch; nothing happens when none is open.
void HelpLanguageChanged();
// The help window while it is open, else null.
THelpWindow* OpenHelpWindow();

// Makes F1 ask for help anywhere in the program (once per application;
// further calls do nothing). A failed request is shown in the message
// dialog.
void InstallHelpKey();
// What F1 does for the object that has the keyboard: the topic of its
// effective number (an open menu: its highlighted item; an open pop-up
// list, which closes first: its list input). Numbers 0 are dropped. Throws EHelpError as
// HelpContext does.
void HelpForObject(const QObject* object);
