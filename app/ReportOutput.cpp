#include "ReportOutput.h"

#include "Help.h"
#include "file_access.h"

#include <QClipboard>
#include <QFont>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include <iconv.h>
#include <langinfo.h>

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

QByteArray EncodeForCodeset(const QString& text, const char* codeset) {
    const QByteArray utf8 = text.toUtf8();
    const QByteArray name = QByteArray(codeset != nullptr ? codeset : "").toUpper();
    if (name.isEmpty() || name == "UTF-8" || name == "UTF8")
        return utf8;
    const iconv_t cd = ::iconv_open(name.constData(), "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return utf8; // an encoding the C library cannot write
    QByteArray out;
    char* in = const_cast<char*>(utf8.constData());
    std::size_t inLeft = static_cast<std::size_t>(utf8.size());
    char buffer[512];
    while (true) {
        char* to = buffer;
        std::size_t toLeft = sizeof buffer;
        // With no input left, the call ends a shift state, if any.
        const std::size_t done = inLeft > 0 ? ::iconv(cd, &in, &inLeft, &to, &toLeft)
                                            : ::iconv(cd, nullptr, nullptr, &to, &toLeft);
        out.append(buffer, to - buffer);
        if (done != static_cast<std::size_t>(-1)) {
            if (inLeft == 0 && to == buffer)
                break;
            continue;
        }
        if (errno == E2BIG)
            continue;
        // A character the encoding does not hold: '?' for the whole of it.
        out += '?';
        const auto lead = static_cast<unsigned char>(*in);
        std::size_t length = 1;
        if ((lead & 0xE0) == 0xC0)
            length = 2;
        else if ((lead & 0xF0) == 0xE0)
            length = 3;
        else if ((lead & 0xF8) == 0xF0)
            length = 4;
        length = std::min(length, inLeft);
        in += length;
        inLeft -= length;
    }
    ::iconv_close(cd);
    return out;
}

int SaveReportText(const QString& fileName, const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    // The C library's character encoding, which QApplication took from the
    // user's locale.
    return zav::SaveWholeFile(fileName, EncodeForCodeset(text, ::nl_langinfo(CODESET)));
}

void UseReportPageMargins(QPrinter& printer) {
    // Each margin is at least kReportPageMarginMm, or what the printer's
    // page layout asks for when that is more.
    const QMarginsF now = printer.pageLayout().margins(QPageLayout::Millimeter);
    const auto atLeast = [](qreal margin) { return std::max(margin, kReportPageMarginMm); };
    printer.setFullPage(false);
    printer.setPageMargins(QMarginsF(atLeast(now.left()), atLeast(now.top()), atLeast(now.right()),
                                     atLeast(now.bottom())),
                           QPageLayout::Millimeter);
}

void PrintReportLines(QPrinter& printer, const QStringList& lines, const QFont& font,
                      const QColor& colour) {
    UseReportPageMargins(printer);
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
