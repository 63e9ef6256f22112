// The message dialog: a modal box built at run time with an icon, the text
// in blue and one maroon-lettered button per requested answer. Titles and
// captions are the same lower-case English words in both languages.
#pragma once

#include <QString>
#include <Qt>

#include <cstdint>
#include <functional>

class QDialog;
class QWidget;

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Answers, in button order; a set of them is a 16-bit mask, bit n for answer n.
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbHelp };
using TMsgDlgButtons = std::uint16_t;
constexpr TMsgDlgButtons MsgBtn(TMsgDlgBtn b) {
    return static_cast<TMsgDlgButtons>(1u << b);
}

// Modal results.
inline constexpr std::uint16_t mrNone = 0;
inline constexpr std::uint16_t mrOk = 1;
inline constexpr std::uint16_t mrCancel = 2;
inline constexpr std::uint16_t mrAbort = 3;
inline constexpr std::uint16_t mrRetry = 4;
inline constexpr std::uint16_t mrIgnore = 5;
inline constexpr std::uint16_t mrYes = 6;
inline constexpr std::uint16_t mrNo = 7;
inline constexpr std::uint16_t mrAll = 8;

// Windows colour values ($BBGGRR).
inline constexpr std::uint32_t kMsgLabelColour = 0xFF0000;  // blue
inline constexpr std::uint32_t kMsgButtonColour = 0x000080; // maroon

std::uint16_t ShowMsgDlg(const QString& msg, TMsgDlgType type, TMsgDlgButtons buttons,
                         std::int32_t helpCtx);
std::uint16_t ShowMsgDlgAt(const QString& msg, TMsgDlgType type, TMsgDlgButtons buttons,
                           std::int32_t helpCtx, std::int32_t x, std::int32_t y);
std::uint16_t ExecuteMsgDlg(const QString& msg, TMsgDlgType type, std::uint32_t buttonColour,
                            std::uint32_t labelColour, TMsgDlgButtons buttons, std::int32_t helpCtx,
                            std::int32_t x, std::int32_t y);

// The window frame of the program's modal dialogs: a title, the system menu
// and a close button; no minimise or maximise button.
Qt::WindowFlags DialogBoxFlags();

// Makes `dialog` a transient window of the window it is about to block: the
// modal dialog open now, else the active window, else the main window shown.
// The window manager keeps it over that window, and one that still offers to
// minimise the dialog takes that window along, so no window is left blocked
// by a dialog out of sight. Call it just before the dialog is run.
void SetDialogOwner(QWidget& dialog);

// The object property that holds a window's or control's help-context
// number; the message dialog carries its caller's number in it, so F1 there
// leads to the caller's topic.
inline constexpr const char* kHelpContextProperty = "HelpContext";

// Runs a handler as the framework's default handler would: an exception it
// throws is shown as an error in the message dialog and goes no further.
void RunShowingErrors(const std::function<void()>& handler);

// ---- Seams ----
// When set, ExecuteMsgDlg hands the fully built dialog to the answerer
// instead of running it modally; the answerer returns the modal result (for
// example by showing the dialog and sending it a key). Tests use this.
using MsgDlgAnswerer = std::uint16_t (*)(QDialog& dialog, const QString& msg, TMsgDlgType type);
void SetMsgDlgAnswerer(MsgDlgAnswerer answerer);

// Shows the help topic of a help-context number (the program sets its help
// window here; without one the help button does nothing).
using HelpContextHandler = void (*)(std::int32_t helpCtx);
void SetMsgDlgHelpHandler(HelpContextHandler handler);
