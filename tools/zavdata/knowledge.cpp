// The knowledge base "Zav.knw" and its date file "Zav.knd", built from one
// readable text source, and dumped back to that form.
//
// Text source: lines of "<name> = <value>"; "#" starts a comment line.
// Before the first record, "KnowledgeDate = <text>" gives the date of the
// last update. Each record starts with a line "[event]"; its fields are the
// number names of the record layout and the strings EventName, EstimatedBy,
// DateMade and DateLastChange. A field not listed keeps the answer of a new
// event (numbers 0-62), 0 (the observations) or 1 (ConstantOne).
#include "Command.h"
#include "SourceFiles.h"

#include "../../est/KnowledgeRecord.h"
#include "Zav1Crypt.h"
#include "ansi.h"

#include <QString>

#include <charconv>
#include <cstdio>
#include <iterator>
#include <locale>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using zavdata::readFile;
using zavdata::trim;
using zavdata::writeFile;

using zav::knowledge::TKnowledgeRecord;
namespace kb = zav::knowledge;

// The parsed text source, which parseSource fills and build writes out: the date goes to the date
// file and the records go to the knowledge base, both in the order the source gives them.
struct KnowledgeSource {
    std::string date; // UTF-8
    std::vector<TKnowledgeRecord> records;
};

// A linear search of kNumberNames, whose position is also the index into Numbers. An unknown name
// gives nullopt, which parseSource reports as an unknown field.
std::optional<int> numberIndex(const std::string& name) {
    for (int i = 0; i < kb::kNumberCount; ++i)
        if (kb::kNumberNames[static_cast<std::size_t>(i)] == name)
            return i;
    return std::nullopt;
}

// The string field of a record by name, with its capacity.
std::string* stringField(TKnowledgeRecord& r, const std::string& name, std::size_t& capacity) {
    // The capacity is set before each match, so the name fields report kNameCapacity and the date
    // fields kDateCapacity. On nullptr the caller does not read it.
    capacity = kb::kNameCapacity;
    if (name == "EventName")
        return &r.EventName;
    if (name == "EstimatedBy")
        return &r.EstimatedBy;
    capacity = kb::kDateCapacity;
    if (name == "DateMade")
        return &r.DateMade;
    if (name == "DateLastChange")
        return &r.DateLastChange;
    return nullptr;
}

// Each field line applies to the most recent [event] record. A field given twice keeps its last
// value, and a second KnowledgeDate replaces the first.
KnowledgeSource parseSource(const std::string& path) {
    KnowledgeSource src;
    bool haveDate = false;
    zavdata::forEachSourceLine(readFile(path), [&](const std::string& line, int lineNo) {
        // fail always throws, so no step after a call to it runs for that line.
        const auto fail = [&](const std::string& what) {
            throw std::runtime_error(path + ":" + std::to_string(lineNo) + ": " + what);
        };
        if (line == "[event]") {
            // The new record starts with the answers of a new event, so any field the source
            // leaves out keeps those values.
            src.records.push_back(TKnowledgeRecord::newEvent());
            return;
        }
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            fail("expected <name> = <value> or [event]");
        const std::string name = trim(line.substr(0, eq));
        const std::string value = trim(line.substr(eq + 1));
        // No record yet means the line stands before the first [event].
        if (src.records.empty()) {
            if (name != "KnowledgeDate")
                fail("only KnowledgeDate may stand before the first [event]");
            src.date = value;
            haveDate = true;
            return;
        }
        TKnowledgeRecord& r = src.records.back();
        std::size_t capacity = 0;
        if (std::string* s = stringField(r, name, capacity)) {
            // The capacity is checked on the 8-bit form, not on the UTF-8 text. An empty value is
            // accepted here and clears the field.
            const std::string ansi = zav::toAnsiString(QString::fromStdString(value));
            if (ansi.size() > capacity)
                fail(name + " holds at most " + std::to_string(capacity) + " characters");
            *s = ansi;
            return;
        }
        const auto index = numberIndex(name);
        if (!index)
            fail("unknown field " + name);
        std::int32_t v = 0;
        // The whole value must parse as an int32. Text such as "12abc", an empty value, a leading
        // '+' and numbers beyond the 32-bit range all fail.
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
        if (ec != std::errc() || end != value.data() + value.size())
            fail("not a 32-bit whole number: " + value);
        r.Numbers[static_cast<std::size_t>(*index)] = v;
    });
    // haveDate is set only before the first record, so a source without KnowledgeDate is rejected
    // even when it has no records.
    if (!haveDate)
        throw std::runtime_error(path + ": KnowledgeDate is missing");
    return src;
}

int build(const std::vector<std::string>& args) {
    if (args.size() != 3)
        throw std::runtime_error("usage: knowledge-build <text source> <Zav.knw> <Zav.knd>");
    const KnowledgeSource src = parseSource(args[0]);
    writeFile(args[1], kb::encodeRecords(src.records));
    // The line end is appended after encryption; dump reads only up to the first CR or LF, so it
    // drops it again.
    writeFile(args[2], Crypt_Write(src.date) + "\r\n");
    return 0;
}

int dump(const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2)
        throw std::runtime_error("usage: knowledge-dump <Zav.knw> [<Zav.knd>]");
    const std::string knw = readFile(args[0]);
    // Only whole records are decoded; any trailing bytes are reported in the header comment and
    // skipped.
    const std::size_t count = knw.size() / kb::kRecordSize;
    const std::size_t rest = knw.size() % kb::kRecordSize;
    std::ostringstream out;
    out.imbue(std::locale::classic()); // whole numbers without grouping, whatever the locale
    out << "# Dump of " << args[0] << ": " << count << " records of 440 bytes";
    if (rest > 0)
        out << "; the last " << rest << " bytes are no whole record and are ignored";
    out << ".\n# Fields not listed hold the answers of a new event, 0 (observations) or 1 "
           "(ConstantOne).\n";
    // Without the date file, the dump has no KnowledgeDate line, so parseSource would reject it on
    // a rebuild.
    if (args.size() == 2) {
        const std::string knd = readFile(args[1]);
        // With no line end, find_first_of gives npos and the whole file is decrypted.
        const std::string first = knd.substr(0, knd.find_first_of("\r\n"));
        out << "KnowledgeDate = " << Crypt_Read(first) << "\n";
    }
    // Numbers equal to a new event's answers are left out, and build restores them from newEvent.
    // Empty strings are left out as well.
    const TKnowledgeRecord base = TKnowledgeRecord::newEvent();
    for (std::size_t i = 0; i < count; ++i) {
        const TKnowledgeRecord r = kb::decodeRecord(
            reinterpret_cast<const unsigned char*>(knw.data()) + i * kb::kRecordSize);
        out << "\n[event]\n";
        const auto text = [&](const char* name, const std::string& ansi) {
            if (!ansi.empty())
                out << name << " = " << zav::fromAnsi(ansi).toStdString() << "\n";
        };
        text("EventName", r.EventName);
        text("EstimatedBy", r.EstimatedBy);
        text("DateMade", r.DateMade);
        text("DateLastChange", r.DateLastChange);
        for (std::size_t n = 0; n < r.Numbers.size(); ++n)
            if (r.Numbers[n] != base.Numbers[n])
                out << kb::kNumberNames[n] << " = " << r.Numbers[n] << "\n";
    }
    // The dump is built in memory and written at once; main then checks stdout for write errors.
    const std::string s = out.str();
    std::fwrite(s.data(), 1, s.size(), stdout);
    return 0;
}

// Registered during static initialisation, before main looks up the command by name.
const zavdata::CommandRegistration
    buildCommand("knowledge-build", "knowledge-build <text source> <Zav.knw out> <Zav.knd out>",
                 build);
const zavdata::CommandRegistration dumpCommand("knowledge-dump",
                                               "knowledge-dump <Zav.knw> [<Zav.knd>]", dump);

} // namespace
