// The help file "Zav.hlp" (UTF-8 text): topics that start at a line
// "[<number> <name>] <title>", comment lines starting with ';'. Every topic
// has a name without blanks and no number 0; its text neither starts with an
// empty line nor ends with a line end or a blank; a lookup by number or by
// name finds the first topic that has it. The input is the file.
#include "fuzz_support.h"

#include "Help.h"

#include <QString>

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString content =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const THelpFile file = THelpFile::parse(content);
    const std::vector<THelpTopic>& topics = file.topics();
    FUZZ_CHECK(static_cast<qsizetype>(topics.size()) <= content.count(QLatin1Char('[')),
               "more topics than opening brackets");
    for (std::size_t i = 0; i < topics.size(); ++i) {
        const THelpTopic& t = topics[i];
        const std::string at = "topic " + std::to_string(i) + " \"" + t.name.toStdString() + "\"";
        FUZZ_CHECK(!t.name.isEmpty() && !t.name.contains(QLatin1Char(' ')), at);
        FUZZ_CHECK(!t.name.contains(QLatin1Char(']')) && !t.name.contains(QLatin1Char('\n')), at);
        FUZZ_CHECK(!t.number.has_value() || *t.number != 0, at);
        FUZZ_CHECK(!t.text.endsWith(QLatin1Char('\n')) && !t.text.endsWith(QLatin1Char(' ')), at);
        FUZZ_CHECK(t.text.isEmpty() || !t.text.section(QLatin1Char('\n'), 0, 0).trimmed().isEmpty(),
                   at + ": starts with an empty line");
        FUZZ_CHECK(!t.title.contains(QLatin1Char('\n')), at);

        const THelpTopic* byName = file.byName(t.name);
        FUZZ_CHECK(byName != nullptr && byName <= &t &&
                       byName->name.compare(t.name, Qt::CaseInsensitive) == 0,
                   at + ": not found by its name");
        if (t.number) {
            const THelpTopic* byNumber = file.byNumber(*t.number);
            FUZZ_CHECK(byNumber != nullptr && byNumber <= &t && byNumber->number == t.number,
                       at + ": not found by its number");
        }
    }
    return 0;
}
