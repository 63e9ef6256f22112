// Helpers every test program shares: the message-dialog sink, queued
// answers, the fatal-exit seam and scratch directories.
#pragma once

#include "Msgdlg.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace zavtest {

struct ShownMessage {
    QString text;
    TMsgDlgType type;
};

// Every message the message dialog was asked to show since the last take.
// A test that expects messages takes them; messages left over at the end of
// a test fail it.
std::vector<ShownMessage> takeMessages();

// The next dialog returns this result instead of its default (Enter).
void queueAnswer(std::uint16_t modalResult);

// Thrown by the fatal-exit seam: ReportError(0) in a test ends here.
struct FatalExit {};

// A fresh directory below the test's scratch area.
QString makeScratchDir(const QString& name);

} // namespace zavtest
