// Reading the knowledge base "Zav.knw": whole 440-byte records in file
// order, fetched in large blocks.
#pragma once

#include "KnowledgeRecord.h"

#include <QString>

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace zav::knowledge {

// Where the bytes of a knowledge base come from.
class RecordSource {
public:
    virtual ~RecordSource() = default;
    // Reads at most size bytes into buffer: the number read, 0 at the end,
    // -1 on a read error.
    virtual std::ptrdiff_t read(unsigned char* buffer, std::size_t size) = 0;
};

// A knowledge-base file opened for reading: a regular file only, read no
// further than it reached when it was opened.
class FileSource final : public RecordSource {
public:
    explicit FileSource(const QString& path);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    // The errno of a failed opening (EISDIR for a directory, EINVAL for a
    // FIFO, a device or the like), 0 when open.
    int openError() const { return openError_; }
    std::ptrdiff_t read(unsigned char* buffer, std::size_t size) override;

private:
    int fd_ = -1;
    int openError_ = 0;
    off_t left_ = 0; // bytes of the file not read yet
};

// Records fetched per read: about 450 KB, a block that stays in the
// processor's second-level cache between the read and the decoding.
inline constexpr std::size_t kBlockRecords = 1024;

// Calls visit(record) with a pointer to each whole record, in file order,
// and returns the number of records visited. Bytes after the last whole
// record are not visited. A read error ends the walk after the last whole
// record read before it. Memory use is one block, whatever the file's size.
template <class Visit> std::int64_t ForEachRecord(RecordSource& source, Visit&& visit) {
    constexpr std::size_t capacity = kBlockRecords * kRecordSize;
    const auto buffer = std::make_unique_for_overwrite<unsigned char[]>(capacity);
    std::size_t filled = 0; // bytes of an incomplete record kept from the last read
    std::int64_t count = 0;
    for (;;) {
        const std::ptrdiff_t got = source.read(buffer.get() + filled, capacity - filled);
        if (got <= 0)
            break;
        filled += static_cast<std::size_t>(got);
        const std::size_t whole = filled / kRecordSize;
        const unsigned char* record = buffer.get();
        for (std::size_t i = 0; i < whole; ++i, record += kRecordSize)
            visit(record);
        count += static_cast<std::int64_t>(whole);
        const std::size_t rest = filled - whole * kRecordSize;
        if (rest > 0 && whole > 0)
            std::memmove(buffer.get(), record, rest);
        filled = rest;
    }
    return count;
}

// Number i of a record.
inline std::int32_t field(const unsigned char* record, int i) {
    return bytes::getInt32(record + 4 * i);
}
// Flag of outcome k = 1..6 of a record.
inline std::int32_t outcomeFlag(const unsigned char* record, int k) {
    return bytes::getInt32(record + kOutcomeOffset[static_cast<std::size_t>(k - 1)]);
}

} // namespace zav::knowledge
