#include "ReportOutput.h"

#include "Help.h"
#include "ansi.h"
#include "file_access.h"

#include <QClipboard>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <stdexcept>

namespace {

bool runPlatformPrintDialog(QPrinter& printer, QWidget* parent, std::int32_t helpContext) {
    QPrintDialog dialog(&printer, parent);
    SetHelpContext(&dialog, helpContext);
    return dialog.exec() == QDialog::Accepted;
}

void writePlatformClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

PrintDialogRunner printRunner_ = &runPlatformPrintDialog;
ClipboardWriter clipboardWriter_ = &writePlatformClipboard;

[[noreturn]] void printFailed(const char* what) {
    throw std::runtime_error(std::string("I/O error: ") + what);
}

} // namespace

int SaveReportText(const QString& fileName, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += zav::toAnsi(line);
        bytes += "\r\n";
    }
    return zav::SaveWholeFile(fileName, bytes);
}

void PrintReportLines(QPrinter& printer, const QStringList& lines, const QFont& font,
                      const QColor& colour) {
    QPainter painter;
    if (!painter.begin(&printer))
        printFailed("the print job could not be started");
    // The window's font is sized in screen pixels; the printer has its own
    // resolution, so the font goes by whole points (96 pixels to the inch):
    // the 11-pixel report font prints at 8 points.
    QFont printFont(font);
    if (font.pixelSize() > 0)
        printFont.setPointSize(font.pixelSize() * 72 / 96);
    painter.setFont(printFont);
    painter.setPen(colour);
    const QFontMetrics metrics = painter.fontMetrics();
    const int pageHeight = painter.viewport().height();
    int y = 0;
    for (const QString& line : lines) {
        if (y + metrics.height() > pageHeight && y > 0) {
            if (!printer.newPage()) {
                printer.abort();
                printFailed("a page could not be added");
            }
            y = 0;
        }
        painter.drawText(0, y + metrics.ascent(), line);
        y += metrics.lineSpacing();
    }
    if (!painter.end())
        printFailed("the print job could not be ended");
}

void SetPrintDialogRunner(PrintDialogRunner runner) {
    printRunner_ = runner != nullptr ? runner : &runPlatformPrintDialog;
}

bool RunPrintDialog(QPrinter& printer, QWidget* parent, std::int32_t helpContext) {
    return printRunner_(printer, parent, helpContext);
}

void SetClipboardWriter(ClipboardWriter writer) {
    clipboardWriter_ = writer != nullptr ? writer : &writePlatformClipboard;
}

void WriteClipboard(const QString& text) {
    clipboardWriter_(text);
}
