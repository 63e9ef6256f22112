/*
 * Wraps read(2) or pread(2), write(2) or pwrite(2), and fsync or fdatasync in loops that retry
 * after EINTR and go on after short transfers. Every read goes through the replaceable g_read
 * pointer and every sync through g_sync; setting either to null puts the system call back, while
 * WriteFully always calls the system directly. readUntilFull drives both whole reads, and only
 * ReadFullyFromStart uses the offset it passes, so the file position is left alone.
 */
#include "posix_io.h"

#include <cerrno>
#include <unistd.h>

namespace zav {

namespace {

ssize_t systemRead(int fd, void* buffer, std::size_t size, off_t offset) {
    return offset < 0 ? ::read(fd, buffer, size) : ::pread(fd, buffer, size, offset);
}

ReadCall g_read = &systemRead;

// One read through the seam, repeated when a signal interrupts it.
ssize_t readOnce(int fd, void* buffer, std::size_t size, off_t offset) {
    for (;;) {
        const ssize_t n = g_read(fd, buffer, size, offset);
        // A result of 0 (end of file) is returned at once; only an interrupted call is repeated.
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

} // namespace

void SetReadCall(ReadCall call) {
    g_read = call != nullptr ? call : &systemRead;
}

ssize_t ReadSome(int fd, void* buffer, std::size_t size) {
    return readOnce(fd, buffer, size, -1);
}

ssize_t ReadSomeAt(int fd, void* buffer, std::size_t size, off_t offset) {
    return readOnce(fd, buffer, size, offset);
}

namespace {

// Reads until `size` bytes are in or `readAt` finds the end; `readAt(p, n,
// offset)` reads at most n bytes at the offset from the first byte read,
// repeating itself when a signal interrupts it.
template <typename ReadAt> ssize_t readUntilFull(void* buffer, std::size_t size, ReadAt readAt) {
    auto* p = static_cast<unsigned char*>(buffer);
    std::size_t got = 0;
    while (got < size) {
        // The offset counts from the first byte read: after 40 of 100 bytes, 60 are asked for at
        // offset 40.
        const ssize_t n = readAt(p + got, size - got, static_cast<off_t>(got));
        if (n < 0)
            return -1;
        // At the end of the file the short count is returned, not an error.
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

} // namespace

ssize_t ReadFully(int fd, void* buffer, std::size_t size) {
    return readUntilFull(buffer, size,
                         [fd](void* p, std::size_t n, off_t) { return ReadSome(fd, p, n); });
}

ssize_t ReadFullyFromStart(int fd, void* buffer, std::size_t size) {
    return readUntilFull(buffer, size, [fd](void* p, std::size_t n, off_t offset) {
        return ReadSomeAt(fd, p, n, offset);
    });
}

int WriteFully(int fd, const void* data, std::size_t size, off_t offset) {
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t written = 0;
    while (written < size) {
        // With an offset, each pwrite starts at offset plus what is already written, so a retry
        // never writes the same bytes twice.
        const ssize_t n = offset >= 0 ? ::pwrite(fd, p + written, size - written,
                                                 offset + static_cast<off_t>(written))
                                      : ::write(fd, p + written, size - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        // A write that moves no bytes is reported as ENOSPC, so the loop ends instead of asking
        // again.
        if (n == 0)
            return ENOSPC;
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

namespace {

int systemSync(int fd, bool dataOnly) {
    return dataOnly ? ::fdatasync(fd) : ::fsync(fd);
}

SyncCall g_sync = &systemSync;

} // namespace

void SetSyncCall(SyncCall call) {
    g_sync = call != nullptr ? call : &systemSync;
}

int SyncToDisk(int fd, bool dataOnly) {
    for (;;) {
        if (g_sync(fd, dataOnly) == 0)
            return 0;
        // Only EINTR repeats; a failure that leaves errno at 0 is reported as EIO, so a failed
        // sync never returns 0.
        if (errno != EINTR)
            return errno != 0 ? errno : EIO;
    }
}

} // namespace zav
