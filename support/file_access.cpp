#include "file_access.h"

#include "posix_io.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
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

QByteArray NativePath(const QString& path) {
    if (path.contains(QChar(0)))
        return {};
    return QFile::encodeName(path);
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
    if (fd < 0)
        return -1;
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

FileRereader::~FileRereader() {
    Forget();
}

void FileRereader::Forget() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    name_.clear();
}

int FileRereader::Open(const QString& path, off_t& size) {
    const QByteArray name = NativePath(path);
    struct stat st {};
    if (fd_ >= 0 && !name.isEmpty() && name == name_) {
        // One look at the path tells whether it still names the open file,
        // unchanged in all but its bytes since it was opened (a change of
        // its permissions or owner also changes its ctime).
        if (::stat(name.constData(), &st) == 0 && st.st_dev == dev_ && st.st_ino == ino_ &&
            st.st_mode == mode_ && st.st_uid == uid_ && st.st_gid == gid_ &&
            st.st_ctim.tv_sec == ctime_.tv_sec && st.st_ctim.tv_nsec == ctime_.tv_nsec) {
            size = st.st_size;
            return 0;
        }
    }
    Forget();
    const int fd = openRegular(name, O_RDONLY, 0, st);
    if (fd < 0)
        return errnoOr(EIO);
    name_ = name;
    fd_ = fd;
    dev_ = st.st_dev;
    ino_ = st.st_ino;
    mode_ = st.st_mode;
    uid_ = st.st_uid;
    gid_ = st.st_gid;
    ctime_ = st.st_ctim;
    size = st.st_size;
    return 0;
}

ssize_t FileRereader::ReadFromStart(void* buffer, std::size_t size) {
    if (fd_ < 0) {
        errno = EBADF;
        return -1;
    }
    const ssize_t got = ReadFullyFromStart(fd_, buffer, size);
    if (got < 0) {
        const int error = errnoOr(EIO);
        Forget();
        errno = error;
    }
    return got;
}

int FileRereader::ReadWhole(const QString& path, qint64 maxBytes, QByteArray& bytes) {
    off_t size = 0;
    if (const int error = Open(path, size); error != 0)
        return error;
    if (size > maxBytes)
        return EFBIG;
    QByteArray buffer(static_cast<qsizetype>(size), Qt::Uninitialized);
    const ssize_t got = ReadFromStart(buffer.data(), static_cast<std::size_t>(size));
    if (got < 0)
        return errnoOr(EIO);
    // A file that shrank since the look at it gives what it still holds.
    buffer.truncate(static_cast<qsizetype>(got));
    bytes = buffer;
    return 0;
}

int SaveWholeFile(const QString& path, const QByteArray& bytes) {
    const QByteArray name = NativePath(path);
    if (name.isEmpty())
        return ENOENT;
    // Only a regular file is replaced. A link is never written through:
    // its target may be any file of the user (and QSaveFile would follow
    // it even where the system refuses to, as in a shared directory).
    struct stat st {};
    if (::lstat(name.constData(), &st) == 0) {
        if (S_ISLNK(st.st_mode))
            return ELOOP;
        if (S_ISDIR(st.st_mode))
            return EISDIR;
        if (!S_ISREG(st.st_mode))
            return kNotARegularFile;
    }
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return errnoOr(EIO);
    // The bytes may wait in the file's buffer until the flush, and a full
    // disk shows only there; commit() would put the short file in the old
    // one's place all the same, so nothing is committed before every byte
    // is known to be on the disk.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0 ||
        file.error() != QFileDevice::NoError) {
        const int error = errnoOr(EIO);
        file.cancelWriting();
        return error;
    }
    errno = 0;
    if (!file.commit())
        return errnoOr(EIO);
    return 0;
}

} // namespace zav
