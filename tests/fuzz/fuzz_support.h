// What every fuzz target shares: the two entry points libFuzzer calls, a
// check that ends the run with a message when a rule is broken (libFuzzer
// keeps the input as a finding), a reader of typed values from the front of
// an input, and a private scratch directory for the readers that take a
// file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace zavfuzz {

// Prints where and what rule was broken, with `detail`, and aborts.
[[noreturn]] void fail(const char* file, int line, const char* rule, const std::string& detail);

#define FUZZ_CHECK(rule, detail)                                                                   \
    do {                                                                                           \
        if (!(rule))                                                                               \
            ::zavfuzz::fail(__FILE__, __LINE__, #rule, (detail));                                  \
    } while (0)

// A directory of this process's own, made at the first call and removed
// with everything in it when the process ends normally.
const std::string& scratchDir();

// Replaces the file's contents with the bytes; a failure aborts the run
// (the machine, not the code under test, is at fault then).
void writeFile(const std::string& path, std::string_view bytes);

// Takes typed values from the front of an input; past its end every value
// is 0 and every byte string empty.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t byte() { return size_ > 0 ? (--size_, *data_++) : 0; }
    template <class T> T value() {
        T v{};
        const std::size_t n = size_ < sizeof v ? size_ : sizeof v;
        if (n > 0)
            std::memcpy(&v, data_, n);
        data_ += n;
        size_ -= n;
        return v;
    }
    std::string_view bytes(std::size_t n) {
        if (n > size_)
            n = size_;
        const std::string_view out(reinterpret_cast<const char*>(data_), n);
        data_ += n;
        size_ -= n;
        return out;
    }
    std::string_view rest() { return bytes(size_); }
    std::size_t left() const { return size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

// The bytes as text for a message: printable ASCII as it is, anything else
// as \xNN; at most `limit` bytes.
std::string printable(std::string_view bytes, std::size_t limit = 200);

} // namespace zavfuzz
