// Helpers of the estimation tests: events, knowledge-base bytes, settings
// and the lines of the temporary report file.
#pragma once

#include "KnowledgeRecord.h"
#include "Zav1.h"
#include "Zav1Crypt.h"
#include "ansi.h"
#include "zav_types.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace esttest {

using zav::knowledge::TKnowledgeRecord;

// The answers of a new event in the program.
inline TEventParameters newEventParams() {
    return zav::NewEventParameters();
}

// A past event with the answers of a new event: comparable and alike.
inline TKnowledgeRecord pastEvent() {
    return TKnowledgeRecord::newEvent();
}

inline std::string knowledgeBytes(const std::vector<TKnowledgeRecord>& records) {
    std::string bytes(records.size() * zav::knowledge::kRecordSize, '\0');
    for (std::size_t i = 0; i < records.size(); ++i)
        zav::knowledge::encodeRecord(records[i], reinterpret_cast<unsigned char*>(bytes.data()) +
                                                     i * zav::knowledge::kRecordSize);
    return bytes;
}

inline void writeFile(const QString& path, const std::string& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
}

// The date file as the data tool writes it.
inline void writeDateFile(const QString& path, const std::string& date) {
    writeFile(path, Crypt_Write(date) + "\r\n");
}

// Stores language and working directory where the libraries read them.
inline void storeSettings(bool dutch, const QString& workPath) {
    Open_Registry("Zav");
    Write_Registry_Bool("Set", "Lang", dutch);
    Write_Registry_String("Set", "Path", workPath.toStdString());
    Close_Registry();
}

// The lines of a temporary report file (CR LF line ends, Windows-1252).
inline QStringList reportLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<cannot read ") + path + ">"};
    QStringList lines = zav::fromAnsi(f.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace esttest
