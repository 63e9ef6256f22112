// The temporary report file "Zav.$$$" shared by every copy of the program
// that runs at the same time with the same working directory (a user
// comparing two events keeps two windows open). Each running copy holds the
// file while it runs, and only the last to leave deletes it; a computation
// that writes into the file and reads it back has the file to itself for
// that time.
//
// Both are advisory locks on the file itself, kept by open file description
// (fcntl's OFD locks): a lock lives on one open of the file, so the
// computation libraries may open and close the file as often as they like
// while the program holds it, and two opens in one process exclude each
// other as two processes do. Byte 0 carries the holds of the running
// copies (shared), byte 1 the one computation at work (exclusive); the
// file's bytes themselves are not touched. Where no lock can be taken (the
// file cannot be opened), the file work goes on unlocked as before.
#pragma once

#include <QString>

// Makes this program one of the holders of the temporary report file at
// `path`: while held, no other copy of the program deletes it on leaving.
// Holds one file at a time: a hold of another file (or of a new file under
// the same name) lets go of the old one. With `create` a missing file is
// created (for the owner alone); without it a missing file is not held.
// Never follows a link, holds a regular file only.
void HoldTempFile(const QString& path, bool create);

// Leaving the program: lets go of the file this program holds and deletes
// the temporary report file at `path` unless another running copy holds
// it. Something else in its place (a link, a FIFO) is removed, never what
// a link points to. Failures are ignored.
void LeaveTempFile(const QString& path);

// While it lives, this program holds the file at `path` and is the only
// copy of the program at work on it: another copy's section waits until
// this one ends. For the steps that must not interleave with another
// copy's: emptying the file, the library calls that append to it and the
// reading back. With `create` a missing file is created first (as the
// emptying would); without it a missing file gives no lock and nothing
// waits.
class TempFileSection {
public:
    TempFileSection(const QString& path, bool create);
    ~TempFileSection();
    TempFileSection(const TempFileSection&) = delete;
    TempFileSection& operator=(const TempFileSection&) = delete;

private:
    int fd_ = -1;
};

// Start-up's test of the working directory: inside a section, creates the
// file at `path` anew (emptying one of that name) for the owner alone with
// the single line "check on path", and holds it. Returns 0, or the errno of
// the creation, which alone decides: failures of writing and closing are
// not looked at.
int CreateTempFileAtStart(const QString& path);
