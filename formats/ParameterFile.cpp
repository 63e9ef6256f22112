/*
 * Reads and writes a parameter file as exactly one event record through the event-record codec,
 * and turns a yyyymmdd text into a shown date.
 */
#include "ParameterFile.h"

#include "event_record.h"
#include "file_access.h"

#include <algorithm>
#include <cerrno>

std::optional<TEventParameters> DecodeParameterFile(const QByteArray& bytes) {
    // The size check comes first, so the copy below never writes past the fixed-size record array.
    if (static_cast<std::size_t>(bytes.size()) != zav::kEventRecordSize)
        return std::nullopt;
    zav::EventRecordBytes record{};
    std::copy(bytes.begin(), bytes.end(), record.begin());
    return zav::decodeEventRecord(record);
}

int ReadParameterFile(const QString& path, TEventParameters& record) {
    QByteArray bytes;
    // A parameter file holds one record; a longer file is none.
    if (const int error = zav::ReadWholeFile(path, zav::kEventRecordSize, bytes); error != 0)
        return error == EFBIG ? EINVAL : error;
    const std::optional<TEventParameters> decoded = DecodeParameterFile(bytes);
    if (!decoded)
        return EINVAL;
    // The caller's record is changed only on success; every error return leaves it as it was.
    record = *decoded;
    return 0;
}

int WriteParameterFile(const QString& path, const TEventParameters& record) {
    const zav::EventRecordBytes bytes = zav::encodeEventRecord(record);
    return zav::SaveWholeFile(path, QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<qsizetype>(bytes.size())));
}

QString FormatFileDate(const QString& S) {
    const QString s = S.left(8);
    // "12345678" gives "78 56 1234"; "1234" gives two blanks and then "1234", because both mid
    // calls come back empty.
    return s.mid(6, 2) + QLatin1Char(' ') + s.mid(4, 2) + QLatin1Char(' ') + s.left(4);
}
