/*
 * Reads fixed-size event-type records from a regular file in blocks of up to 512 records. open
 * must come first: it sets the descriptor and the byte count still to read. nextBytes refills the
 * block whenever it runs out of whole records, next decodes each record, and a read or close
 * failure throws with the errno and the path.
 */
#include "EventTypeFile.h"

#include "file_access.h"
#include "posix_io.h"

#include <algorithm>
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
    // left_ is filled through the last argument and limits every later read; a negative descriptor
    // means failure, with errno holding the code.
    fd_ = zav::OpenRegularFile(path, O_RDONLY, 0, &left_);
    return fd_ < 0 ? errno : 0;
}

bool EventTypeReader::next(TEventTypeRecord& record) {
    const unsigned char* bytes = nextBytes();
    if (bytes == nullptr)
        return false;
    record = DecodeEventTypeRecord(bytes);
    return true;
}

const unsigned char* EventTypeReader::nextBytes() {
    // The first call finds block_ empty and so reads the first block.
    if (next_ + kEventTypeRecordSize > block_.size()) {
        // The whole records of the next block; a tail shorter than a record
        // is never read.
        constexpr std::size_t kBlockRecords = 512;
        const auto whole = static_cast<std::size_t>(left_) / kEventTypeRecordSize;
        // With 100000 bytes left and 72-byte records, whole is 1388 and wanted is 512 × 72 =
        // 36864.
        const std::size_t wanted = std::min(whole, kBlockRecords) * kEventTypeRecordSize;
        block_.resize(wanted);
        next_ = 0;
        if (wanted == 0)
            return nullptr;
        const ssize_t got = zav::ReadFully(fd_, block_.data(), wanted);
        if (got < 0) {
            // Emptied so that no record of the failed block is delivered.
            block_.clear();
            raise(errno, path_);
        }
        left_ -= got;
        // A file cut short since it was opened ends at its last whole record.
        block_.resize(static_cast<std::size_t>(got) / kEventTypeRecordSize * kEventTypeRecordSize);
        if (block_.empty())
            return nullptr;
    }
    const unsigned char* record = block_.data() + next_;
    next_ += kEventTypeRecordSize;
    return record;
}

void EventTypeReader::close() {
    // Reset before closing, so that the destructor does not close again after a throwing close.
    const int fd = fd_;
    fd_ = -1;
    if (fd >= 0 && ::close(fd) != 0)
        raise(errno, path_);
}
