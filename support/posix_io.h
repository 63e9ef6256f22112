// Whole reads and writes on a file descriptor: the loops every reader and
// writer of the binary files needs around read(2) and write(2), which may
// move fewer bytes than asked or be interrupted by a signal.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace zav {

// Reads until `size` bytes are in or the file ends. Returns the number of
// bytes read (less than `size` only at the end of the file), or -1 with
// errno set when a read fails.
ssize_t ReadFully(int fd, void* buffer, std::size_t size);

// ReadFully from the start of the file, whatever the file position; the
// position may be left anywhere.
ssize_t ReadFullyFromStart(int fd, void* buffer, std::size_t size);

// One read of at most `size` bytes, repeated when a signal interrupts it:
// the number of bytes read, 0 at the end of the file, or -1 with errno set.
ssize_t ReadSome(int fd, void* buffer, std::size_t size);

// Writes all `size` bytes, at `offset` when it is 0 or more, else at the
// file position. Returns 0, or the errno of the failed write (ENOSPC when
// the file takes no more bytes).
int WriteFully(int fd, const void* data, std::size_t size, off_t offset = -1);

// One read of at most `size` bytes at `offset`, leaving the file position
// alone (pread(2)), repeated when a signal interrupts it: the number of
// bytes read, 0 at the end of the file, or -1 with errno set. Not through
// the seam below: a test device that fails after a number of bytes would
// count the reads of several threads in no fixed order.
ssize_t ReadSomeAt(int fd, void* buffer, std::size_t size, off_t offset);

// ---- Seam ----
// The read(2) through which ReadFully and ReadSome fetch their bytes; tests
// put a device in its place that fails after a number of bytes. Null puts
// the system's read back.
using ReadCall = ssize_t (*)(int fd, void* buffer, std::size_t size);
void SetReadCall(ReadCall call);

} // namespace zav
