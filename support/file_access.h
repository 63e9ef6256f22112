// Opening, reading and replacing files by name, the one way every reader and
// writer of the deliverables does it. Something else may stand where a file
// is expected: a FIFO (an open would wait for its other end for ever), a
// directory, a device such as /dev/zero (a read would never end), a link to
// any of these, or a name that the system would take as another one.
#pragma once

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <cstddef>
#include <sys/types.h>

namespace zav {

// The errno for something that is there but is no regular file and no
// directory (a FIFO, a device, a socket); a directory gives EISDIR.
inline constexpr int kNotARegularFile = EINVAL;

// The bytes of a path as the system calls take it. Empty, which names no
// file, when the path holds a NUL: a call would take the bytes before the
// NUL as another, shorter name. A path in the folder given to
// SetNativeFolder starts with that folder's own bytes.
QByteArray NativePath(const QString& path);

// Makes the paths in `folder` (its name as QFile::decodeName gives it, no
// "/" at its end) name their files by `bytes`, the folder's name as the
// system has it. A name that is not valid UTF-8 (such as a Latin-1 "caf\xe9")
// loses bytes in its text, and the text would name another folder or none.
// One folder at a time; a folder whose text keeps all its bytes needs none.
void SetNativeFolder(const QString& folder, const QByteArray& bytes);

// What stands at `path`, links followed, as stat(2) sees it.
enum class FileKind { None, Regular, Directory, Other };
FileKind KindOf(const QString& path);

// Opens `path` with `flags` (an access mode and creation flags such as
// O_CREAT, O_TRUNC, O_APPEND, O_NOFOLLOW) and accepts a regular file only.
// The opening never waits for the other end of a FIFO. Returns the
// descriptor, with `size` (when given) set to the file's size at the
// opening; or -1 with errno set: EISDIR for a directory, kNotARegularFile
// for anything else that is no regular file, ELOOP for a link under
// O_NOFOLLOW.
int OpenRegularFile(const QString& path, int flags, mode_t mode = 0, off_t* size = nullptr);

// The first bytes of the regular file at `path`: at most `maxBytes`, and no
// more than the file held when it was opened. Returns 0 or an errno.
int ReadFileHead(const QString& path, qint64 maxBytes, QByteArray& bytes);

// The whole regular file at `path`; EFBIG when it holds more than
// `maxBytes`. Returns 0 or an errno.
int ReadWholeFile(const QString& path, qint64 maxBytes, QByteArray& bytes);

// Replaces the file at `path` with `bytes` at once: the new content is
// written to a file of our own beside it, checked to the last byte and
// synced to the disk, and only then renamed into the file's place; the
// folder is synced after the rename, so a save that returns 0 survives a
// power cut. Where the file system has unnamed files (O_TMPFILE), the file
// of our own has no name while it is written, so a save killed on the way
// leaves nothing behind, and gets a short fresh name (".zav" and eight
// letters or digits) just before the rename; elsewhere it has that name
// from the start, for the owner alone. So a name up to the file system's
// limit of 255 bytes can be saved too. A failure leaves the old file byte
// for byte and removes the file of our own. The new file keeps the old
// one's permissions (a new name gets those of an ordinary creation). A file
// the user may not write is refused (EACCES) and left alone, as opening it
// for writing would be, although a rename alone would replace it.
// Only a regular file is replaced: a link (ELOOP), a directory (EISDIR), a
// FIFO or a device (kNotARegularFile) is refused and left alone, and so is
// a link's target. Something put at the name after that check is never
// written through: the rename replaces a link or a FIFO itself (and fails
// on a directory), never what it points to. Once the rename is done the
// save is done; only a folder sync that the disk fails is reported then
// (see SyncFolderOf). Returns 0 or the errno of the failure.
int SaveWholeFile(const QString& path, const QByteArray& bytes);

// Whether `bytes` bytes can be written into the folder at `folderPath`
// now (a full disk, a quota or a process file-size limit says no): they
// are written into a file without a name there, which goes when it is
// closed (where the file system has no such files, into one whose name is
// removed before the writing). Nothing stays behind. Returns 0 or the
// errno of the failure.
int TryWriteInFolder(const QString& folderPath, qint64 bytes);

// Syncs the folder that holds `path`, so that a file created or renamed in
// it is still there after a power cut. A folder that cannot be opened for
// its sync (one the user may write and not read) and a file system that
// cannot sync a folder (EINVAL) leave nothing to sync: the file is in
// place. Returns 0 or the errno of a sync that failed.
int SyncFolderOf(const QString& path);

// ---- Seams ----
// Called by SaveWholeFile with its path once the thing at the path passed
// the check and before anything is written: tests put something else in
// the file's place here. Null for none.
using SaveCheckedHook = void (*)(const QString& path);
void SetSaveCheckedHook(SaveCheckedHook hook);

// Whether SaveWholeFile writes into an unnamed file where the file system
// has them (true, the default). Tests turn it off to take the way of a file
// system without them.
void SetUnnamedSaveFiles(bool used);

} // namespace zav
