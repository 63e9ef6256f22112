// The temporary report file "Zav.$$$" as the program reads it back: lines
// end at LF, one CR before it belongs to the line end, a line is cut to 255
// characters (one byte, one Windows-1252 character); a line starting with
// "&##" is a marker that makes itself the current section ("&##1" at the
// start) and is never shown; a text line goes to the page of the current
// section when that is "&##0" to "&##3" exactly, else nowhere. The routing
// is checked against this plain reading of the rules, and the file reader
// against the routing of the same bytes from memory. The input is the file.
#include "fuzz_support.h"

#include "ReportFile.h"
#include "Zav_00.h"
#include "ansi.h"

#include <QBuffer>

#include <string>

namespace {

TReportSections route(const QByteArray& bytes) {
    TReportSections out;
    QString section = QStringLiteral("&##1");
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', pos);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        QByteArray line = bytes.mid(pos, end - pos);
        pos = next;
        if (line.endsWith('\r'))
            line.chop(1);
        const QString text = zav::fromAnsi(line.left(255));
        if (text.startsWith(QStringLiteral("&##"))) {
            section = text;
            continue;
        }
        if (section == QStringLiteral("&##0"))
            out.results << text;
        else if (section == QStringLiteral("&##1"))
            out.motivation << text;
        else if (section == QStringLiteral("&##2"))
            out.third << text;
        else if (section == QStringLiteral("&##3"))
            out.fourth << text;
    }
    return out;
}

std::string describe(const TReportSections& s) {
    std::string out;
    const QStringList* pages[] = {&s.results, &s.motivation, &s.third, &s.fourth};
    for (const QStringList* page : pages) {
        out += "[";
        for (const QString& line : *page)
            out += "\"" + zavfuzz::printable(zav::toAnsiString(line), 40) + "\" ";
        out += "] ";
    }
    return out;
}

std::string pathOfFile() {
    return zavfuzz::scratchDir() + "/Zav.$$$";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const TReportSections routed = RouteReportSections(buffer);
    const TReportSections expected = route(bytes);
    FUZZ_CHECK(routed == expected,
               "routed " + describe(routed) + "\n  expected " + describe(expected));

    zavfuzz::writeFile(pathOfFile(), std::string_view(bytes.constData(), size));
    TReportSections fromFile;
    FUZZ_CHECK(ReadTempReportFile(QString::fromStdString(pathOfFile()), fromFile),
               "cannot read the file");
    FUZZ_CHECK(IOErr == 0, "IOErr " + std::to_string(IOErr));
    FUZZ_CHECK(fromFile == expected,
               "read " + describe(fromFile) + "\n  expected " + describe(expected));
    return 0;
}
