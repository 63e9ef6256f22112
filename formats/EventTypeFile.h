// Reading the event-type file "Zav.eve" record by record.
#pragma once

#include "event_type_record.h"

#include <QString>

#include <sys/types.h>
#include <vector>

// Reads the records of one event-type file from the first to the last, a
// block of records at a time. A tail shorter than a record is no record and
// is not read. Only a regular file is read, and no further than it reached
// when it was opened.
class EventTypeReader {
public:
    EventTypeReader() = default;
    ~EventTypeReader();
    EventTypeReader(const EventTypeReader&) = delete;
    EventTypeReader& operator=(const EventTypeReader&) = delete;

    // Opens the file for reading; returns 0 or the errno of the failure
    // (EISDIR for a directory, EINVAL for a FIFO, a device or the like).
    int open(const QString& path);
    // The next record into `record`; false at the end of the file. Throws
    // std::runtime_error when reading fails (the records of the block that
    // failed are not delivered).
    bool next(TEventTypeRecord& record);
    // The same for the record's 72 bytes, which stay valid until the next
    // call; null at the end of the file.
    const unsigned char* nextBytes();
    // Closes the file; throws std::runtime_error when closing fails.
    void close();

private:
    int fd_ = -1;
    off_t left_ = 0; // bytes of the file not read yet
    QString path_;
    std::vector<unsigned char> block_; // records read, not yet delivered
    std::size_t next_ = 0;             // offset of the next record in block_
};
