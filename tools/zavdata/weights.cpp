// Weights file "Zav.wgh": built from its text source (one named weight per
// line) and dumped back to that form.
#include "Command.h"
#include "SourceFiles.h"

#include "../../comp/WeightRecord.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using zavdata::readFile;
using zavdata::trim;
using zavdata::writeFile;

// The name of double i of the record in the text form, e.g. "wExpAtt[2][3]".
std::string weightName(int i) {
    // Each index is written as "[n]", and the numbers come straight from WeightPlace.
    auto idx = [](int n) { return "[" + std::to_string(n) + "]"; };
    const TWeightPlace p = WeightPlace(i);
    std::string name = kWeightGroups[static_cast<std::size_t>(p.Group)].Name + idx(p.Row);
    // A column of 0 gives a name with only the row index.
    if (p.Column != 0)
        name += idx(p.Column);
    return name;
}

// Parses the text form: every one of the 30 names exactly once, each with a
// finite value.
TWeightRecord parseWeights(const std::string& text) {
    // Built from weightName, so the parser accepts exactly the names that formatWeights writes.
    std::map<std::string, int> index;
    for (int i = 0; i < TWeightRecord::DoubleCount; ++i)
        index[weightName(i)] = i;
    // Marks the doubles already given, which catches repeated names during parsing and missing
    // names afterwards.
    std::vector<bool> seen(TWeightRecord::DoubleCount, false);
    TWeightRecord w;
    zavdata::forEachSourceLine(text, [&](const std::string& t, int lineNo) {
        const auto where = " (line " + std::to_string(lineNo) + ")";
        const auto eq = t.find('=');
        if (eq == std::string::npos)
            throw std::runtime_error("expected <name> = <value>" + where);
        const std::string name = trim(t.substr(0, eq));
        const std::string value = trim(t.substr(eq + 1));
        const auto it = index.find(name);
        if (it == index.end())
            throw std::runtime_error("unknown weight " + name + where);
        if (seen[static_cast<std::size_t>(it->second)])
            throw std::runtime_error("weight " + name + " given twice" + where);
        double v = 0;
        // from_chars takes forms such as "1e-3" but rejects a leading '+'. It does accept "inf"
        // and "nan", which isfinite then rejects.
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
        if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(v))
            throw std::runtime_error("not a finite number: " + value + where);
        w.value(it->second) = v;
        seen[static_cast<std::size_t>(it->second)] = true;
    });
    // Checked only after every line is read, so the first missing name in record order is
    // reported.
    for (int i = 0; i < TWeightRecord::DoubleCount; ++i)
        if (!seen[static_cast<std::size_t>(i)])
            throw std::runtime_error("weight " + weightName(i) + " is missing");
    return w;
}

// The text form of a record; values in the shortest form that reads back to
// the same double.
std::string formatWeights(const TWeightRecord& w, const std::string& source) {
    std::string out = "# Weights dumped from " + source +
                      "\n# One weight per line in record order; indices count from 1.\n";
    for (int i = 0; i < TWeightRecord::DoubleCount; ++i) {
        char buf[64];
        // Without a precision, to_chars writes the shortest text that reads back to the same
        // double, so build followed by dump keeps every value exact.
        const auto r = std::to_chars(buf, buf + sizeof buf, w.value(i));
        out += weightName(i) + " = " + std::string(buf, r.ptr) + "\n";
    }
    return out;
}

int buildWeights(const std::vector<std::string>& args) {
    if (args.size() != 2)
        throw std::runtime_error("expected <text source> <binary out>");
    const TWeightRecord w = parseWeights(readFile(args[0]));
    const zav::WeightBytes bytes = zav::encodeWeights(w);
    writeFile(args[1], std::string(bytes.begin(), bytes.end()));
    return 0;
}

int dumpWeights(const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2)
        throw std::runtime_error("expected <weights file> [<text out>]");
    const std::string bytes = readFile(args[0]);
    // A shorter file is an error; a longer one is decoded from its first record's bytes only.
    if (bytes.size() < TWeightRecord::ByteSize)
        throw std::runtime_error(args[0] + " holds " + std::to_string(bytes.size()) +
                                 " bytes; a weights file has at least 240");
    zav::WeightBytes record{};
    std::copy_n(bytes.begin(), record.size(), record.begin());
    std::string text = formatWeights(zav::decodeWeights(record), args[0]);
    // The note is a "#" line, which forEachSourceLine skips, so the dump still builds back to the
    // same record.
    if (bytes.size() > TWeightRecord::ByteSize)
        text += "# (" + std::to_string(bytes.size() - TWeightRecord::ByteSize) +
                " bytes after the record are never read)\n";
    // With a second argument the text replaces that file; otherwise it goes to stdout, which main
    // checks after the command returns.
    if (args.size() == 2)
        writeFile(args[1], text);
    else
        std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

// Both commands register during static initialisation, and main finds them by their first
// argument.
const zavdata::CommandRegistration
    buildCommand("weights-build", "weights-build <text source> <binary out>", buildWeights);
const zavdata::CommandRegistration
    dumpCommand("weights-dump", "weights-dump <weights file> [<text out>]", dumpWeights);

} // namespace
