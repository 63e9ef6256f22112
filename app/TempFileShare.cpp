#include "TempFileShare.h"

#include "FileLock.h"
#include "Zav_00.h"
#include "file_access.h"
#include "posix_io.h"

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

// Opens the file at `path` for the locks (which need it open for writing),
// then waits for the lock on `byte` and makes sure that the file locked is
// still the one the name gives; a file deleted meanwhile is opened anew.
// Returns the descriptor, or -1 when the file cannot be opened or locked.
int openLocked(const QString& path, bool create, short type, off_t byte) {
    const QByteArray name = zav::NativePath(path);
    if (name.isEmpty())
        return -1;
    const int flags = O_RDWR | O_NOFOLLOW | (create ? O_CREAT : 0);
    for (;;) {
        const int fd = zav::OpenRegularFile(path, flags, 0600);
        if (fd < 0)
            return -1;
        if (!LockOpenFile(fd, type, byte, 1, true)) {
            ::close(fd);
            return -1;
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
    const int fd = openLocked(path, create, F_RDLCK, kHoldByte);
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

TempFileSection::TempFileSection(const QString& path, bool create) {
    // Held first, so no copy that leaves meanwhile deletes the file that
    // the section is about.
    HoldTempFile(path, create);
    fd_ = openLocked(path, create, F_WRLCK, kSectionByte);
}

TempFileSection::~TempFileSection() {
    if (fd_ >= 0)
        ::close(fd_); // ends the section
}

int CreateTempFileAtStart(const QString& path) {
    const TempFileSection section(path, true);
    const int fd = CreateTempFile(path);
    if (fd < 0)
        return errno;
    (void)::fchmod(fd, 0600);
    static const char kLine[] = "check on path\r\n";
    (void)zav::WriteFully(fd, kLine, sizeof kLine - 1);
    ::close(fd);
    return 0;
}
