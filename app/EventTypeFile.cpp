/*
 * Reads the event-type file one 72-byte record at a time through a POSIX descriptor. It stops
 * quietly when too few bytes remain for a whole record. A failed read or close throws, naming the
 * path.
 */
#include "EventTypeFile.h"

#include "file_access.h"
#include "posix_io.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace {

[[noreturn]] void raise(int code, const QString& path) {
    throw std::runtime_error("I/O error " + std::to_string(code) + " (" + std::strerror(code) +
                             "): " + path.toStdString());
}

} // namespace

EventTypeReader::~EventTypeReader() {
    if (fd_ >= 0)
        (void)::close(fd_);
}

int EventTypeReader::open(const QString& path) {
    path_ = path;
    fd_ = zav::OpenRegularFile(path, O_RDONLY, 0, &left_);
    return fd_ < 0 ? errno : 0;
}

bool EventTypeReader::next(TEventTypeRecord& record) {
    unsigned char buffer[kEventTypeRecordSize];
    if (left_ < static_cast<off_t>(sizeof buffer))
        return false; // the end, or a tail shorter than a record
    const ssize_t got = zav::ReadFully(fd_, buffer, sizeof buffer);
    if (got < 0)
        raise(errno, path_);
    left_ -= got;
    if (static_cast<std::size_t>(got) < sizeof buffer)
        return false; // the file was cut short since it was opened
    record = DecodeEventTypeRecord(buffer);
    return true;
}

void EventTypeReader::close() {
    // The descriptor is cleared before closing, so a throw from a failed close leaves nothing for
    // the destructor to close a second time.
    const int fd = fd_;
    fd_ = -1;
    if (fd >= 0 && ::close(fd) != 0)
        raise(errno, path_);
}
