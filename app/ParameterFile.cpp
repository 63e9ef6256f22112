/*
 * Reads, decodes, encodes and writes the fixed-size event record of a parameter file, and formats
 * a file's date text. ReadParameterFile opens the file with POSIX calls, reads at most one byte
 * past a record and hands the bytes to DecodeParameterFile, which accepts only the exact record
 * size; failures come back as errno values. WriteParameterFile encodes the record and writes it
 * through QSaveFile, throwing std::runtime_error at whichever step fails.
 */
#include "ParameterFile.h"

#include "event_record.h"
#include "posix_io.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

std::optional<TEventParameters> DecodeParameterFile(const QByteArray& bytes) {
    // Any other length, shorter or longer, yields no record.
    if (static_cast<std::size_t>(bytes.size()) != zav::kEventRecordSize)
        return std::nullopt;
    zav::EventRecordBytes record{};
    std::copy(bytes.begin(), bytes.end(), record.begin());
    return zav::decodeEventRecord(record);
}

int ReadParameterFile(const QString& path, TEventParameters& record) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // One byte more than a record tells a longer file from a record.
    QByteArray bytes(static_cast<qsizetype>(zav::kEventRecordSize + 1), '\0');
    const ssize_t got = zav::ReadFully(fd, bytes.data(), static_cast<std::size_t>(bytes.size()));
    // errno is taken before close(), which can overwrite it.
    const int error = got < 0 ? errno : 0;
    (void)::close(fd);
    if (error != 0)
        return error;
    bytes.truncate(got);
    const std::optional<TEventParameters> decoded = DecodeParameterFile(bytes);
    // A file of the wrong length gives EINVAL; on every failure `record` is left unchanged.
    if (!decoded)
        return EINVAL;
    record = *decoded;
    return 0;
}

void WriteParameterFile(const QString& path, const TEventParameters& record) {
    const zav::EventRecordBytes bytes = zav::encodeEventRecord(record);
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so a throw
    // before commit leaves any existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("I/O error: cannot create " + path.toStdString() + " (" +
                                 file.errorString().toStdString() + ")");
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size)
        throw std::runtime_error("I/O error: cannot write " + path.toStdString() + " (" +
                                 file.errorString().toStdString() + ")");
    if (!file.commit())
        throw std::runtime_error("I/O error: cannot close " + path.toStdString() + " (" +
                                 file.errorString().toStdString() + ")");
}

QString FormatFileDate(const QString& S) {
    // Characters 6-7, 4-5 and 0-3 of the first eight, e.g. "12345678" gives "78 56 1234"; a
    // shorter text gives shorter or empty parts.
    const QString s = S.left(8);
    return s.mid(6, 2) + QLatin1Char(' ') + s.mid(4, 2) + QLatin1Char(' ') + s.left(4);
}
