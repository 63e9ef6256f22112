// Advisory locks on an open file that two running copies of the program
// take to keep out of each other's way.
#pragma once

#include <sys/types.h>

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
