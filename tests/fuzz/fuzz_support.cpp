/*
 * Helpers shared by the fuzz targets: fail reports a broken rule and aborts so the input is kept,
 * scratchDir makes one temporary directory per process on first use, writeFile replaces a file or
 * aborts, and printable renders bytes for messages.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace zavfuzz {

void fail(const char* file, int line, const char* rule, const std::string& detail) {
    std::fprintf(stderr, "\n%s:%d: rule broken: %s\n  %s\n", file, line, rule, detail.c_str());
    std::fflush(stderr);
    std::abort();
}

namespace {

std::string makeScratchDir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/zavfuzz.XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    return pattern;
}

} // namespace

const std::string& scratchDir() {
    static const std::string dir = makeScratchDir();
    // Constructed after dir, so at normal exit it is destroyed first and removes the directory
    // while dir still holds the path; any removal error is ignored.
    static const struct Remover {
        ~Remover() {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        }
    } remover;
    return dir;
}

void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::abort();
    }
}

std::string printable(std::string_view bytes, std::size_t limit) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size() && i < limit; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[5];
            // Backslash is escaped too, so \x0A in a message always stands for one byte.
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    if (bytes.size() > limit)
        out += "...";
    return out;
}

} // namespace zavfuzz
