// Helpers every test program shares: the message-dialog sink, queued
// answers, the fatal-exit seam, scratch directories, files, the settings
// store and other programs.
#pragma once

#include "Msgdlg.h"
#include "event_record.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QWidget;
class QWindow;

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

// Checks the frame of a modal dialog of the program (DialogBoxFlags): a
// dialog window with a title and a close button, no minimise or maximise
// button, at a size of its own that no frame can change.
void expectDialogBoxFrame(const QWidget& dialog);

// The window `dialog` belongs to (SetDialogOwner), or nullptr.
QWindow* dialogOwner(const QWidget& dialog);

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

// ---- Short spellings of test data ----

// A text written in the test's own (UTF-8) source.
inline QString s(const char* text) {
    return QString::fromUtf8(text);
}

// Lines written as 8-bit texts, one byte one character.
inline QStringList L(std::initializer_list<const char*> lines) {
    QStringList out;
    for (const char* l : lines)
        out << QString::fromLatin1(l);
    return out;
}

// The 348 bytes a parameter file holds for `p`.
inline QByteArray eventRecordBytes(const TEventParameters& p) {
    const zav::EventRecordBytes b = zav::encodeEventRecord(p);
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

// ---- Something else where a file is expected ----

enum class Fault {
    Fifo,         // a FIFO nobody writes into or reads from
    Directory,    // an empty directory
    DanglingLink, // a link to a name where nothing is
    PlantedLink,  // a link to a regular file elsewhere, which must stay as it is
    DeviceLink,   // a link to /dev/zero, which never ends (see FaultFor)
};
inline constexpr Fault kFaults[] = {Fault::Fifo, Fault::Directory, Fault::DanglingLink,
                                    Fault::PlantedLink, Fault::DeviceLink};
const char* faultName(Fault fault);

// What a fault left at the places it touches, to see that nothing changed:
// the kind of thing at `path`, and the bytes of the link's target (the
// planted file, or whether the dangling link's target came into being).
struct FaultState {
    QString path;
    QString target;
    QString device;                 // what the device link points at
    QString kind() const;           // "fifo", "directory", "link", "file", "none"
    QByteArray targetBytes() const; // "<none>" when no file is there
};

// Who meets the fault. For a writer the device link points at a FIFO of
// the test's own instead of /dev/zero: a writer that wrongly replaced what
// a link points to (as a save does by renaming) must never reach a device
// of the system, also when the tests run as root.
enum class FaultFor { Reading, Writing };

// Puts `fault` at `path`, where nothing may be yet. Links point into
// `elsewhere`, a directory of the test's own; the planted link's target
// holds "planted target". Returns what to look at afterwards.
FaultState plantFault(Fault fault, const QString& path, const QString& elsewhere,
                      FaultFor use = FaultFor::Reading);
// Clears `path` (a file or a directory tree there) and plants `fault` in
// its place, with links pointing into a scratch directory named after the
// fault.
FaultState replaceWithFault(Fault fault, const QString& path, FaultFor use = FaultFor::Reading);
// True when the fault is still exactly as planted: the same kind at its
// path, the planted target unchanged, the dangling link's target absent,
// the device link's target still a device (or the writer's FIFO).
::testing::AssertionResult faultUntouched(Fault fault, const FaultState& state);

// While it lives, no file this process writes can grow beyond `bytes`
// bytes: a write that crosses the limit writes the bytes below it and the
// next one fails (EFBIG), as on a full disk. Neither root nor a mount is
// needed (a resource limit of the process).
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uint64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    std::uint64_t oldSoft_;
    void (*oldHandler_)(int);
};

// While it lives, the reads of this program's copy of the support unit
// deliver `bytes` bytes and then fail with EIO: a device that fails after
// N bytes.
class FailingReads {
public:
    explicit FailingReads(std::uint64_t bytes);
    ~FailingReads();
    FailingReads(const FailingReads&) = delete;
    FailingReads& operator=(const FailingReads&) = delete;
};

// The syncs the failing disk below refuses.
enum class SyncsOf { Files, Folders };

// While it lives, the syncs (fsync, fdatasync) of this program's copy of
// the support unit fail with `error` for regular files or for folders: a
// disk that cannot bring them to its platters, or (EINVAL) a file system
// that cannot sync a folder.
class FailingSyncs {
public:
    FailingSyncs(SyncsOf what, int error);
    ~FailingSyncs();
    FailingSyncs(const FailingSyncs&) = delete;
    FailingSyncs& operator=(const FailingSyncs&) = delete;
};

// ---- Another process, another user ----

// The exit code of runInChild's child that could not become the
// unprivileged user (no errno is as high).
inline constexpr int kCannotDropPrivileges = 250;

// Runs `body` in a child process, which ends with the code `body` returns
// (an exception ends it with 251); with `unprivileged` the child first
// becomes the user "nobody" (65534) when the tests run as root, for whom
// the permissions of files do not bind. Nothing of the test runs in the
// child: it must not use EXPECT and ASSERT. Returns the child's status as
// waitpid(2) gives it; a child that has not ended within two minutes ends
// the test program (HangGuard).
int runInChild(const std::function<int()>& body, bool unprivileged = false);

// A fresh folder in the system's temporary folder that belongs to the user
// runInChild's unprivileged child is (the test's scratch area is its
// owner's alone). It is removed with everything in it when the object goes.
class UserFolder {
public:
    UserFolder();
    ~UserFolder();
    UserFolder(const UserFolder&) = delete;
    UserFolder& operator=(const UserFolder&) = delete;
    const QString& path() const { return path_; }
    // Makes `name` in the folder a file holding `bytes`, with `mode`,
    // belonging to that user, or to root with `rootsOwn` (as root only).
    void putFile(const QString& name, QByteArrayView bytes, unsigned mode, bool rootsOwn = false);

private:
    QString path_;
};

// Ends the test program with a message naming `what` when the code run
// while it lives has not returned within two minutes: a hang in a FIFO or
// an endless read then shows as a failure. Passing never depends on time.
class HangGuard {
public:
    explicit HangGuard(const char* what);
    ~HangGuard();
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    struct State;
    State* state_;
};

} // namespace zavtest
