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
//
// Nothing waits without a limit for another copy's computation: it may be
// showing a message that nobody answers for a long time, or the copy may be
// stopped. A computation waits a short while for another copy's to end,
// with its windows kept alive meanwhile, and then gives up; start-up never
// waits for one. (A hold waits only for the moment in which a leaving copy
// deletes the file.)
#pragma once

#include <QString>

#include <chrono>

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

// How long a section waits at most for another copy's section to end.
inline constexpr std::chrono::milliseconds kTempFileSectionWait{2000};
// The wait in force: kTempFileSectionWait unless a test has set another.
std::chrono::milliseconds TempFileSectionWait();

// While it lives, this program holds the file at `path` and is the only
// copy of the program at work on it. For the steps that must not interleave
// with another copy's: emptying the file, the library calls that append to
// it and the reading back. While another copy's section runs, the
// constructor waits for its end at most `wait`, letting the program's
// pending window messages run meanwhile (so the windows are repainted and
// answer), and then gives up: busy(); it gives up at once when the program
// is told to leave meanwhile (its window closed). With `create` a missing
// file is created first (as the emptying would); without it a missing file
// gives no lock and nothing waits.
class TempFileSection {
public:
    TempFileSection(const QString& path, bool create,
                    std::chrono::milliseconds wait = TempFileSectionWait());
    ~TempFileSection();
    TempFileSection(const TempFileSection&) = delete;
    TempFileSection& operator=(const TempFileSection&) = delete;

    // True when another copy's section still ran when the wait ended: this
    // section was not entered, and none of the work it guards may be done.
    bool busy() const { return busy_; }

private:
    int fd_ = -1;
    bool busy_ = false;
};

// Start-up's test of the working directory, which waits for no other copy.
// When no other running copy holds the file and none is at work on it,
// creates the file at `path` anew (emptying one of that name) for the owner
// alone with the single line "check on path"; else the file is another
// copy's, and the test only opens it for writing, neither emptying it nor
// writing into it. Either way the file is held afterwards. Returns 0, or the
// errno of the creation or opening, which alone decides: failures of
// writing and closing are not looked at.
int CreateTempFileAtStart(const QString& path);

// ---- Seam ----
// The longest wait of a section (TempFileSectionWait); tests shorten it so
// as not to sit through the whole wait, or lengthen it so that a slow
// machine never gives up.
void SetTempFileSectionWait(std::chrono::milliseconds wait);
