#include "KnowledgeBase.h"

#include "file_access.h"
#include "posix_io.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace zav::knowledge {

FileSource::FileSource(const QString& path) {
    // A regular file only: a FIFO would never deliver its end and a device
    // such as /dev/zero would never end.
    off_t size = 0;
    fd_ = zav::OpenRegularFile(path, O_RDONLY, 0, &size);
    if (fd_ < 0) {
        openError_ = errno;
        return;
    }
    size_ = size;
    left_ = size;
    (void)::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
}

FileSource::~FileSource() {
    if (fd_ >= 0)
        ::close(fd_);
}

std::ptrdiff_t FileSource::read(unsigned char* buffer, std::size_t size) {
    if (fd_ < 0) {
        errno = EBADF;
        return -1;
    }
    // No further than the file reached when it was opened.
    const std::size_t wanted = std::min<std::size_t>(size, static_cast<std::size_t>(left_));
    if (wanted == 0)
        return 0;
    const ssize_t n = zav::ReadSome(fd_, buffer, wanted);
    if (n < 0)
        return -1;
    left_ -= n;
    return n;
}

std::ptrdiff_t FilePartSource::read(unsigned char* buffer, std::size_t size) {
    const std::size_t wanted = std::min<std::size_t>(size, static_cast<std::size_t>(left_));
    if (wanted == 0)
        return 0;
    const ssize_t n = zav::ReadSomeAt(fd_, buffer, wanted, at_);
    if (n < 0)
        return -1;
    at_ += n;
    left_ -= n;
    return n;
}

RecordBlocks::RecordBlocks(RecordSource& source)
    : source_(source), buffer_(std::make_unique_for_overwrite<unsigned char[]>(kCapacity)) {}

std::span<const unsigned char> RecordBlocks::next() {
    // What the last call handed out is done with; an incomplete record
    // moves to the front.
    if (handed_ > 0) {
        const std::size_t rest = filled_ - handed_;
        if (rest > 0)
            std::memmove(buffer_.get(), buffer_.get() + handed_, rest);
        filled_ = rest;
        handed_ = 0;
    }
    while (!ended_) {
        errno = 0;
        const std::ptrdiff_t got = source_.read(buffer_.get() + filled_, kCapacity - filled_);
        if (got <= 0) {
            if (got < 0)
                readError_ = errno != 0 ? errno : EIO;
            ended_ = true;
            break;
        }
        filled_ += static_cast<std::size_t>(got);
        handed_ = filled_ / kRecordSize * kRecordSize;
        if (handed_ > 0)
            return {buffer_.get(), handed_};
    }
    return {};
}

} // namespace zav::knowledge
