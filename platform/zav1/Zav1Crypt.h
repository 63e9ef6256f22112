// The stored form of the knowledge base's date line ("Zav.knd").
//
// The date file holds one line in a labelled, reversible encoding: the
// label "zav1crypt:" followed by the text's UTF-8 bytes, each mixed with a
// repeating key and its position, written as upper-case hexadecimal digits.
// The encoding keeps the date from being edited casually; it is not secret.
#pragma once

#include "Zav1.h"

#include <string>

// The label that starts every stored line.
inline constexpr const char* kCryptLabel = "zav1crypt:";

// The displayable text of a stored line: at most 255 characters of UTF-8.
// Control characters of the decoded text (C0, DEL, C1, line and paragraph
// separators) become "?", so the text stays on one line wherever it is
// shown. A line without the label, or with a payload that is not an even
// number of hexadecimal digits, gives "???", the text of an unknown date.
ZAV1_API std::string Crypt_Read(const std::string& stored);

// The stored line for a UTF-8 text, without a line end. The stored line
// never exceeds 255 characters: a longer text is cut, at a character
// boundary, to the first 122 bytes that fit.
ZAV1_API std::string Crypt_Write(const std::string& text);
