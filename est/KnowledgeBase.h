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
#include <span>

namespace zav::knowledge {

// Where the bytes of a knowledge base come from.
class RecordSource {
public:
    virtual ~RecordSource() = default;
    // Reads at most size bytes into buffer: the number read, 0 at the end,
    // -1 with errno set on a read error.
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

    // The open file and its size when it was opened, for FilePartSource.
    int fd() const { return fd_; }
    off_t size() const { return size_; }

private:
    int fd_ = -1;
    int openError_ = 0;
    off_t size_ = 0;
    off_t left_ = 0; // bytes of the file not read yet
};

// A part of an open file: `bytes` bytes from `offset`. Parts of one file
// read at their own offsets, so several can be read at the same time, each
// by a thread of its own.
class FilePartSource final : public RecordSource {
public:
    FilePartSource(int fd, off_t offset, off_t bytes) : fd_(fd), at_(offset), left_(bytes) {}
    std::ptrdiff_t read(unsigned char* buffer, std::size_t size) override;

private:
    int fd_;
    off_t at_;
    off_t left_;
};

// Records fetched per read: about 450 KB, a block that stays in the
// processor's second-level cache between the read and the decoding, and
// large enough that the cost of each read call does not count.
inline constexpr std::size_t kBlockRecords = 1024;

// Reads a source block by block and hands out the whole records of each
// block, in file order; the bytes of a record that a read leaves incomplete
// are kept for the next one. Bytes after the last whole record are never
// handed out. A read error ends the records after the last whole record read
// before it, and readError() tells it. Memory use is one block, whatever the
// file's size.
class RecordBlocks {
public:
    explicit RecordBlocks(RecordSource& source);
    RecordBlocks(const RecordBlocks&) = delete;
    RecordBlocks& operator=(const RecordBlocks&) = delete;

    // The next whole records, kRecordSize bytes each, valid until the next
    // call; empty at the end.
    std::span<const unsigned char> next();

    // The errno of the read that failed (EIO when it left none), 0 while
    // no read has failed.
    int readError() const { return readError_; }

private:
    static constexpr std::size_t kCapacity = kBlockRecords * kRecordSize;
    RecordSource& source_;
    std::unique_ptr<unsigned char[]> buffer_;
    std::size_t filled_ = 0; // bytes in the buffer
    std::size_t handed_ = 0; // bytes handed out by the last call
    bool ended_ = false;
    int readError_ = 0;
};

// Calls visit(record) with a pointer to each whole record, in file order,
// and returns the number of records visited (see RecordBlocks).
template <class Visit> std::int64_t ForEachRecord(RecordSource& source, Visit&& visit) {
    RecordBlocks blocks(source);
    std::int64_t count = 0;
    for (std::span<const unsigned char> block = blocks.next(); !block.empty();
         block = blocks.next()) {
        for (std::size_t at = 0; at < block.size(); at += kRecordSize)
            visit(block.data() + at);
        count += static_cast<std::int64_t>(block.size() / kRecordSize);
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
