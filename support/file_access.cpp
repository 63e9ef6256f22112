#include "file_access.h"

#include "posix_io.h"

#include <QFile>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zav {

namespace {

// The errno of the failure just seen, or `fallback` when the failing call
// left none.
int errnoOr(int fallback) {
    return errno != 0 ? errno : fallback;
}

// Reads at most `maxBytes` of an open regular file of `size` bytes.
int readOpened(int fd, off_t size, qint64 maxBytes, QByteArray& bytes) {
    const qint64 wanted = std::min<qint64>(size, maxBytes);
    QByteArray buffer(static_cast<qsizetype>(wanted), Qt::Uninitialized);
    const ssize_t got = ReadFully(fd, buffer.data(), static_cast<std::size_t>(wanted));
    const int error = got < 0 ? errnoOr(EIO) : 0;
    if (error != 0)
        return error;
    // A file that shrank since the opening gives what it still holds.
    buffer.truncate(static_cast<qsizetype>(got));
    bytes = buffer;
    return 0;
}

} // namespace

namespace {

struct NativeFolder {
    QString text;
    QByteArray bytes;
};

// Made at its first use: the deliverables set it while they are loaded.
NativeFolder& nativeFolder() {
    static NativeFolder folder;
    return folder;
}

} // namespace

void SetNativeFolder(const QString& folder, const QByteArray& bytes) {
    if (QFile::encodeName(folder) == bytes)
        nativeFolder() = {};
    else
        nativeFolder() = {folder, bytes};
}

QByteArray NativePath(const QString& path) {
    if (path.contains(QChar(0)))
        return {};
    const NativeFolder& native = nativeFolder();
    const QString& folder = native.text;
    if (!folder.isEmpty() && path.startsWith(folder) &&
        (path.size() == folder.size() || path[folder.size()] == QLatin1Char('/')))
        return native.bytes + QFile::encodeName(path.sliced(folder.size()));
    return QFile::encodeName(path);
}

FileKind KindOf(const QString& path) {
    const QByteArray name = NativePath(path);
    struct stat st {};
    if (name.isEmpty() || ::stat(name.constData(), &st) != 0)
        return FileKind::None;
    if (S_ISREG(st.st_mode))
        return FileKind::Regular;
    if (S_ISDIR(st.st_mode))
        return FileKind::Directory;
    return FileKind::Other;
}

namespace {

// OpenRegularFile on a path already in the system's form, with the file's
// status as it was opened.
int openRegular(const QByteArray& name, int flags, mode_t mode, struct stat& st) {
    if (name.isEmpty()) {
        errno = ENOENT;
        return -1;
    }
    // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer (or,
    // for writing, fails with ENXIO without a reader); a regular file
    // ignores the flag.
    const int fd = ::open(name.constData(), flags | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) {
        // ENXIO comes only from something that is no regular file: a FIFO
        // without a reader, a socket, a device without its hardware.
        if (errno == ENXIO)
            errno = kNotARegularFile;
        return -1;
    }
    int error = 0;
    if (::fstat(fd, &st) != 0)
        error = errnoOr(EIO);
    else if (S_ISDIR(st.st_mode))
        error = EISDIR;
    else if (!S_ISREG(st.st_mode))
        error = kNotARegularFile;
    if (error != 0) {
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

} // namespace

int OpenRegularFile(const QString& path, int flags, mode_t mode, off_t* size) {
    struct stat st {};
    const int fd = openRegular(NativePath(path), flags, mode, st);
    if (fd >= 0 && size != nullptr)
        *size = st.st_size;
    return fd;
}

namespace {

// The regular file at `path`: its first `maxBytes` bytes or, when `whole`,
// all of it (EFBIG when it holds more than `maxBytes`).
int readRegularFile(const QString& path, qint64 maxBytes, bool whole, QByteArray& bytes) {
    off_t size = 0;
    const int fd = OpenRegularFile(path, O_RDONLY, 0, &size);
    if (fd < 0)
        return errnoOr(EIO);
    const int error = whole && size > maxBytes ? EFBIG : readOpened(fd, size, maxBytes, bytes);
    ::close(fd);
    return error;
}

} // namespace

int ReadFileHead(const QString& path, qint64 maxBytes, QByteArray& bytes) {
    return readRegularFile(path, maxBytes, false, bytes);
}

int ReadWholeFile(const QString& path, qint64 maxBytes, QByteArray& bytes) {
    return readRegularFile(path, maxBytes, true, bytes);
}

namespace {

SaveCheckedHook g_saveChecked = nullptr;

// The permissions an ordinary creation gives a new file: 0666 less the
// process's umask. umask(2) can only be read by changing it, which would
// race with other threads that create files, so it is read from the
// process's status; when that cannot be read, the file stays private.
mode_t newFileMode() {
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0600;
    char buffer[4096];
    ssize_t got = 0;
    do
        got = ::read(fd, buffer, sizeof buffer - 1);
    while (got < 0 && errno == EINTR);
    ::close(fd);
    if (got <= 0)
        return 0600;
    buffer[got] = '\0';
    const char* line = std::strstr(buffer, "\nUmask:");
    if (line == nullptr)
        return 0600;
    char* end = nullptr;
    const unsigned long mask = std::strtoul(line + 7, &end, 8);
    if (end == line + 7)
        return 0600;
    return static_cast<mode_t>(0666 & ~mask);
}

// Creates a file of our own beside `name`, under a fresh name where nothing
// stood before (never a link's target), for the owner alone: mkostemp(3)
// creates it with O_EXCL and mode 0600. Returns the descriptor with
// `tempName` set, or -1 with errno set.
int createBeside(const QByteArray& name, QByteArray& tempName) {
    tempName = name + ".XXXXXX";
    return ::mkostemp(tempName.data(), O_CLOEXEC);
}

// SyncFolderOf for the name as the system takes it.
int syncFolderOf(const QByteArray& name) {
    const qsizetype slash = name.lastIndexOf('/');
    const QByteArray folder = slash < 0    ? QByteArray(".")
                              : slash == 0 ? QByteArray("/")
                                           : name.left(slash);
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errnoOr(EIO);
    const int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errnoOr(EIO);
    ::close(fd);
    return error;
}

} // namespace

int SyncFolderOf(const QString& path) {
    const QByteArray name = NativePath(path);
    return name.isEmpty() ? ENOENT : syncFolderOf(name);
}

void SetSaveCheckedHook(SaveCheckedHook hook) {
    g_saveChecked = hook;
}

int SaveWholeFile(const QString& path, const QByteArray& bytes) {
    const QByteArray name = NativePath(path);
    if (name.isEmpty())
        return ENOENT;
    // Only a regular file is replaced. A link is refused rather than
    // replaced: its target may be any file of the user.
    struct stat st {};
    mode_t mode = 0;
    if (::lstat(name.constData(), &st) == 0) {
        if (S_ISLNK(st.st_mode))
            return ELOOP;
        if (S_ISDIR(st.st_mode))
            return EISDIR;
        if (!S_ISREG(st.st_mode))
            return kNotARegularFile;
        mode = st.st_mode & 0777;
    } else {
        mode = newFileMode();
    }
    if (g_saveChecked != nullptr)
        g_saveChecked(path);
    // Whatever comes to stand at the name from here on is never written
    // through: the bytes go into a file of our own, which the rename puts
    // in the name's place (a rename replaces a link, never its target).
    QByteArray tempName;
    const int fd = createBeside(name, tempName);
    if (fd < 0)
        return errnoOr(EIO);
    int error = WriteFully(fd, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (error == 0 && ::fchmod(fd, mode) != 0)
        error = errnoOr(EIO);
    if (error == 0 && ::fsync(fd) != 0)
        error = errnoOr(EIO);
    if (::close(fd) != 0 && error == 0)
        error = errnoOr(EIO);
    if (error == 0 && ::rename(tempName.constData(), name.constData()) != 0)
        error = errnoOr(EIO);
    if (error != 0) {
        ::unlink(tempName.constData());
        return error;
    }
    return syncFolderOf(name);
}

} // namespace zav
