#include "TempFileShare.h"

#include "FileLock.h"
#include "Zav_00.h"
#include "file_access.h"
#include "posix_io.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The bytes that carry the locks.
constexpr off_t kHoldByte = 0;
constexpr off_t kSectionByte = 1;

// True when `name` still names the file open at `fd`: a copy that left
// may have deleted it, or something else may stand there now.
bool stillNamed(int fd, const QByteArray& name) {
    struct stat open {
    }, named{};
    return ::fstat(fd, &open) == 0 && ::lstat(name.constData(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// Lets the program's pending window messages run for `pause`, sleeping
// while there are none. False when the program has been told to leave (its
// window was closed): a message loop then ends at once, so the pause did
// not last and no later one would.
bool pauseWithEvents(std::chrono::milliseconds pause) {
    QEventLoop loop;
    QTimer timer; // goes with the pause, also when the loop ends early
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(pause);
    loop.exec();
    return !timer.isActive();
}

// How often a section that waits asks for its lock again.
constexpr std::chrono::milliseconds kSectionPoll{20};

std::chrono::milliseconds g_sectionWait = kTempFileSectionWait;

// Opens the file at `path` for the locks (which need it open for writing),
// then takes the lock on `byte` and makes sure that the file locked is
// still the one the name gives; a file deleted meanwhile is opened anew.
// Without a `deadline` the lock is waited for however long it takes (for
// the holds, whose only rival is a leaving copy's moment of deleting);
// with one, the lock is asked for again and again, the window messages
// running in between, until the deadline has passed: then `busy` is set.
// Returns the descriptor, or -1 when the file cannot be opened or locked.
int openLocked(const QString& path, bool create, short type, off_t byte,
               const QDeadlineTimer* deadline, bool& busy) {
    busy = false;
    const QByteArray name = zav::NativePath(path);
    if (name.isEmpty())
        return -1;
    const int flags = O_RDWR | O_NOFOLLOW | (create ? O_CREAT : 0);
    for (;;) {
        const int fd = zav::OpenRegularFile(path, flags, 0600);
        if (fd < 0)
            return -1;
        while (!LockOpenFile(fd, type, byte, 1, deadline == nullptr)) {
            // Held by another open of the file: EAGAIN, or EACCES on some
            // systems. Anything else gives no lock.
            const bool held = errno == EAGAIN || errno == EACCES;
            if (!held || deadline == nullptr || deadline->hasExpired()) {
                busy = held && deadline != nullptr;
                ::close(fd);
                return -1;
            }
            // A program that leaves waits no longer.
            if (!pauseWithEvents(
                    std::min(kSectionPoll, std::chrono::duration_cast<std::chrono::milliseconds>(
                                               deadline->remainingTimeAsDuration())))) {
                busy = true;
                ::close(fd);
                return -1;
            }
        }
        if (stillNamed(fd, name))
            return fd;
        ::close(fd);
    }
}

// The file this program holds.
struct Hold {
    int fd = -1;
    QByteArray name;
} g_hold;

void letGo() {
    if (g_hold.fd >= 0)
        ::close(g_hold.fd); // ends the hold
    g_hold = Hold{};
}

} // namespace

void HoldTempFile(const QString& path, bool create) {
    const QByteArray name = zav::NativePath(path);
    if (g_hold.fd >= 0 && name == g_hold.name && stillNamed(g_hold.fd, name))
        return;
    letGo();
    bool busy = false;
    const int fd = openLocked(path, create, F_RDLCK, kHoldByte, nullptr, busy);
    if (fd >= 0)
        g_hold = Hold{fd, name};
}

void LeaveTempFile(const QString& path) {
    letGo();
    const QByteArray name = zav::NativePath(path);
    if (name.isEmpty())
        return;
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0)
        return;
    // Nothing that is no regular file is anyone's temporary report file; a
    // link is removed itself.
    if (!S_ISREG(st.st_mode)) {
        (void)::unlink(name.constData());
        return;
    }
    const int fd = zav::OpenRegularFile(path, O_RDWR | O_NOFOLLOW);
    if (fd < 0) {
        // No lock can be had on it, so no copy of the program holds it.
        (void)::unlink(name.constData());
        return;
    }
    // The exclusive lock on the holders' byte is free only when no other
    // running copy holds the file. It is not waited for: a copy that is
    // just starting holds the file once this one has gone, and creates it
    // anew when it finds it deleted.
    if (LockOpenFile(fd, F_WRLCK, kHoldByte, 1, false) && stillNamed(fd, name))
        (void)::unlink(name.constData());
    ::close(fd);
}

std::chrono::milliseconds TempFileSectionWait() {
    return g_sectionWait;
}

void SetTempFileSectionWait(std::chrono::milliseconds wait) {
    g_sectionWait = wait;
}

TempFileSection::TempFileSection(const QString& path, bool create, std::chrono::milliseconds wait) {
    // Held first, so no copy that leaves meanwhile deletes the file that
    // the section is about.
    HoldTempFile(path, create);
    const QDeadlineTimer deadline(wait);
    fd_ = openLocked(path, create, F_WRLCK, kSectionByte, &deadline, busy_);
}

TempFileSection::~TempFileSection() {
    if (fd_ >= 0)
        ::close(fd_); // ends the section
}

int CreateTempFileAtStart(const QString& path) {
    // Start-up waits for no other copy: the section is had only when it is
    // free at once.
    const TempFileSection section(path, true, std::chrono::milliseconds(0));
    // The file is another copy's while that copy holds it, computing or
    // not: its sections may be waiting to be read back.
    const bool othersFile =
        section.busy() || (g_hold.fd >= 0 && LockedByAnotherOpen(g_hold.fd, F_WRLCK, kHoldByte, 1));
    if (othersFile) {
        const int fd = zav::OpenRegularFile(path, O_WRONLY | O_CREAT | O_NOFOLLOW, 0600);
        if (fd < 0)
            return errno;
        ::close(fd);
        return 0;
    }
    const int fd = CreateTempFile(path);
    if (fd < 0)
        return errno;
    (void)::fchmod(fd, 0600);
    static const char kLine[] = "check on path\r\n";
    (void)zav::WriteFully(fd, kLine, sizeof kLine - 1);
    ::close(fd);
    return 0;
}
