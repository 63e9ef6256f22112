// Advisory locks on an open file that two running copies of the program
// take to keep out of each other's way.
#pragma once

#include <sys/types.h>

struct flock;

// Sets the lock of `type` (F_RDLCK shared, F_WRLCK exclusive; F_UNLCK
// removes it) on `length` bytes from `start`, a length of 0 reaching to the
// end of the file however far it grows. The lock belongs to this open of
// the file (an OFD lock): it ends when the descriptor is closed, and two
// opens in one process exclude each other as two processes do. With `wait`
// the call waits until the lock can be had, else it fails at once. True when
// set; false with errno set.
bool LockOpenFile(int fd, short type, off_t start, off_t length, bool wait);

// True when another open of the file (in this process or another) holds a
// lock that a lock of `type` on these bytes through `fd` would conflict
// with; the locks of this open itself never count. False also when the
// question cannot be asked.
bool LockedByAnotherOpen(int fd, short type, off_t start, off_t length);

// ---- Seam ----
// The fcntl(2) call through which LockOpenFile sets its locks (`command`
// F_OFD_SETLK or F_OFD_SETLKW): 0, or -1 with errno set. Tests put one in
// its place that fails as a file system without locks does (ENOLCK). Null
// puts the system's call back.
using LockCall = int (*)(int fd, int command, struct flock* lock);
void SetLockCall(LockCall call);
