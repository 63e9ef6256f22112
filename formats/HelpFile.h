// The help file "Zav.hlp" (UTF-8 text, topics keyed by context number and
// by topic name), read into its topics.
//
// The help file format: lines starting with ';' are comments. A line
//   [<number> <name>]
// starts a topic (number "-" for a topic reached by name only). In a topic,
//   [nl] <title>      and      [en] <title>
// start its Dutch and its English text; the lines up to the next such line
// are that text, an empty line separating paragraphs. A topic given in one
// language only shows that text in both. (A title after the topic's own
// line, "[<number> <name>] <title>", and the lines before any language
// line are the text of both languages.)
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

struct THelpText {
    QString title;
    QString text; // paragraphs separated by an empty line
};

struct THelpTopic {
    std::optional<std::int32_t> number;
    QString name;
    THelpText dutch;
    THelpText english;
    // The text in Dutch or in English.
    const THelpText& in(bool inDutch) const { return inDutch ? dutch : english; }
};

class THelpFile {
public:
    // Reads the topics from the text of a help file.
    static THelpFile parse(const QString& content);

    const THelpTopic* byNumber(std::int32_t number) const;
    // Topic names compare without regard to letter case.
    const THelpTopic* byName(const QString& name) const;
    const std::vector<THelpTopic>& topics() const { return topics_; }

private:
    std::vector<THelpTopic> topics_;
};

// A help request that cannot be served: no help file name set, the file
// missing or unreadable, or the topic not in the file. what() is the text
// shown to the user.
class EHelpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
