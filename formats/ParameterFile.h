// Parameter files: the answers of one event as exactly one 348-byte
// TEventParameters record, nothing before or after it. Default extension
// "mss".
#pragma once

#include "zav_types.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The record of a parameter file's bytes; none when the bytes are not
// exactly one record. Length bytes beyond their field are read as the
// field's capacity.
std::optional<TEventParameters> DecodeParameterFile(const QByteArray& bytes);

// Reads a parameter file. Returns 0 and the record, or the errno of a
// failed open or read: EINVAL for a file that is not exactly one record,
// and for anything that is no regular file (which is never waited for nor
// read without end).
int ReadParameterFile(const QString& path, TEventParameters& record);

// Writes `record` as the whole content of `path`, replacing a file of that
// name only once the new content is on the disk whole (zav::SaveWholeFile).
// Returns 0, or the errno of the failure; the old file then stays as it was.
int WriteParameterFile(const QString& path, const TEventParameters& record);

// A yyyymmdd date as "dd mm yyyy": characters 7-8, a blank, 5-6, a blank,
// 1-4 of the first 8 characters of S; characters S lacks are left out.
QString FormatFileDate(const QString& S);
