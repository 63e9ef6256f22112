// Helpers every test program shares: the message-dialog sink, queued
// answers, the fatal-exit seam, scratch directories, files, the settings
// store and other programs.
#pragma once

#include "Msgdlg.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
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

// The whole file; `ifUnreadable` when it cannot be opened for reading, so a
// test can tell a missing file from an empty one.
QByteArray readAll(const QString& path, const QByteArray& ifUnreadable = QByteArray());

// Replaces the file's contents with the bytes; a failure fails the test.
void writeFile(const QString& path, QByteArrayView bytes);

// Stores language and working directory in the settings store, where the
// program and the libraries read them.
void storeSettings(bool dutch, const QString& workPath);

// The lines of a temporary report file: CR LF line ends, Windows-1252 text.
// A file that cannot be read gives one line that says so.
QStringList reportLines(const QString& path);

// Runs a program and waits for it (at most a minute): its exit code and
// standard output, or -1 when it did not run to a normal end.
std::pair<int, QByteArray> runProgram(const QString& program, const QStringList& args);

// The names of the dynamic symbols a shared library defines, in nm's order.
// A failing nm fails the test.
QStringList exportedSymbols(const QString& library);

// Expected texts are written with the numbers in the C form ("0.13",
// "1,234.5"). These give them as the regional setting of the run writes
// them: a '.' between two digits becomes its decimal separator and a ','
// between two digits its group separator ("0,13" and "1.234,5" in Dutch).
QString regional(const QString& text);
QStringList regional(const QStringList& lines);

} // namespace zavtest
