// The main program's side of the temporary report file "Zav.$$$": emptying
// it before a full computation and routing its sections to the result pages
// afterwards. Lines end with CR LF and are Windows-1252 text; a line whose
// first three characters are "&##" is a section marker and is never shown.
#pragma once

#include <QString>
#include <QStringList>

class QIODevice;

// The text lines of the temporary report file, by the page they go to.
struct TReportSections {
    QStringList results;    // section "&##0": below the report on the results page
    QStringList motivation; // section "&##1" and the lines before the first marker
    QStringList third;      // section "&##2": comparable events, knowledge-base date
    QStringList fourth;     // section "&##3": probabilities from the knowledge base
    bool operator==(const TReportSections&) const = default;
};

// Reads the lines of `file` to its end and routes them: a marker becomes the
// current section as a whole line ("&##1" at the start); a text line goes to
// the page of the current section, or nowhere when the section is not one of
// "&##0" to "&##3" exactly. One CR before the LF is part of the line end; a
// line is cut to 255 characters.
TReportSections RouteReportSections(QIODevice& file);

// Creates the file anew or truncates it (mode 0600 when created), never
// through a symbolic link. A failure is ignored: the computation goes on.
void EmptyTempReportFile(const QString& path);

// Opens the file (never through a symbolic link, a regular file only) and
// routes its sections into `sections`. When it cannot be opened, IOErr keeps
// the error number, `sections` is left empty and the result is false; else
// IOErr is 0. A read that fails after the opening ends the reading: the
// lines before it are routed, and the failure is reported (code 100, the
// file's read-error report).
bool ReadTempReportFile(const QString& path, TReportSections& sections);
