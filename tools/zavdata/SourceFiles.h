// File and text helpers that every command of the data tool shares.
#pragma once

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>

namespace zavdata {

// The text without leading and trailing blanks, tabs and CRs.
inline std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Calls `f(line, lineNo)` for every line of a text source that holds
// something: lines are trimmed, and empty lines and lines starting with "#"
// (comments) are passed over. Line numbers count from 1.
template <typename F> void forEachSourceLine(const std::string& text, F f) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string line = trim(raw);
        if (!line.empty() && line[0] != '#')
            f(line, lineNo);
    }
}

// The whole file as bytes; throws when it cannot be opened.
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the file with the bytes; throws when any step fails.
inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

} // namespace zavdata
