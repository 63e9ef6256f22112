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

// ReadFully from the start of the file, whatever the file position, by
// reads at an offset (pread(2)): the file position is left alone.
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
// bytes read, 0 at the end of the file, or -1 with errno set.
ssize_t ReadSomeAt(int fd, void* buffer, std::size_t size, off_t offset);

// Brings the file's content and what is needed to read it back (its size)
// to the disk: fdatasync(2) with `dataOnly`, else fsync(2), which also
// writes the rest of its metadata. A folder is synced by fsync. Returns 0,
// or the errno of the failure (EINVAL where the file system cannot sync
// that kind of file, such as a folder on some of them).
int SyncToDisk(int fd, bool dataOnly = false);

// ---- Seams ----
// The one call through which every read above fetches its bytes: read(2)
// when `offset` is below 0, else pread(2) at `offset`. Tests put a device
// in its place that fails after a number of bytes, so a failure is met on
// the very path the program reads by. It may be called from several
// threads at once. Null puts the system's calls back.
using ReadCall = ssize_t (*)(int fd, void* buffer, std::size_t size, off_t offset);
void SetReadCall(ReadCall call);

// The one call through which SyncToDisk syncs: the system's fdatasync or
// fsync. Tests put one in its place that fails, for a file or a folder
// whose sync the disk refuses. Returns 0, or -1 with errno set. Null puts
// the system's calls back.
using SyncCall = int (*)(int fd, bool dataOnly);
void SetSyncCall(SyncCall call);

} // namespace zav
