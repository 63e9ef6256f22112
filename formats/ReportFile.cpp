#include "ReportFile.h"

#include "Zav_00.h"
#include "ansi.h"
#include "file_access.h"
#include "posix_io.h"

#include <QBuffer>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Reads one line without its line end (LF, or CR LF); false at the end.
bool readLine(QIODevice& file, QByteArray& line) {
    if (file.atEnd())
        return false;
    line = file.readLine();
    if (line.isEmpty())
        return false; // a read error ends the reading like the end of the file
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return true;
}

} // namespace

TReportSections RouteReportSections(QIODevice& file) {
    TReportSections out;
    QString section = QStringLiteral("&##1");
    QByteArray bytes;
    while (readLine(file, bytes)) {
        // One byte is one Windows-1252 character.
        const QString line = zav::fromAnsi(bytes.left(kMaxText));
        if (IsSectionMarker(line)) {
            section = line;
            continue;
        }
        if (section == QLatin1String("&##0"))
            out.results << line;
        else if (section == QLatin1String("&##1"))
            out.motivation << line;
        else if (section == QLatin1String("&##2"))
            out.third << line;
        else if (section == QLatin1String("&##3"))
            out.fourth << line;
    }
    return out;
}

void EmptyTempReportFile(const QString& path) {
    const int fd = CreateTempFile(path);
    if (fd >= 0)
        (void)::close(fd);
}

bool ReadTempReportFile(const QString& path, TReportSections& sections) {
    sections = TReportSections{};
    off_t size = 0;
    const int fd = zav::OpenRegularFile(path, O_RDONLY | O_NOFOLLOW, 0, &size);
    if (fd < 0) {
        IOErr = errno;
        return false;
    }
    // No further than the file reached when opened.
    QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
    qsizetype got = 0;
    int readError = 0;
    while (got < bytes.size()) {
        const ssize_t n =
            zav::ReadSome(fd, bytes.data() + got, static_cast<std::size_t>(size - got));
        if (n < 0)
            readError = errno != 0 ? errno : EIO;
        if (n <= 0)
            break;
        got += n;
    }
    (void)::close(fd);
    bytes.truncate(got);
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    sections = RouteReportSections(file);
    IOErr = readError;
    // The lines before a read failure are shown, and the failure is
    // reported: the pages hold less than the libraries wrote.
    if (IOErr != 0)
        ReportError(100, path);
    return true;
}
