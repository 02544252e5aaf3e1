#include "structures/formats/TextEncoding.h"

#include <iconv.h>

#include <algorithm>
#include <string_view>

namespace {

constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

bool isAscii(char byte) {
    return static_cast<unsigned char>(byte) < 0x80;
}

const char* iconvName(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::utf8:
        return "UTF-8";
    case TextEncoding::isoLatin1:
        return "ISO-8859-1";
    case TextEncoding::isoLatin2:
        return "ISO-8859-2";
    case TextEncoding::windows1252:
        return "CP1252";
    case TextEncoding::windows1250:
        return "CP1250";
    case TextEncoding::macRoman:
        return "MACINTOSH";
    default:
        return "ASCII";
    }
}

} // namespace

void convertToUtf8(std::string& text, TextEncoding encoding) {
    if (std::all_of(text.begin(), text.end(), isAscii))
        return;

    // No byte of these encodings takes more room than the replacement character.
    std::string converted(text.size() * replacementCharacter.size(), '\0');
    const iconv_t converter = iconv_open("UTF-8", iconvName(encoding));
    if (converter == reinterpret_cast<iconv_t>(-1))
        return;
    char* in = text.data();
    char* out = converted.data();
    std::size_t inLeft = text.size();
    std::size_t outLeft = converted.size();
    while (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) && inLeft > 0) {
        out = std::copy(replacementCharacter.begin(), replacementCharacter.end(), out);
        outLeft -= replacementCharacter.size();
        ++in;
        --inLeft;
    }
    iconv_close(converter);
    text.assign(converted.data(), out);
}
