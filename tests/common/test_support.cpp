/*
 * Supplies the helpers the test programs share, reporting any failure through gtest's EXPECT and
 * ASSERT. answerDialog stands in for the message dialog: it records each message in g_messages and
 * answers from g_answers or from the default button, and takeMessages drains that record, which
 * test_main's listener does at the start and end of every test. The file, settings and process
 * helpers wrap Qt and POSIX calls. The fault, file-size, failing-read and failing-sync objects
 * change process-wide state (files on disk, the resource limit, the read and sync calls installed
 * through zav::SetReadCall and zav::SetSyncCall) in their constructors and undo it in their
 * destructors, so their scope bounds the effect. runInChild and UserFolder let code run as another
 * user, and HangGuard bounds how long anything may block.
 */
#include "test_support.h"

#include "Zav1.h"
#include "ansi.h"
#include "posix_io.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <grp.h>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zavtest {
namespace {

// Filled only by answerDialog, in the order the messages were shown, and emptied only by
// takeMessages.
std::vector<ShownMessage> g_messages;
// Results queued by queueAnswer, used first in, first out; test_main clears them at each test's
// start, so none carry over into the next test.
std::deque<std::uint16_t> g_answers;

} // namespace

// Installed by test_main through SetMsgDlgAnswerer; the message is recorded before any answer is
// chosen, so a queued answer never hides a message from takeMessages.
std::uint16_t answerDialog(QDialog& dialog, const QString& msg, TMsgDlgType type) {
    g_messages.push_back({msg, type});
    if (!g_answers.empty()) {
        const auto r = g_answers.front();
        g_answers.pop_front();
        return r;
    }
    // As if the user pressed Enter: the default button's result, else cancel.
    for (auto* b : dialog.findChildren<QPushButton*>())
        if (b->isDefault())
            return static_cast<std::uint16_t>(b->property("modalResult").toInt());
    return mrCancel;
}

// Swapping with an empty vector hands back the whole record and leaves it empty in one step; a
// second call at once returns nothing.
std::vector<ShownMessage> takeMessages() {
    std::vector<ShownMessage> out;
    out.swap(g_messages);
    return out;
}

void queueAnswer(std::uint16_t modalResult) {
    g_answers.push_back(modalResult);
}

void clearAnswers() {
    g_answers.clear();
}

void expectDialogBoxFrame(const QWidget& dialog) {
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_EQ(dialog.windowType(), Qt::Dialog);
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)); // no frame buttons of the platform's
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes make the dialog fixed-size, so no frame can resize it.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
}

QWindow* dialogOwner(const QWidget& dialog) {
    // A dialog that has no native window yet has no transient parent to report, so it gives
    // nullptr.
    return dialog.windowHandle() != nullptr ? dialog.windowHandle()->transientParent() : nullptr;
}

QString makeScratchDir(const QString& name) {
    // Relative to the current directory, so the scratch area lies wherever the test program runs.
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("scratch/") + name);
    // Removing first empties a directory an earlier run left behind; mkpath then creates it with
    // any missing parents.
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

QByteArray readAll(const QString& path, const QByteArray& ifUnreadable) {
    QFile f(path);
    // A file that opens but is empty gives an empty array, which a non-empty ifUnreadable keeps
    // apart from a missing file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : ifUnreadable;
}

void writeFile(const QString& path, QByteArrayView bytes) {
    QFile f(path);
    // ASSERT in a void helper returns only from this function; the caller goes on, but the test is
    // already marked failed.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    // A short write fails as well: every byte must be written.
    ASSERT_EQ(f.write(bytes.data(), bytes.size()), bytes.size()) << path.toStdString();
}

void storeSettings(bool dutch, const QString& workPath) {
    // The settings go to the store named "Zav", section "Set", keys "Lang" and "Path"; the writes
    // are bracketed by opening and closing the store.
    Open_Registry("Zav");
    Write_Registry_Bool("Set", "Lang", dutch);
    Write_Registry_String("Set", "Path", workPath.toStdString());
    Close_Registry();
}

QStringList reportLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<cannot read ") + path + QStringLiteral(">")};
    // Splitting on CR LF only keeps a bare LF inside its line; a final CR LF leaves an empty last
    // element, dropped below, so "a\r\nb\r\n" gives ["a", "b"].
    QStringList lines = zav::fromAnsi(f.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

std::pair<int, QByteArray> runProgram(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    // A timeout, a crash and a failure to start all give -1 with no output; standard error is not
    // returned.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return {-1, {}};
    return {p.exitCode(), p.readAllStandardOutput()};
}

QStringList exportedSymbols(const QString& library) {
    const auto [status, out] = runProgram(QStringLiteral("nm"), {"-D", "--defined-only", library});
    EXPECT_EQ(status, 0) << "nm on " << library.toStdString();
    QStringList names;
    // Each nm line ends with the symbol's name, so the last whitespace-separated field is taken,
    // whatever address and type come before it.
    for (const QString& line : QString::fromLatin1(out).split('\n', Qt::SkipEmptyParts))
        names << line.split(QRegularExpression(QStringLiteral("\\s+"))).last();
    return names;
}

QString regional(const QString& text) {
    // A default-constructed QLocale follows QLocale::setDefault, so a test that sets the default
    // changes what this gives.
    const QLocale locale;
    QString out;
    // Only the immediate neighbours count: with Dutch, "1,234.5" becomes "1.234,5", but "v1." and
    // ".5" stay as they are.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool betweenDigits =
            i > 0 && i + 1 < text.size() && text[i - 1].isDigit() && text[i + 1].isDigit();
        if (betweenDigits && c == QLatin1Char('.'))
            out += locale.decimalPoint();
        else if (betweenDigits && c == QLatin1Char(','))
            out += locale.groupSeparator();
        else
            out += c;
    }
    return out;
}

QStringList regional(const QStringList& lines) {
    QStringList out;
    for (const QString& line : lines)
        out << regional(line);
    return out;
}

// ---- Faults ----

const char* faultName(Fault fault) {
    // These names appear in failure messages and name the scratch directory in replaceWithFault.
    switch (fault) {
    case Fault::Fifo:
        return "FIFO";
    case Fault::Directory:
        return "directory";
    case Fault::DanglingLink:
        return "dangling link";
    case Fault::PlantedLink:
        return "planted link";
    case Fault::DeviceLink:
        return "link to /dev/zero";
    }
    // Reached only by a value outside the five enumerators.
    return "?";
}

QString FaultState::kind() const {
    // lstat, not stat, so a link reports "link" whatever it points at, and a dangling link is not
    // "none".
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("none");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("fifo");
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("directory");
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("link");
    if (S_ISREG(st.st_mode))
        return QStringLiteral("file");
    return QStringLiteral("other");
}

QByteArray FaultState::targetBytes() const {
    // Fifo, Directory and DeviceLink leave target empty, so they give the marker without touching
    // the disk.
    if (target.isEmpty())
        return QByteArray("<none>");
    return readAll(target, QByteArray("<none>"));
}

FaultState replaceWithFault(Fault fault, const QString& path, FaultFor use) {
    // QFile::remove takes away a file or link at path, and removeRecursively a directory tree
    // there, so plantFault finds the place empty.
    QFile::remove(path);
    QDir(path).removeRecursively();
    // makeScratchDir empties this directory, so no target left by an earlier run can make a
    // dangling link point at something.
    const QString elsewhere = makeScratchDir(QString::fromLatin1(faultName(fault)));
    return plantFault(fault, path, elsewhere, use);
}

FaultState plantFault(Fault fault, const QString& path, const QString& elsewhere, FaultFor use) {
    // Fields in order path, target, device; the last two stay empty unless a link case sets them.
    FaultState state{path, QString(), QString()};
    const QByteArray name = QFile::encodeName(path);
    switch (fault) {
    case Fault::Fifo:
        // EXPECT rather than ASSERT, so a failed mkfifo still returns the state for the caller to
        // check.
        EXPECT_EQ(::mkfifo(name.constData(), 0600), 0) << path.toStdString();
        break;
    case Fault::Directory:
        EXPECT_TRUE(QDir().mkdir(path)) << path.toStdString();
        break;
    case Fault::DanglingLink:
        state.target = QDir(elsewhere).filePath(QStringLiteral("nowhere"));
        EXPECT_TRUE(QFile::link(state.target, path)) << path.toStdString();
        break;
    case Fault::PlantedLink:
        state.target = QDir(elsewhere).filePath(QStringLiteral("planted"));
        writeFile(state.target, "planted target");
        EXPECT_TRUE(QFile::link(state.target, path)) << path.toStdString();
        break;
    case Fault::DeviceLink:
        state.device = QStringLiteral("/dev/zero");
        if (use == FaultFor::Writing) {
            state.device = QDir(elsewhere).filePath(QStringLiteral("device"));
            // The link then points at a FIFO of the test's own instead of /dev/zero;
            // faultUntouched accepts a FIFO there for that reason.
            EXPECT_EQ(::mkfifo(QFile::encodeName(state.device).constData(), 0600), 0);
        }
        EXPECT_TRUE(QFile::link(state.device, path)) << path.toStdString();
        break;
    }
    return state;
}

::testing::AssertionResult faultUntouched(Fault fault, const FaultState& state) {
    // Indexed by the enumerator's value, so the order must follow Fault's: Fifo, Directory, then
    // the three link kinds.
    static const char* const kinds[] = {"fifo", "directory", "link", "link", "link"};
    const QString expected = QString::fromLatin1(kinds[static_cast<int>(fault)]);
    if (state.kind() != expected)
        return ::testing::AssertionFailure() << faultName(fault) << ": " << state.path.toStdString()
                                             << " is now a " << state.kind().toStdString();
    if (fault == Fault::PlantedLink && state.targetBytes() != "planted target")
        return ::testing::AssertionFailure() << "the planted link's target now holds \""
                                             << state.targetBytes().toStdString() << "\"";
    if (fault == Fault::DanglingLink && state.targetBytes() != "<none>")
        return ::testing::AssertionFailure() << "the dangling link's target was created";
    if (fault == Fault::DeviceLink) {
        struct stat st {};
        // The device target must still exist as a character device (/dev/zero) or a FIFO (the
        // writer's); lstat makes anything now replaced by a link fail.
        const bool intact = ::lstat(QFile::encodeName(state.device).constData(), &st) == 0 &&
                            (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode));
        if (!intact)
            return ::testing::AssertionFailure()
                   << state.device.toStdString() << " is no longer what it was";
    }
    return ::testing::AssertionSuccess();
}

// Only the soft limit changes; the hard limit stays, and a request above it makes setrlimit fail
// the EXPECT.
FileSizeLimit::FileSizeLimit(std::uint64_t bytes) {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Kept for the destructor, which puts this soft limit back.
    oldSoft_ = limit.rlim_cur;
    // Beyond the limit the system would end the process with SIGXFSZ; the
    // write fails with EFBIG instead.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    // From here on any write of this process that would pass `bytes` bytes stops at the limit.
    limit.rlim_cur = bytes;
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
}

// The limit is read again, so the hard limit stays as it is now and only the soft one is put back.
FileSizeLimit::~FileSizeLimit() {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = oldSoft_;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // The old SIGXFSZ handler returns only after the old limit is back in force.
    std::signal(SIGXFSZ, oldHandler_);
}

namespace {

// The bytes the device still delivers, shared by the threads that read.
std::atomic<std::uint64_t> g_readsLeft = 0;

// Has pread's shape; a negative offset asks for a plain read at the file position.
ssize_t failingRead(int fd, void* buffer, std::size_t size, off_t offset) {
    // Takes its share of what is left before reading, so that two threads
    // together never get more.
    std::uint64_t left = g_readsLeft.load();
    std::uint64_t share = 0;
    // On a lost race compare_exchange_weak reloads `left`, so the share is computed again from the
    // current count; with 100 left and a 4096-byte request the share is 100, leaving 0, and the
    // next call fails with EIO.
    do {
        if (left == 0) {
            errno = EIO;
            return -1;
        }
        share = std::min<std::uint64_t>(size, left);
    } while (!g_readsLeft.compare_exchange_weak(left, left - share));
    const ssize_t got = offset < 0 ? ::read(fd, buffer, share) : ::pread(fd, buffer, share, offset);
    // What was not read stays to be delivered.
    g_readsLeft += share - static_cast<std::uint64_t>(std::max<ssize_t>(got, 0));
    return got;
}

} // namespace

FailingReads::FailingReads(std::uint64_t bytes) {
    // Set before the call is installed, so the first read already sees the count.
    g_readsLeft = bytes;
    zav::SetReadCall(&failingRead);
}

FailingReads::~FailingReads() {
    zav::SetReadCall(nullptr);
}

namespace {

SyncsOf g_failingSyncsOf = SyncsOf::Files;
int g_syncError = 0;

int failingSync(int fd, bool dataOnly) {
    struct stat st {};
    // A descriptor that fstat cannot examine counts as a regular file.
    const bool folder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    // Fails only the kind chosen, folders for SyncsOf::Folders and regular files otherwise; the
    // other kind goes on to the real fdatasync or fsync.
    if (folder == (g_failingSyncsOf == SyncsOf::Folders)) {
        errno = g_syncError;
        return -1;
    }
    return dataOnly ? ::fdatasync(fd) : ::fsync(fd);
}

// The unprivileged user and group: "nobody" under root, else the test's own.
uid_t unprivilegedUser() {
    // Under root both the user and the group are 65534, the "nobody" of the header.
    return ::geteuid() == 0 ? 65534 : ::geteuid();
}
gid_t unprivilegedGroup() {
    return ::geteuid() == 0 ? 65534 : ::getegid();
}

} // namespace

FailingSyncs::FailingSyncs(SyncsOf what, int error) {
    g_failingSyncsOf = what;
    g_syncError = error;
    zav::SetSyncCall(&failingSync);
}

FailingSyncs::~FailingSyncs() {
    zav::SetSyncCall(nullptr);
}

int runInChild(const std::function<int()>& body, bool unprivileged) {
    // Guards the parent's wait; the watcher thread exists only in the parent, and the child leaves
    // by _Exit, so it never runs the guard's destructor.
    HangGuard guard("a child process");
    const pid_t child = ::fork();
    if (child == 0) {
        // Stays 251 when body throws.
        int code = 251;
        // The groups and the group id go before setuid, since after setuid the child is no longer
        // root and could not change them.
        if (unprivileged && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(unprivilegedGroup()) != 0 ||
             ::setuid(unprivilegedUser()) != 0))
            std::_Exit(kCannotDropPrivileges);
        try {
            code = body();
        } catch (...) {
        }
        // _Exit skips atexit handlers and static destructors, which the child shares with the test
        // program through fork.
        std::_Exit(code);
    }
    EXPECT_GT(child, 0) << "fork";
    int status = -1;
    // Retries only when a signal interrupts the wait; when fork failed, child is not positive and
    // status stays -1.
    while (child > 0 && ::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

UserFolder::UserFolder() {
    // mkdtemp replaces the six X characters in place, so the name must be a writable buffer.
    QByteArray name = QFile::encodeName(QDir::tempPath()) + "/zav-user.XXXXXX";
    const char* made = ::mkdtemp(name.data());
    EXPECT_NE(made, nullptr) << name.constData();
    if (made == nullptr)
        return;
    // The folder belongs to the user and group runInChild's unprivileged child takes, so that
    // child may work in it.
    EXPECT_EQ(::chown(made, unprivilegedUser(), unprivilegedGroup()), 0);
    EXPECT_EQ(::chmod(made, 0755), 0);
    // path_ stays empty when mkdtemp fails, which the destructor tests before removing anything.
    path_ = QFile::decodeName(made);
}

UserFolder::~UserFolder() {
    if (path_.isEmpty())
        return;
    // A folder the user left without read permission is emptied all the same.
    ::chmod(QFile::encodeName(path_).constData(), 0700);
    // Removes the folder and everything below it.
    QDir(path_).removeRecursively();
}

void UserFolder::putFile(const QString& name, QByteArrayView bytes, unsigned mode, bool rootsOwn) {
    // Plain concatenation: `name` may hold a subpath, but its folders must already exist.
    const QString file = path_ + QLatin1Char('/') + name;
    writeFile(file, bytes);
    const QByteArray native = QFile::encodeName(file);
    // With rootsOwn the file goes to user 0 and group 0, which only root can give.
    EXPECT_EQ(::chown(native.constData(), rootsOwn ? 0 : unprivilegedUser(),
                      rootsOwn ? 0 : unprivilegedGroup()),
              0);
    EXPECT_EQ(::chmod(native.constData(), mode), 0);
}

// Shared by the guard and its watcher thread; the thread holds a raw pointer, and the destructor
// joins it before deleting, so the thread never sees a freed State.
struct HangGuard::State {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::thread watcher;
};

HangGuard::HangGuard(const char* what) : state_(new State) {
    const std::string name = what;
    // `what` is copied into a string, since the caller's text need not live as long as the thread.
    state_->watcher = std::thread([s = state_, name] {
        std::unique_lock lock(s->mutex);
        // The predicate guards against spurious wakeups; wait_for gives false only when two
        // minutes pass with finished still false.
        if (!s->done.wait_for(lock, std::chrono::minutes(2), [s] { return s->finished; })) {
            std::fprintf(stderr, "HANG: %s did not return\n", name.c_str());
            // Ends the whole test program at once, whatever other threads are doing.
            std::_Exit(3);
        }
    });
}

HangGuard::~HangGuard() {
    {
        std::lock_guard lock(state_->mutex);
        // Set under the mutex, so the watcher cannot test the predicate between the change and the
        // notify and miss it.
        state_->finished = true;
    }
    state_->done.notify_one();
    // Joined before the delete, since the thread still uses the state until it returns.
    state_->watcher.join();
    delete state_;
}

} // namespace zavtest
