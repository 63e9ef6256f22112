// Event-type file "Zav.eve": 72-byte records of a Dutch name (bytes 0-24), an
// English name (25-49), both length-prefixed strings of at most 24
// Windows-1252 characters, and a little-endian 32-bit type code at byte 52;
// the other bytes are zero. Built from its text source (one
// "code | Dutch | English" line per record) and dumped back to that form.
#include "Command.h"
#include "SourceFiles.h"

#include "ansi.h"
#include "bytes.h"

#include <QString>

#include <array>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using zavdata::readFile;
using zavdata::trim;
using zavdata::writeFile;

constexpr std::size_t kRecordSize = 72;
constexpr std::size_t kNameCapacity = 24;
constexpr std::size_t kDutchAt = 0;
constexpr std::size_t kEnglishAt = 25;
constexpr std::size_t kCodeAt = 52;

// A name of the source (UTF-8) as the record's 8-bit string; longer names
// are an error of the source, not cut silently.
std::string recordName(const std::string& utf8, int lineNo) {
    const std::string ansi = zav::toAnsiString(QString::fromStdString(utf8));
    if (ansi.empty() || ansi.size() > kNameCapacity)
        throw std::runtime_error("line " + std::to_string(lineNo) +
                                 ": a name needs 1 to 24 characters");
    return ansi;
}

int build(const std::vector<std::string>& args) {
    if (args.size() != 2)
        throw std::runtime_error("usage: eventtypes-build <text source> <binary out>");
    std::istringstream in(readFile(args[0]));
    std::string bytes;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        line = trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        const auto bar1 = line.find('|');
        const auto bar2 = bar1 == std::string::npos ? bar1 : line.find('|', bar1 + 1);
        if (bar2 == std::string::npos)
            throw std::runtime_error("line " + std::to_string(lineNo) +
                                     ": expected <code> | <Dutch> | <English>");
        const std::string codeText = trim(line.substr(0, bar1));
        int code = 0;
        const auto [end, ec] =
            std::from_chars(codeText.data(), codeText.data() + codeText.size(), code);
        if (ec != std::errc() || end != codeText.data() + codeText.size())
            throw std::runtime_error("line " + std::to_string(lineNo) + ": bad code");
        std::array<unsigned char, kRecordSize> record{};
        zav::bytes::putShortString(
            record.data() + kDutchAt, kNameCapacity,
            recordName(trim(line.substr(bar1 + 1, bar2 - bar1 - 1)), lineNo));
        zav::bytes::putShortString(record.data() + kEnglishAt, kNameCapacity,
                                   recordName(trim(line.substr(bar2 + 1)), lineNo));
        zav::bytes::putInt32(record.data() + kCodeAt, code);
        bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
    }
    std::ofstream out(args[1], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + args[1]);
    return 0;
}

int dump(const std::vector<std::string>& args) {
    if (args.size() != 1)
        throw std::runtime_error("usage: eventtypes-dump <binary file>");
    const std::string bytes = readFile(args[0]);
    if (bytes.size() % kRecordSize != 0)
        throw std::runtime_error("the file's size is not a multiple of 72 bytes");
    for (std::size_t at = 0; at < bytes.size(); at += kRecordSize) {
        const auto* r = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        const std::string dutch =
            zav::fromAnsi(zav::bytes::getShortString(r + kDutchAt, kNameCapacity)).toStdString();
        const std::string english =
            zav::fromAnsi(zav::bytes::getShortString(r + kEnglishAt, kNameCapacity)).toStdString();
        std::printf("%d | %s | %s\n", zav::bytes::getInt32(r + kCodeAt), dutch.c_str(),
                    english.c_str());
    }
    return 0;
}

const zavdata::CommandRegistration kBuild("eventtypes-build",
                                          "eventtypes-build <text source> <binary out>", build);
const zavdata::CommandRegistration kDump("eventtypes-dump", "eventtypes-dump <binary file>", dump);

} // namespace
