// The help file's reader: topics by number and by name, comments, the texts
// of a topic in Dutch and in English.
#include "qstring_print.h"

#include "HelpFile.h"

#include <gtest/gtest.h>

// One text mixes CR LF and LF line ends. Lines starting with ';' are dropped both before the first
// topic and inside one. A header "[number name] title" opens a topic, and "-" in place of the
// number gives a topic without one.
TEST(HelpFile, TopicsByNumberAndByName) {
    const THelpFile file = THelpFile::parse(QStringLiteral("; a comment before the first topic\r\n"
                                                           "[- Contents] The contents\r\n"
                                                           "First paragraph\r\n"
                                                           "goes on.\r\n"
                                                           "\r\n"
                                                           "Second paragraph.\r\n"
                                                           "\r\n"
                                                           "[2105 ComboTS1212] Risky activities\n"
                                                           "; a comment inside a topic\n"
                                                           "\n"
                                                           "Text with [brackets] inside.\n"));
    // The ';' comment before the first header does not open a topic, so two headers give exactly
    // two topics.
    ASSERT_EQ(file.topics().size(), 2u);

    // Lowercase "contents" finds the topic declared as "Contents", so byName matches names without
    // regard to case.
    const THelpTopic* contents = file.byName(QStringLiteral("contents"));
    ASSERT_NE(contents, nullptr);
    EXPECT_FALSE(contents->number.has_value());
    EXPECT_EQ(contents->english.title, QStringLiteral("The contents"));
    // Text lines are joined with "\n", a blank line stays as a paragraph break, and the blank line
    // that ends the topic is left off.
    EXPECT_EQ(contents->english.text,
              QStringLiteral("First paragraph\ngoes on.\n\nSecond paragraph."));
    // Without language lines the text is the same in both languages.
    EXPECT_EQ(contents->dutch.title, contents->english.title);
    EXPECT_EQ(contents->dutch.text, contents->english.text);

    const THelpTopic* risky = file.byNumber(2105);
    ASSERT_NE(risky, nullptr);
    EXPECT_EQ(risky, file.byName(QStringLiteral("ComboTS1212")));
    EXPECT_EQ(risky->english.title, QStringLiteral("Risky activities"));
    // A bracketed word inside a text line does not open a topic. The blank line right after the
    // comment is dropped from the start of the text.
    EXPECT_EQ(risky->english.text, QStringLiteral("Text with [brackets] inside."));

    // An unused number, 0 included, and an unknown name give nullptr; the unnumbered topic is not
    // found by number 0.
    EXPECT_EQ(file.byNumber(0), nullptr);
    EXPECT_EQ(file.byNumber(2100), nullptr);
    EXPECT_EQ(file.byName(QStringLiteral("Scribble10")), nullptr);
}

// After a header, a line "[nl] title" or "[en] title" starts that language's title and text. The
// text runs until the next language line or the next header.
TEST(HelpFile, ATopicInDutchAndInEnglish) {
    const THelpFile file = THelpFile::parse(QStringLiteral("[2105 ComboTS1212]\n"
                                                           "[nl] Risico verhogende activiteiten\n"
                                                           "Eerste alinea.\n"
                                                           "\n"
                                                           "Tweede alinea.\n"
                                                           "\n"
                                                           "[en] Risky activities\n"
                                                           "One paragraph.\n"
                                                           "[- EnglishOnly]\n"
                                                           "[en] Only English\n"
                                                           "Text.\n"
                                                           "[- DutchOnly]\n"
                                                           "[nl] Alleen Nederlands\n"
                                                           "Tekst.\n"));
    // Language lines do not open topics, so three headers give three topics.
    ASSERT_EQ(file.topics().size(), 3u);
    const THelpTopic* risky = file.byNumber(2105);
    ASSERT_NE(risky, nullptr);
    // in(true) gives the Dutch texts and in(false) the English ones.
    EXPECT_EQ(risky->in(true).title, QStringLiteral("Risico verhogende activiteiten"));
    EXPECT_EQ(risky->in(true).text, QStringLiteral("Eerste alinea.\n\nTweede alinea."));
    EXPECT_EQ(risky->in(false).title, QStringLiteral("Risky activities"));
    EXPECT_EQ(risky->in(false).text, QStringLiteral("One paragraph."));
    // A topic in one language shows that text in both.
    const THelpTopic* english = file.byName(QStringLiteral("EnglishOnly"));
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english->in(true).title, QStringLiteral("Only English"));
    EXPECT_EQ(english->in(true).text, QStringLiteral("Text."));
    const THelpTopic* dutch = file.byName(QStringLiteral("DutchOnly"));
    ASSERT_NE(dutch, nullptr);
    EXPECT_EQ(dutch->in(false).title, QStringLiteral("Alleen Nederlands"));
}
