#include "file_access.h"

#include "posix_io.h"

#include <QFile>
#include <QRandomGenerator>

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
bool g_unnamedSaveFiles = true;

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

// The folder that holds `name`, as the system takes it.
QByteArray folderOf(const QByteArray& name) {
    const qsizetype slash = name.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : name.left(slash);
}

// Syncs the folder `folder` (relative to the folder `at`), so that a file
// created or renamed in it is still there after a power cut. A folder that
// cannot be opened for its sync (one the user may write but not read, say)
// and a file system that cannot sync a folder (EINVAL) leave nothing to do.
int syncFolderAt(int at, const char* folder) {
    const int fd = ::openat(at, folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    const int error = SyncToDisk(fd);
    ::close(fd);
    return error == EINVAL ? 0 : error;
}

// A fresh name for a file of our own beside the user's file: a dot, "zav"
// and eight letters or digits. It is short, so it fits the file system's
// limit on a name however long the user's file's name is.
QByteArray freshName() {
    static constexpr char kSigns[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name(".zav");
    for (int i = 0; i < 8; ++i)
        name += kSigns[QRandomGenerator::system()->bounded(static_cast<int>(sizeof kSigns - 1))];
    return name;
}

// Calls `take` (0, or -1 with errno set) with fresh names until one is not
// taken yet (EEXIST): 0 with `tempName` set to that name, or the errno of
// the failure.
template <typename Take> int underFreshName(Take take, QByteArray& tempName) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = freshName();
        if (take(tempName.constData()) == 0)
            return 0;
        if (errno != EEXIST)
            return errnoOr(EIO);
    }
    return EEXIST;
}

// Writes the new content into the open file of our own, gives it its
// permissions and syncs it to the disk. Returns 0 or the errno.
int writeContent(int fd, const QByteArray& bytes, mode_t mode) {
    int error = WriteFully(fd, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (error == 0 && ::fchmod(fd, mode) != 0)
        error = errnoOr(EIO);
    if (error == 0)
        error = SyncToDisk(fd);
    return error;
}

// What saveUnnamed returns when it cannot give the content a name: the
// save then takes the named way.
constexpr int kNoUnnamedFile = -1;

// Writes the content into an unnamed file in the open `folder` (O_TMPFILE)
// and gives it a fresh name only once it is on the disk, so a save killed
// on the way leaves nothing behind. Returns 0 with `tempName` set, the
// errno of a failed write or sync (the unnamed file is gone with it), or
// kNoUnnamedFile where the file system has no unnamed files or the file
// cannot be named.
int saveUnnamed(int folder, const QByteArray& bytes, mode_t mode, QByteArray& tempName) {
    const int fd = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return kNoUnnamedFile;
    int error = writeContent(fd, bytes, mode);
    if (error == 0) {
        const QByteArray opened = "/proc/self/fd/" + QByteArray::number(fd);
        const auto link = [&](const char* fresh) {
            if (::linkat(AT_FDCWD, opened.constData(), folder, fresh, AT_SYMLINK_FOLLOW) == 0)
                return 0;
            if (errno == EEXIST)
                return -1;
            // Without /proc the descriptor itself names the file, where the
            // system allows the process that.
            return ::linkat(fd, "", folder, fresh, AT_EMPTY_PATH);
        };
        if (underFreshName(link, tempName) != 0)
            error = kNoUnnamedFile;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errnoOr(EIO);
        ::unlinkat(folder, tempName.constData(), 0);
    }
    return error;
}

// Writes the content into a file of our own under a fresh name in the open
// `folder`, where nothing stood before (O_EXCL, never a link's target), for
// the owner alone until the content is in. Returns 0 with `tempName` set,
// or the errno of the failure, with the file removed again.
int saveNamed(int folder, const QByteArray& bytes, mode_t mode, QByteArray& tempName) {
    int fd = -1;
    const auto create = [&](const char* fresh) {
        fd = ::openat(folder, fresh, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        return fd < 0 ? -1 : 0;
    };
    if (const int error = underFreshName(create, tempName); error != 0)
        return error;
    int error = writeContent(fd, bytes, mode);
    if (::close(fd) != 0 && error == 0)
        error = errnoOr(EIO);
    if (error != 0)
        ::unlinkat(folder, tempName.constData(), 0);
    return error;
}

} // namespace

int TryWriteInFolder(const QString& folderPath, qint64 bytes) {
    const QByteArray name = NativePath(folderPath);
    if (name.isEmpty())
        return ENOENT;
    const int folder = ::open(name.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return errnoOr(EIO);
    // A file without a name, gone when it is closed; where the file system
    // has none, a named one removed before anything is written into it.
    int fd = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        QByteArray tempName;
        const auto create = [&](const char* fresh) {
            fd =
                ::openat(folder, fresh, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            return fd < 0 ? -1 : 0;
        };
        if (const int error = underFreshName(create, tempName); error != 0) {
            ::close(folder);
            return error;
        }
        ::unlinkat(folder, tempName.constData(), 0);
    }
    ::close(folder);
    const QByteArray filler(bytes, '\n');
    int error = WriteFully(fd, filler.constData(), static_cast<std::size_t>(filler.size()));
    if (::close(fd) != 0 && error == 0)
        error = errnoOr(EIO);
    return error;
}

int SyncFolderOf(const QString& path) {
    const QByteArray name = NativePath(path);
    return name.isEmpty() ? ENOENT : syncFolderAt(AT_FDCWD, folderOf(name).constData());
}

void SetSaveCheckedHook(SaveCheckedHook hook) {
    g_saveChecked = hook;
}

void SetUnnamedSaveFiles(bool used) {
    g_unnamedSaveFiles = used;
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
        // A rename over a file ignores the file's own permissions: a file
        // the user may not write is refused, as opening it for writing
        // would be.
        if (::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0)
            return errnoOr(EACCES);
        mode = st.st_mode & 0777;
    } else if (errno == ENOENT && !name.endsWith('/')) {
        mode = newFileMode();
    } else {
        // Nothing can be created there (a name that ends in "/" is a
        // folder's).
        return errnoOr(EIO);
    }
    if (g_saveChecked != nullptr)
        g_saveChecked(path);
    // Whatever comes to stand at the name from here on is never written
    // through: the bytes go into a file of our own, which the rename puts
    // in the name's place (a rename replaces a link, never its target). The
    // folder is opened once and the names are taken in it, so the file of
    // our own needs no longer a path than the user's file.
    const int folder = ::open(folderOf(name).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return errnoOr(EIO);
    const QByteArray base = name.sliced(name.lastIndexOf('/') + 1);
    QByteArray tempName;
    int error = g_unnamedSaveFiles ? saveUnnamed(folder, bytes, mode, tempName) : kNoUnnamedFile;
    if (error == kNoUnnamedFile)
        error = saveNamed(folder, bytes, mode, tempName);
    if (error == 0 && ::renameat(folder, tempName.constData(), folder, base.constData()) != 0) {
        error = errnoOr(EIO);
        ::unlinkat(folder, tempName.constData(), 0);
    }
    // Once the new content has the name, the save is done; only a folder
    // sync that the disk itself refuses is reported.
    if (error == 0)
        error = syncFolderAt(folder, ".");
    ::close(folder);
    return error;
}

} // namespace zav
