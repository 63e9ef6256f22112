/*
 * Parses help text into topics. A line "[number name] title" starts a topic, and "[nl] title" or
 * "[en] title" starts that language's text within it. Lines starting with ';' are skipped, and
 * every other line is added to the texts that are current. After parsing, trailing newlines and
 * spaces are cut, and a language left empty takes the other one. The lookups return pointers into
 * topics_.
 */
#include "HelpFile.h"

#include <QStringList>

THelpFile THelpFile::parse(const QString& content) {
    THelpFile file;
    THelpTopic* topic = nullptr;
    // The texts the lines go to: the language's, or both before any
    // language line.
    std::vector<THelpText*> current;
    const QStringList lines = content.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1Char(';')))
            continue;
        const qsizetype close = line.indexOf(QLatin1Char(']'));
        // A bracket line that fits neither form below is kept as ordinary text.
        if (line.startsWith(QLatin1Char('[')) && close > 0) {
            const QStringList key =
                line.mid(1, close - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const QString title = line.mid(close + 1).trimmed();
            // For "[12 intro] Start", the number is 12, the name "intro" and the title "Start" in
            // both languages; a number that does not parse or is 0 is not stored.
            if (key.size() == 2) {
                THelpTopic t;
                bool ok = false;
                const int number = key[0].toInt(&ok);
                if (ok && number != 0)
                    t.number = number;
                t.name = key[1];
                t.dutch.title = title;
                t.english.title = title;
                file.topics_.push_back(t);
                topic = &file.topics_.back();
                current = {&topic->dutch, &topic->english};
                continue;
            }
            // Before any topic, current is empty, so such lines go nowhere.
            if (topic != nullptr && key.size() == 1 &&
                (key[0] == QLatin1String("nl") || key[0] == QLatin1String("en"))) {
                THelpText& text = key[0] == QLatin1String("nl") ? topic->dutch : topic->english;
                // Replaces the title and drops any text that went to this language before its
                // language line.
                text = THelpText{title, QString()};
                current = {&text};
                continue;
            }
        }
        // Blank lines before a text's first non-blank line are not added.
        for (THelpText* text : current)
            if (!text->text.isEmpty() || !line.trimmed().isEmpty())
                text->text += line + QLatin1Char('\n');
    }
    for (THelpTopic& t : file.topics_) {
        for (THelpText* text : {&t.dutch, &t.english})
            while (text->text.endsWith(QLatin1Char('\n')) || text->text.endsWith(QLatin1Char(' ')))
                text->text.chop(1);
        // A topic given in one language only shows that text in both.
        const auto empty = [](const THelpText& text) {
            return text.title.isEmpty() && text.text.isEmpty();
        };
        if (empty(t.dutch))
            t.dutch = t.english;
        else if (empty(t.english))
            t.english = t.dutch;
    }
    return file;
}

// A linear search that returns the first match, or null.
const THelpTopic* THelpFile::byNumber(std::int32_t number) const {
    for (const THelpTopic& topic : topics_)
        if (topic.number == number)
            return &topic;
    return nullptr;
}

// The name is compared without regard to case.
const THelpTopic* THelpFile::byName(const QString& name) const {
    for (const THelpTopic& topic : topics_)
        if (topic.name.compare(name, Qt::CaseInsensitive) == 0)
            return &topic;
    return nullptr;
}
