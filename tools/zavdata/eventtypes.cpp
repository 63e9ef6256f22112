// Event-type file "Zav.eve" (the record layout is in event_type_record.h).
// Built from its text source (one "code | Dutch | English" line per record)
// and dumped back to that form.
#include "Command.h"
#include "SourceFiles.h"

#include "ansi.h"
#include "event_type_record.h"

#include <QString>

#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using zavdata::readFile;
using zavdata::trim;
using zavdata::writeFile;

// A name of the source (UTF-8) for the record; a name that does not fit the
// record's 8-bit string is an error of the source, not cut silently.
QString recordName(const std::string& utf8, int lineNo) {
    const QString name = QString::fromStdString(utf8);
    const std::size_t size = zav::toAnsiString(name).size();
    if (size == 0 || size > kEventTypeNameCapacity)
        throw std::runtime_error("line " + std::to_string(lineNo) +
                                 ": a name needs 1 to 24 characters");
    return name;
}

int build(const std::vector<std::string>& args) {
    if (args.size() != 2)
        throw std::runtime_error("usage: eventtypes-build <text source> <binary out>");
    std::string bytes;
    zavdata::forEachSourceLine(readFile(args[0]), [&](const std::string& line, int lineNo) {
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
        TEventTypeRecord type;
        type.DutchName = recordName(trim(line.substr(bar1 + 1, bar2 - bar1 - 1)), lineNo);
        type.EnglishName = recordName(trim(line.substr(bar2 + 1)), lineNo);
        type.TypeCode = code;
        const EventTypeRecordBytes record = EncodeEventTypeRecord(type);
        bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
    });
    writeFile(args[1], bytes);
    return 0;
}

int dump(const std::vector<std::string>& args) {
    if (args.size() != 1)
        throw std::runtime_error("usage: eventtypes-dump <binary file>");
    const std::string bytes = readFile(args[0]);
    if (bytes.size() % kEventTypeRecordSize != 0)
        throw std::runtime_error("the file's size is not a multiple of 72 bytes");
    for (std::size_t at = 0; at < bytes.size(); at += kEventTypeRecordSize) {
        const TEventTypeRecord r =
            DecodeEventTypeRecord(reinterpret_cast<const unsigned char*>(bytes.data() + at));
        // "%d" writes a whole number, which no locale changes, and the tool
        // never sets a locale.
        std::printf("%d | %s | %s\n", // locale-independent
                    r.TypeCode, r.DutchName.toStdString().c_str(),
                    r.EnglishName.toStdString().c_str());
    }
    return 0;
}

const zavdata::CommandRegistration kBuild("eventtypes-build",
                                          "eventtypes-build <text source> <binary out>", build);
const zavdata::CommandRegistration kDump("eventtypes-dump", "eventtypes-dump <binary file>", dump);

} // namespace
