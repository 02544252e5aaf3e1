#include "structures/formats/PropertyList.h"

#include "structures/formats/PropertyListGuard.h"
#include "tests/support/Stage.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>

using namespace std::string_literals;

namespace {

/// What Python's plistlib wrote in both of its formats.
std::vector<std::string> fixtures() {
    return {contentOfFile(SOURCE_DIRECTORY "/tests/structures/fixtures/plistlib-xml.plist"),
            contentOfFile(SOURCE_DIRECTORY "/tests/structures/fixtures/plistlib-binary.plist")};
}

/// The bytes that pairs of hexadecimal digits stand for.
std::string fromHex(std::string_view digits) {
    std::string bytes;
    for (std::size_t at = 0; at + 1 < digits.size(); at += 2)
        bytes += static_cast<char>(std::stoi(std::string(digits.substr(at, 2)), nullptr, 16));
    return bytes;
}

std::string repeated(const std::string& text, std::size_t times) {
    std::string result;
    while (times-- > 0)
        result += text;
    return result;
}

/// A list whose root holds `value` under "a".
std::string xmlList(const std::string& value) {
    return "<plist><dict><key>a</key>" + value + "</dict></plist>";
}

std::string word(std::size_t number) {
    return {static_cast<char>(number >> 24), static_cast<char>(number >> 16), static_cast<char>(number >> 8),
            static_cast<char>(number)};
}

std::string binaryArray(std::size_t times, std::size_t object) {
    return "\xAF\x12" + word(times) + repeated(word(object), times);
}

/// A list whose root holds the first of `objects`, which are numbered from 0, under `key`.
std::string binaryList(std::vector<std::string> objects, const std::string& key = "\x51"s + 'a') {
    objects.insert(objects.end(), {key, "\xD1" + word(objects.size()) + word(0)});
    std::string data = "bplist00";
    std::string offsets;
    for (const std::string& object : objects) {
        offsets += word(data.size());
        data += object;
    }
    return data + offsets + "\0\0\0\0\0\0\4\4"s + word(0) + word(objects.size()) + word(0) + word(objects.size() - 1) +
           word(0) + word(data.size());
}

/// Arrays of which each holds the next `times` times, and the last holds `leaf`.
std::string binaryChain(std::size_t arrays, std::size_t times, const std::string& leaf = "\x09") {
    std::vector<std::string> objects;
    while (objects.size() < arrays)
        objects.push_back(binaryArray(times, objects.size() + 1));
    objects.push_back(leaf);
    return binaryList(objects);
}

TEST(PropertyList, LoadsWhatPlistlibWritesWithIndexKeysInNumericOrder) {
    for (const std::string& data : fixtures()) {
        const QCStructure root = parsePropertyList(data);
        ASSERT_EQ(root.count(), 12U);
        EXPECT_EQ(pointByPosition(root, 1), (mox::Vec3<double>{0.1, -1e-300, 1.0 / 3}));
        for (std::size_t i = 2; i <= 10; ++i)
            EXPECT_EQ(pointByPosition(root, i).x, i);
        EXPECT_EQ(toJson(root.memberForKey("notes")),
                  R"({"07":1.0,"data":"abc","date":86400.0,"large":9.223372036854776e+18,"list":[1.0,[2.5],[]],)"
                  R"("negative":-7.0,"on":true,"text":"a < b & ž"})");
    }
}

TEST(PropertyList, AZeroCharacterMayStandInATextButNotInAKey) {
    // What plistlib writes for {'a': 'é\x00b', 'b': 1.0}: its objects, their offsets and its trailer.
    const QCStructure root = parsePropertyList(
        fromHex("62706c6973743030d201020304516151626300e900000062233ff0000000000000") + fromHex("080d0f1118") +
        fromHex("0000000000000101000000000000000500000000000000000000000000000021"));
    EXPECT_EQ(root.memberForKey("a").text(), "é\0b"s);
    EXPECT_EQ(root.memberForKey("b").doubleValue(), 1.0);
    EXPECT_FALSE(parsePropertyList(binaryList({"\x09"}, "\x62\0\0\0a"s)));
}

TEST(PropertyList, TakesWhatAnEditorMayAdd) {
    const std::string list = xmlList("<!-- <array> --><string><![CDATA[</dict>]]></string><key>b</key><array />");
    EXPECT_EQ(toJson(parsePropertyList("\xEF\xBB\xBF" + list)), R"({"a":"</dict>","b":[]})");
}

TEST(PropertyList, ARepeatedKeyKeepsItsPlaceAndTakesItsLastValue) {
    const std::string list = xmlList("<true/><key/><array><dict/><dict ></dict ></array><key>a</key><false/>");
    EXPECT_EQ(toJson(parsePropertyList(list)), R"({"a":false,"":[[],[]]})");
}

TEST(PropertyList, WhatLibplistWouldReadInQuadraticTimeReachesItInShortPieces) {
    constexpr std::size_t many = 5000;
    const std::string list =
        xmlList("<string>" + repeated("&lt;", many) + "</string><key>b</key><array>" + repeated("<true></true>", many) +
                "</array>" + repeated("<key>c</key><false/>", many) + "<key>d</key><true/>");
    const std::string given = safeXmlPropertyList(list).value();
    for (const std::string& slow : {"<dict>"s, repeated("&lt;", 100), repeated("<true></true>", many)})
        EXPECT_EQ(given.find(slow), given.npos) << slow.substr(0, 6);

    const QCStructure root = parsePropertyList(list);
    EXPECT_EQ(root.count(), 4U);
    EXPECT_EQ(root.memberForKey("a").text(), repeated("<", many));
    EXPECT_EQ(root.memberForKey("b").structure().count(), many);
    EXPECT_TRUE(root.memberForKey("d").boolValue());
}

TEST(PropertyList, DatesFarFromOurTimeAreExact) {
    // Four hundred years have 146,097 days.
    EXPECT_EQ(parsePropertyList(xmlList("<date>2401-01-01T00:00:00Z</date>")).memberAtIndex(0).doubleValue(),
              146'097.0 * 86'400);
    EXPECT_EQ(toJson(parsePropertyList(binaryList({"\x33\xBF\xE0\0\0\0\0\0\0"s}))), R"({"a":-0.5})");
}

TEST(PropertyList, ATruncatedFileGivesNoStructure) {
    for (std::string data : fixtures()) {
        if (data.ends_with('\n'))
            data.pop_back();
        ASSERT_TRUE(parsePropertyList(data));
        for (std::size_t length = 0; length < data.size(); ++length)
            EXPECT_FALSE(parsePropertyList(data.substr(0, length))) << length;
    }
}

TEST(PropertyList, MalformedAndHostileFilesGiveNoStructure) {
    constexpr std::size_t deep = 200'000;
    const std::string closings = repeated("</array>", deep);
    const std::pair<const char*, std::string> cases[]{
        {"no list", "X,Y,Z\n1,2,3"},
        {"an array as the root", "<plist><array/></plist>"},
        {"an unknown element", xmlList("<vector/>")},
        {"a key without a value", xmlList("")},
        {"a value without a key", xmlList("<true/><string>b</string><true/>")},
        {"a dictionary that ends as an array", xmlList("<dict></array>")},
        {"a dictionary in disguise", xmlList("<dict\0></dict\0>"s)},
        {"deep XML", xmlList(repeated("<array>", deep) + closings)},
        {"ends in comments", xmlList(repeated("<array><!-- > </array> -->", deep))},
        {"ends in quotes", xmlList(repeated("<array><?x \"?></array><?x \"?>", deep))},
        {"ends in attributes", xmlList(repeated("<array x=\"/>\">", deep))},
        {"ends in declarations", xmlList(repeated("<array><!DOCTYPE x [ > </array> ]>", deep))},
        {"deep binary", binaryChain(deep, 1)},
        {"a cycle", binaryList({binaryArray(1, 0)})},
        {"a reference to nothing", binaryList({binaryArray(1, 9)})},
        {"a count beyond the end", binaryList({"\xAF\x13" + repeated("\xFF", 8)})},
        {"2^60 shared nodes", binaryChain(60, 2)},
        {"a gigabyte of shared text", binaryChain(1, 10'000, "\x5F\x12" + word(100'000) + repeated("x", 100'000))},
        {"a zero character in a key", binaryList({"\x09"}, "\x62\0\0\0a"s)},
    };
    for (const auto& [what, data] : cases)
        EXPECT_FALSE(parsePropertyList(data)) << what;
    EXPECT_EQ(toJson(parsePropertyList(binaryChain(2, 2))), R"({"a":[[true,true],[true,true]]})");
}

TEST(PropertyList, BothFormatsMeetTheLimitsAtTheSamePlace) {
    // The root, its key, two arrays and a boolean.
    const std::pair<PropertyListLimits, bool> cases[]{
        {{.depth = 4, .nodes = 5}, true}, {{.depth = 3}, false}, {{.nodes = 4}, false}};
    for (const auto& [limits, isSafe] : cases) {
        EXPECT_EQ(safeXmlPropertyList(xmlList("<array><array><true/></array></array>"), limits).has_value(), isSafe);
        EXPECT_EQ(isSafeBinaryPropertyList(binaryChain(2, 1), limits), isSafe);
    }
}

TEST(PropertyList, ABinaryListIsMeasuredAsTheTreeThatItsSharedObjectsExpandTo) {
    // Each of 600 arrays refers to one array of 600 booleans: 4.8 KB for the root, its key and 360,601 arrays and
    // booleans.
    const std::string arrays = binaryChain(2, 600);
    const QCStructure root = parsePropertyList(arrays);
    ASSERT_EQ(root.memberForKey("a").structure().count(), 600U);
    for (const Value& member : root.memberForKey("a").structure()) {
        ASSERT_EQ(member.structure().count(), 600U);
        EXPECT_TRUE(member.structure().memberAtIndex(599).boolValue());
    }

    // The key "a", and a thousand references to one text of a thousand bytes.
    const std::string texts = binaryChain(1, 1000, "\x5F\x11\x03\xE8" + repeated("x", 1000));
    const std::tuple<const std::string&, PropertyListLimits, bool> cases[]{
        {arrays, {.nodes = 360'603}, true},
        {arrays, {.nodes = 360'602}, false},
        {texts, {.bytes = 1'000'001}, true},
        {texts, {.bytes = 1'000'000}, false},
    };
    for (const auto& [data, limits, isSafe] : cases)
        EXPECT_EQ(isSafeBinaryPropertyList(data, limits), isSafe) << limits.nodes << " " << limits.bytes;
}

TEST(PropertyList, MorePointsThanCouldBeReadBackAreNotWritten) {
    const TemporaryFolder folder;
    EXPECT_EQ(writePropertyList(folder.pathOf("huge.plist"), std::vector<mox::Vec3<double>>(1'000'001)),
              std::errc::file_too_large);
}

} // namespace
