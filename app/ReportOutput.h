// Handing the report on: save as a text file, print, copy to the clipboard.
#pragma once

#include <cstdint>

#include <QByteArray>
#include <QString>
#include <QStringList>

class QFont;
class QColor;
class QPrinter;
class QWidget;

// Writes the lines in the character encoding of the user's locale (UTF-8 on
// a UTF-8 system), each ended by CR LF, replacing the file at once
// (zav::SaveWholeFile), so a failed save leaves an old file byte for byte.
// Returns 0 or the errno of the failure.
int SaveReportText(const QString& fileName, const QStringList& lines);

// The text in the encoding `codeset` names (a name the C library's iconv
// knows, such as nl_langinfo(CODESET) gives), '?' for each character the
// encoding cannot hold; UTF-8 for an empty or unknown name.
QByteArray EncodeForCodeset(const QString& text, const char* codeset);

// The least page margin of the printed report, on every side: the report
// stays clear of the unprintable border most printers have.
inline constexpr double kReportPageMarginMm = 15.0;

// Gives the printer's page margins of at least kReportPageMarginMm, keeping
// a larger margin of the printer's page layout.
void UseReportPageMargins(QPrinter& printer);

// Prints the lines in order on `printer` with the font and colour given,
// within page margins of at least kReportPageMarginMm (UseReportPageMargins),
// starting a new page when a page is full. Throws std::runtime_error when
// the job cannot be started, a page cannot be added or the job cannot be
// ended.
void PrintReportLines(QPrinter& printer, const QStringList& lines, const QFont& font,
                      const QColor& colour);

// ---- Seams ----
// Runs the print dialog on `printer`; true when the user chose to print.
// F1 in the dialog shows the help topic `helpContext` (none for 0). The
// default shows the platform's print dialog.
using PrintDialogRunner = bool (*)(QPrinter& printer, QWidget* parent, std::int32_t helpContext);
void SetPrintDialogRunner(PrintDialogRunner runner);
bool RunPrintDialog(QPrinter& printer, QWidget* parent, std::int32_t helpContext);

// Puts text on the clipboard, replacing what it held. The default uses the
// application's clipboard.
using ClipboardWriter = void (*)(const QString& text);
void SetClipboardWriter(ClipboardWriter writer);
void WriteClipboard(const QString& text);
