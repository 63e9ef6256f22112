/*
 * Reads a temporary report file line by line and sorts its lines into four sections by the marker
 * lines between them, and can empty that file. ReadTempReportFile opens the path with POSIX open,
 * hands the descriptor to a QFile and lets RouteReportSections do the sorting. The outcome of that
 * open is stored in IOErr.
 */
#include "ReportFile.h"

#include "Zav_00.h"
#include "ansi.h"

#include <QFile>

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
    // LF is removed before CR, so both LF and CR LF endings go; a CR elsewhere stays in the line.
    if (line.endsWith('\r'))
        line.chop(1);
    return true;
}

} // namespace

TReportSections RouteReportSections(QIODevice& file) {
    TReportSections out;
    // Lines before the first marker go to motivation. Marker lines are not stored, and lines under
    // a marker other than these four are dropped.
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
    // Reset first, so a failed read leaves all four sections empty.
    sections = TReportSections{};
    const QByteArray name = QFile::encodeName(path);
    // O_NOFOLLOW makes open fail when the last path component is a symbolic link.
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        IOErr = errno;
        return false;
    }
    QFile file;
    // With AutoCloseHandle the QFile closes fd itself; only when open fails is it closed by hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        IOErr = EIO;
        (void)::close(fd);
        return false;
    }
    sections = RouteReportSections(file);
    file.close();
    IOErr = 0;
    return true;
}
