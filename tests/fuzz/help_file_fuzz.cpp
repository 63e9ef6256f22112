// The help file "Zav.hlp" (UTF-8 text): topics that start at a line
// "[<number> <name>]", their Dutch and English texts at "[nl] <title>" and
// "[en] <title>", comment lines starting with ';'. Every topic has a name
// without blanks and no number 0; each of its texts neither starts with an
// empty line nor ends with a line end or a blank, and its title is one line;
// a topic given in one language only has that text in both; a lookup by
// number or by name finds the first topic that has it. The input is the file.
#include "fuzz_support.h"

#include "HelpFile.h"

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
        for (const THelpText* text : {&t.dutch, &t.english}) {
            FUZZ_CHECK(!text->text.endsWith(QLatin1Char('\n')) &&
                           !text->text.endsWith(QLatin1Char(' ')),
                       at + ": text ends with a line end or a blank");
            FUZZ_CHECK(text->text.isEmpty() ||
                           !text->text.section(QLatin1Char('\n'), 0, 0).trimmed().isEmpty(),
                       at + ": text starts with an empty line");
            FUZZ_CHECK(!text->title.contains(QLatin1Char('\n')), at + ": title of two lines");
        }
        const auto empty = [](const THelpText& text) {
            return text.title.isEmpty() && text.text.isEmpty();
        };
        FUZZ_CHECK(empty(t.dutch) == empty(t.english), at + ": a language without text");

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
