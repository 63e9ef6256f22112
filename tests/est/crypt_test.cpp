// The stored form of the knowledge base's date line.
#include "Zav1Crypt.h"

#include <gtest/gtest.h>

#include <string>

TEST(Crypt, RoundTrip) {
    const std::string texts[] = {"31-03-2024",    "",        "31 mei 2024",
                                 "1 März – 2024", "a b  c ", std::string(122, 'x')};
    // Every stored line starts with the label, fits in 255 bytes and holds no line break, so it
    // stays a single line of the date file and reads back unchanged.
    for (const std::string& text : texts) {
        const std::string stored = Crypt_Write(text);
        EXPECT_EQ(stored.rfind(kCryptLabel, 0), 0u) << text;
        EXPECT_LE(stored.size(), 255u);
        EXPECT_EQ(stored.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(Crypt_Read(stored), text);
    }
    // Not the text itself.
    EXPECT_EQ(Crypt_Write("31-03-2024").find("31-03-2024"), std::string::npos);
}

TEST(Crypt, LongTextIsCutToAStoredLineOf255) {
    // A 300-byte text keeps only its first 122 bytes, the most a 255-byte stored line holds.
    EXPECT_EQ(Crypt_Read(Crypt_Write(std::string(300, 'y'))), std::string(122, 'y'));
    // 121 x and a two-byte character that would end at byte 123: the
    // character is left out whole.
    const std::string text = std::string(121, 'x') + "é";
    EXPECT_EQ(Crypt_Read(Crypt_Write(text)), std::string(121, 'x'));
}

TEST(Crypt, ControlCharactersAreReplaced) {
    struct Case {
        std::string text, shown;
    };
    // Each control character, including the multibyte NEL and line separator, becomes a single
    // '?'. This keeps a stored date from breaking the report into extra lines.
    const Case cases[] = {
        {"31-03\r\n&##1", "31-03??&##1"},
        {"\n&##3", "?&##3"},
        {std::string("a\0b", 3), "a?b"},
        {"tab\there\x7f", "tab?here?"},
        {"c1\xc2\x85 line\xe2\x80\xa8sep", "c1? line?sep"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Crypt_Read(Crypt_Write(c.text)), c.shown);
}

TEST(Crypt, MalformedStoredLinesShowAsUnknown) {
    const std::string good = Crypt_Write("31-03-2024");
    const std::string lines[] = {"31-03-2024",
                                 "",
                                 "&##1",
                                 good.substr(0, good.size() - 1),
                                 good.substr(0, good.size() - 2) + "G0",
                                 "ZAV1CRYPT:" + good.substr(std::string(kCryptLabel).size())};
    for (const std::string& line : lines)
        EXPECT_EQ(Crypt_Read(line), "???") << line;
    // Bytes that are not UTF-8 come out as replacement characters.
    const std::string shown = Crypt_Read(Crypt_Write("\xff-2024"));
    EXPECT_EQ(shown, "\xef\xbf\xbd-2024");
}
