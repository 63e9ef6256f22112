// Common support unit compiled into each deliverable (the program and the
// two computation libraries): settings, data-file paths, bilingual texts,
// number reading and formatting, coded error reports with their log, and the
// temporary report file's line writer.
//
// Each deliverable holds its own copy of the state below (the build compiles
// this unit into each of them with hidden visibility). Language and working
// directory reach the libraries only through the settings store.
#pragma once

#include "zav_types.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <stdexcept>

// The settings of this deliverable. ExeDir and the four window values are
// used by the main program only.
struct TSettings {
    bool DutchLanguage = false; // true: every text in Dutch ("Lang")
    QString WorkPath;           // working directory of the temporary report file ("Path")
    QString ExeDir;             // the program's directory, ending with "/"
    std::int32_t MainFormTop = 0;
    std::int32_t MainFormLeft = 0;
    std::int32_t MainFormHeight = 0;
    std::int32_t MainFormWidth = 0;
};

// ---- Unit state (one copy per deliverable) ----
extern TSettings Settings;
extern TEventParameters EventParams;
extern TPredictionResults Predictions;
extern TProblemsWord ProblemsWord;
extern QString TempFile;   // <WorkPath>/Zav.$$$
extern QString EveFile;    // <start directory>/Zav.eve
extern QString WghFile;    // <start directory>/Zav.wgh
extern QString KnwFile;    // <start directory>/Zav.knw
extern QString KndFile;    // <start directory>/Zav.knd
extern QString EvalFile;   // <start directory>/Evaluaties.rp
extern std::int32_t IOErr; // errno of the last file operation whose result was taken; 0 = ok
extern bool LogStarted;    // "Zav.log" has been emptied in this run

// Name of the temporary report file inside the working directory.
inline constexpr const char* kTempFileName = "Zav.$$$";

// False when the working directory's name is empty or holds a control
// character (a NUL among them): such a name is never used, as if no such
// directory existed. An empty name would put the temporary report file in
// the root of the file system; the system calls would take a NUL as the end
// of a shorter name, which may be any file of the user.
bool UsableWorkPath(const QString& workPath);
// The temporary report file's path in a working directory; empty, which
// names no file, when the directory's name cannot be used.
QString TempFilePathIn(const QString& workPath);
// Creates the temporary report file at `path` anew (replacing one of that
// name) for the owner alone, refusing rather than following a link in its
// place and refusing anything that is no regular file. Returns the open
// descriptor, or -1 with errno set.
int CreateTempFile(const QString& path);
inline constexpr const char* kLogFileName = "Zav.log";
// Longest text a string of the system holds; longer texts are cut.
inline constexpr int kMaxText = 255;

// Cuts a text to the 255 characters a string of the system holds.
inline QString ShortText(const QString& s) {
    return s.left(kMaxText);
}

// Thrown by the program's ReadSettings when the default working directory
// cannot be created; what() is "Cannot create " + that directory.
class CannotCreateWorkDir : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The per-user private directory that stands for the default working
// directory: $XDG_CACHE_HOME/zav, else ~/.cache/zav.
QString DefaultWorkPath();

// Rebuilds the five data-file paths from the current directory. Runs once
// when the deliverable is loaded; tests call it again after changing
// directory.
void InitDataFilePaths();

// Reads "Lang" and "Path" from the settings store and builds TempFile.
// Program variant: when the working directory does not exist (or its name
// cannot be used, see UsableWorkPath), creates the
// default directory (mode 0700) and throws CannotCreateWorkDir on failure.
// Library variant: no directory test. The variant is fixed per deliverable
// at build time.
void ReadSettings();
// Stores DutchLanguage and WorkPath (main program only). When the store
// cannot be written whole, its old file stays and the failure is reported
// with code 101 naming the store's file.
void WriteSettings();

// The Dutch text when DutchLanguage is set, else the English one.
QString LangText(const QString& dutch, const QString& english);
// The same for two texts in UTF-8, as the programs' text tables hold them.
QString LangText(const char* dutch, const char* english);

// A whole number in the signed 32-bit range as the platform reads one:
// leading blanks, one sign, decimal digits or hexadecimal after "$" or "0x";
// nothing may follow the digits. Empty for any other text.
std::optional<std::int32_t> ReadInteger(const QString& s);

// A numeric answer: -999 for an empty text, -998 for a text that ReadInteger
// does not take.
std::int32_t StrToIntChecked(const QString& s);

// Fixed notation with two decimals from at most seven significant digits,
// halves away from zero, regional decimal separator; values with more than
// seven integer digits come out in scientific notation.
QString FormatReal(double x);

// Coded error report: a message in the current language through the message
// dialog, and for codes above 0 a line in "Zav.log" (emptied at this
// deliverable's first report of the run). Code 0 is fatal and does not
// return. Sets IOErr to 0.
void ReportError(std::int32_t code, const QString& fileName);
// The message ReportError shows for a code (empty below 0), cut to 255.
QString ErrorMessage(std::int32_t code, const QString& fileName);

// Appends one line to the existing temporary report file (never creates
// it, never through a link, a regular file only); a failure goes to
// ReportError with the errno value, and a line that could not be written
// whole leaves no part of it in the file.
void WriteTempLine(const QString& line);

// While one exists, WriteTempLine keeps the file open from one line to the
// next instead of opening it for each line, with the same outcome: the
// same bytes and the same reports. After a failure, and for another file,
// the next line opens the file again. For a run of lines between which no
// window message may run.
class TempLineRun {
public:
    TempLineRun();
    ~TempLineRun();
    TempLineRun(const TempLineRun&) = delete;
    TempLineRun& operator=(const TempLineRun&) = delete;
};

// Lets the pending window messages of the process run (nothing without an
// application object), as long computations do between their steps.
void ProcessPendingMessages();

// A line whose first three characters are "&##" starts a section of the
// temporary report file and is never shown.
bool IsSectionMarker(const QString& line);

// ---- Seams ----
// Called by ReportError(0) after the fatal message; the program runs its
// leaving steps here, tests throw. If it returns, the process ends at once.
using FatalExitHook = void (*)();
void SetFatalExitHook(FatalExitHook hook);
