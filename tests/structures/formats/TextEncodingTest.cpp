#include "structures/formats/TextEncoding.h"

#include <gmock/gmock.h>

using namespace std::string_literals;

namespace {

TEST(TextEncoding, Utf16BecomesUtf8AndSaysWhetherEachUnitWasPartOfACharacter) {
    const std::string replaced = "\xEF\xBF\xBD"; // U+FFFD.
    struct Case {
        std::string units;
        std::string utf8;
        bool isWhole;
    };
    const Case cases[]{
        {"", "", true},
        {"\0a"s, "a", true},
        {"\0\xE9"s, "\xC3\xA9", true},                 // U+00E9 in two bytes.
        {"\x20\xAC", "\xE2\x82\xAC", true},            // U+20AC in three.
        {"\xD8\x3D\xDE\0"s, "\xF0\x9F\x98\x80", true}, // The pair of U+1F600, in four.
        {"\xD8\x3D\0a"s, replaced + "a", false},       // A high surrogate without its low one.
        {"\xDC\0\0a"s, replaced + "a", false},         // A low surrogate first.
        {"\0a\xD8\x3D"s, "a" + replaced, false},       // A high surrogate last.
        {"\0a\0"s, "a" + replaced, false},             // A stray byte, half a unit.
        {"a", replaced, false},
        {"\xD8\x3D\xDE", replaced + replaced, false}, // A stray byte where the low surrogate would begin.
    };
    for (const Case& test : cases) {
        const auto [utf8, isWhole] = utf8OfUtf16(test.units);
        EXPECT_EQ(utf8, test.utf8) << testing::PrintToString(test.units);
        EXPECT_EQ(isWhole, test.isWhole) << testing::PrintToString(test.units);
    }
}

} // namespace
