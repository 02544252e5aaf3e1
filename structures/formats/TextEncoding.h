#pragma once

#include <string>
#include <string_view>
#include <utility>

/// Text encodings, under the platform's numbers for them.
enum class TextEncoding : unsigned {
    ascii = 1,
    utf8 = 4,
    isoLatin1 = 5,
    isoLatin2 = 9,
    windows1252 = 12,
    windows1250 = 15,
    macRoman = 30,
};

/// What stands for a character that a text cannot give, in UTF-8.
inline constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

/// Recodes `text` in place. A byte that means nothing in the encoding becomes the replacement character.
void convertToUtf8(std::string& text, TextEncoding encoding);

/// The text of big-endian UTF-16 units, two bytes each, and whether each unit belonged to a character. An unpaired
/// surrogate becomes the replacement character, and so does a last byte that is half a unit; either makes the text
/// not whole. A binary list counts its texts in units, so that it never gives half of one.
std::pair<std::string, bool> utf8OfUtf16(std::string_view units);
