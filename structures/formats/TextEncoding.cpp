/*
 * Turns text in older encodings and in UTF-16 into UTF-8, with the replacement character where the
 * input makes no sense. convertToUtf8 hands the byte encodings to iconv and steps over the bytes
 * that it rejects. utf8OfUtf16 decodes by hand: utf16UnitAt reads the units, surrogates are
 * paired, and appendUtf8 writes the result. The two paths share no state and have only the
 * replacement character in common.
 */
#include "structures/formats/TextEncoding.h"

#include "structures/formats/BigEndian.h"

#include <iconv.h>

#include <algorithm>
#include <string_view>

namespace {

bool isAscii(char byte) {
    // The cast matters where char is signed: a byte such as 0xE9 would be negative there and pass
    // as ASCII.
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
    // Takes `ascii` and also a number outside the enumeration, so that bytes from 0x80 on become
    // replacement characters.
    default:
        return "ASCII";
    }
}

void appendUtf8(std::string& text, char32_t character) {
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    const auto continuation = [](char32_t bits) { return static_cast<char>(0x80 | (bits & 0x3F)); };
    if (character < 0x80) {
        text += byte(character);
    } else if (character < 0x800) {
        // The shift binds tighter than the `|`, and the range check leaves no bits that could
        // spill into the marker. In the next branch 0x20AC gives E2 82 AC.
        text += {byte(0xC0 | character >> 6), continuation(character)};
    } else if (character < 0x10000) {
        text += {byte(0xE0 | character >> 12), continuation(character >> 6), continuation(character)};
    } else {
        text += {byte(0xF0 | character >> 18), continuation(character >> 12), continuation(character >> 6),
                 continuation(character)};
    }
}

/// The unit that starts at `at`, 0 past the end.
char32_t utf16UnitAt(std::string_view units, std::size_t at) {
    // Zero is no surrogate, so a high surrogate in the last unit finds no partner.
    return at + 1 < units.size() ? static_cast<char32_t>(bigEndian(units.substr(at, 2))) : 0;
}

} // namespace

void convertToUtf8(std::string& text, TextEncoding encoding) {
    // ASCII bytes are already UTF-8, so such text needs neither a buffer nor a converter.
    if (std::all_of(text.begin(), text.end(), isAscii))
        return;

    // No byte of these encodings takes more room than the replacement character.
    std::string converted(text.size() * replacementCharacter.size(), '\0');
    const iconv_t converter = iconv_open("UTF-8", iconvName(encoding));
    // Without a converter the text keeps its original bytes.
    if (converter == reinterpret_cast<iconv_t>(-1))
        return;
    char* in = text.data();
    char* out = converted.data();
    std::size_t inLeft = text.size();
    std::size_t outLeft = converted.size();
    // iconv stops with `in` at the byte it cannot convert and `out` behind what it has written.
    // One byte is replaced and skipped, then the conversion resumes. A sequence cut off at the end
    // is replaced byte by byte in the same way.
    while (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) && inLeft > 0) {
        out = std::copy(replacementCharacter.begin(), replacementCharacter.end(), out);
        outLeft -= replacementCharacter.size();
        ++in;
        --inLeft;
    }
    iconv_close(converter);
    text.assign(converted.data(), out);
}

std::pair<std::string, bool> utf8OfUtf16(std::string_view units) {
    constexpr char32_t highSurrogates = 0xD800;
    constexpr char32_t lowSurrogates = 0xDC00;
    constexpr char32_t surrogatesEnd = 0xE000;
    const bool hasStrayByte = units.size() % 2 != 0;
    if (hasStrayByte)
        units.remove_suffix(1);
    std::string text;
    bool isWhole = true;
    for (std::size_t at = 0; at < units.size(); at += 2) {
        const char32_t unit = utf16UnitAt(units, at);
        const char32_t next = utf16UnitAt(units, at + 2);
        if (unit >= highSurrogates && unit < lowSurrogates && next >= lowSurrogates && next < surrogatesEnd) {
            // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            appendUtf8(text, 0x10000 + ((unit - highSurrogates) << 10) + (next - lowSurrogates));
            // Skips the low surrogate, on top of the loop's own step.
            at += 2;
        } else if (unit >= highSurrogates && unit < surrogatesEnd) {
            // Only this unit is replaced. The one after it is read afresh, as it may be a
            // character or start a pair.
            text += replacementCharacter;
            isWhole = false;
        } else {
            appendUtf8(text, unit);
        }
    }
    if (hasStrayByte)
        text += replacementCharacter;
    return {std::move(text), isWhole && !hasStrayByte};
}
