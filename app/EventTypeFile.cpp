#include "EventTypeFile.h"

#include "posix_io.h"

#include <QFile>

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
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    return fd_ < 0 ? errno : 0;
}

bool EventTypeReader::next(TEventTypeRecord& record) {
    unsigned char buffer[kEventTypeRecordSize];
    const ssize_t got = zav::ReadFully(fd_, buffer, sizeof buffer);
    if (got < 0)
        raise(errno, path_);
    if (static_cast<std::size_t>(got) < sizeof buffer)
        return false; // the end, or a tail shorter than a record
    record = DecodeEventTypeRecord(buffer);
    return true;
}

void EventTypeReader::close() {
    const int fd = fd_;
    fd_ = -1;
    if (fd >= 0 && ::close(fd) != 0)
        raise(errno, path_);
}
