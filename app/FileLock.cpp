/*
 * Sets and queries open-file-description locks through fcntl. Only setting goes through a
 * replaceable call, so tests can imitate a file system without locks. The query always asks the
 * system.
 */
#include "FileLock.h"

#include <cerrno>
#include <fcntl.h>

namespace {

int systemLock(int fd, int command, struct flock* lock) {
    return ::fcntl(fd, command, lock);
}

LockCall g_lock = &systemLock;

} // namespace

void SetLockCall(LockCall call) {
    g_lock = call != nullptr ? call : &systemLock;
}

bool LockOpenFile(int fd, short type, off_t start, off_t length, bool wait) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    for (;;) {
        if (g_lock(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0)
            return true;
        // A signal that interrupts a waiting lock is retried. Any other failure returns false,
        // leaving errno for the caller.
        if (errno != EINTR)
            return false;
    }
}

bool LockedByAnotherOpen(int fd, short type, off_t start, off_t length) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    return ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}
