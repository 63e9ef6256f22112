// The date file "Zav.knd": the first line of its bytes through Crypt_Read.
// What is shown is one line of at most 255 characters without a control
// character, "???" for a line without the label; and a text that Crypt_Write
// stores is read back as it was (cut where Crypt_Write cuts it). The input
// is the file; its bytes are also tried as a text to store.
#include "fuzz_support.h"

#include "Zav1Crypt.h"
#include "Zav_41.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <string>

namespace {

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

// The first line as the date file's reader takes it.
std::string firstLine(std::string_view bytes) {
    const std::size_t end = bytes.find_first_of("\r\n");
    return std::string(bytes.substr(0, std::min<std::size_t>(end, 255)));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const QString shown = KnowledgeDateOf(bytes);
    const std::string what = "date \"" + zavfuzz::printable(shown.toStdString()) + "\" from \"" +
                             zavfuzz::printable(bytes) + "\"";
    const QList<uint> chars = shown.toUcs4();
    FUZZ_CHECK(chars.size() <= 255, what);
    for (const uint c : chars)
        FUZZ_CHECK(!isControl(c), what);
    if (firstLine(bytes).rfind(kCryptLabel, 0) != 0)
        FUZZ_CHECK(shown == QStringLiteral("???"), what);

    // Storing the bytes as a text: the stored line is one line of at most
    // 255 characters that reads back as the text's first 122 bytes, cut at
    // a character boundary. Only a valid UTF-8 text without control
    // characters reads back unchanged.
    const std::string stored = Crypt_Write(std::string(bytes));
    FUZZ_CHECK(stored.size() <= 255 && stored.find_first_of("\r\n") == std::string::npos,
               "stored line \"" + zavfuzz::printable(stored) + "\"");
    const QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(size));
    bool plain = text.toUtf8() == QByteArray(bytes.data(), static_cast<qsizetype>(size));
    for (const uint c : text.toUcs4())
        plain = plain && !isControl(c);
    if (plain) {
        std::size_t n = std::min<std::size_t>(size, 122);
        while (n < size && n > 0 && (static_cast<unsigned char>(bytes[n]) & 0xC0) == 0x80)
            --n;
        const std::string back = Crypt_Read(stored);
        FUZZ_CHECK(back == bytes.substr(0, n), "\"" + zavfuzz::printable(bytes) +
                                                   "\" was read back as \"" +
                                                   zavfuzz::printable(back) + "\"");
    }
    return 0;
}
