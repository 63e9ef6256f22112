// The event-type file "Zav.eve": 72-byte records, no header. Each record
// holds a Dutch and an English name (length-prefixed, at most 24 characters
// each, Windows-1252) and the type's code.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

struct TEventTypeRecord {
    QString DutchName;
    QString EnglishName;
    std::int32_t TypeCode = 0;
};

inline constexpr std::size_t kEventTypeRecordSize = 72;

// One record from its 72 bytes. A name length byte beyond 24 is read as 24.
TEventTypeRecord DecodeEventTypeRecord(const unsigned char* bytes);

// Reads the records of one event-type file from the first to the last. A
// tail shorter than a record is no record and is not read.
class EventTypeReader {
public:
    EventTypeReader() = default;
    ~EventTypeReader();
    EventTypeReader(const EventTypeReader&) = delete;
    EventTypeReader& operator=(const EventTypeReader&) = delete;

    // Opens the file for reading; returns 0 or the errno of the failure.
    int open(const QString& path);
    // The next record into `record`; false at the end of the file. Throws
    // std::runtime_error when reading fails.
    bool next(TEventTypeRecord& record);
    // Closes the file; throws std::runtime_error when closing fails.
    void close();

private:
    int fd_ = -1;
    QString path_;
};
