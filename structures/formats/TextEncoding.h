#pragma once

#include <string>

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

/// Recodes `text` in place. A byte that means nothing in the encoding becomes the replacement character.
void convertToUtf8(std::string& text, TextEncoding encoding);
