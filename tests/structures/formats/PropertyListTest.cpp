#include "structures/formats/PropertyList.h"

#include "structures/formats/BinaryPropertyList.h"
#include "structures/formats/PropertyListGuard.h"
#include "structures/formats/TextEncoding.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/BinaryPropertyLists.h"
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

/// A list whose root holds `value` under "a".
std::string xmlList(const std::string& value) {
    return "<plist><dict><key>a</key>" + value + "</dict></plist>";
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

TEST(PropertyList, TextsAreReadWholePastAZeroCharacterButNoKeyHoldsOne) {
    // What plistlib writes for {'a': 'é\x00b', 'b': 1.0}: its objects, their offsets and its trailer.
    const QCStructure root = parsePropertyList(
        fromHex("62706c6973743030d201020304516151626300e900000062233ff0000000000000") + fromHex("080d0f1118") +
        fromHex("0000000000000101000000000000000500000000000000000000000000000021"));
    EXPECT_EQ(root.memberForKey("a").text(), "é\0b"s);
    EXPECT_EQ(root.memberForKey("b").doubleValue(), 1.0);

    // plistlib's {'v': 'a\x00b', 'w': 'é\x00b', 'a': 2, 'k': ['\x00', 'x\x00']}, whose ASCII texts are stored as bytes.
    EXPECT_EQ(toJson(readPropertyList(SOURCE_DIRECTORY "/tests/structures/fixtures/plistlib-zero-values.plist")),
              R"({"a":2.0,"k":["\u0000","x\u0000"],"v":"a\u0000b","w":"é\u0000b"})");

    // plistlib's {'v': 'a\x00b', 'w': 'é\x00b', 'a\x00z': 1, 'a': 2}: a key cut at its zero would take the place of
    // "a".
    EXPECT_FALSE(readPropertyList(SOURCE_DIRECTORY "/tests/structures/fixtures/plistlib-zeros.plist"));
    EXPECT_FALSE(parsePropertyList(binaryList({"\x09"}, "\x62\0\0\0a"s)));
    EXPECT_FALSE(parsePropertyList(binaryList({"\x09"}, "\x52k\0"s)));
}

TEST(PropertyList, WideIntegersAndIdentifiersAreReadAsPlistlibWritesThem) {
    // plistlib's {'top': 2**64 - 1, 'uid': UID(2**32)}: a 16-byte integer and an 8-byte identifier.
    const QCStructure root =
        readPropertyList(SOURCE_DIRECTORY "/tests/structures/fixtures/plistlib-wide-numbers.plist");
    EXPECT_EQ(root.memberForKey("top").doubleValue(), 18446744073709551615.0);
    EXPECT_EQ(root.memberForKey("uid").doubleValue(), 4294967296.0);
    // 16 bytes hold a signed integer: 2^64, and -1.
    const std::string two64 = "\x14"s + std::string(7, '\0') + '\1' + std::string(8, '\0');
    EXPECT_EQ(parsePropertyList(binaryList({two64})).memberForKey("a").doubleValue(), 18446744073709551616.0);
    EXPECT_EQ(parsePropertyList(binaryList({"\x14"s + std::string(16, '\xFF')})).memberForKey("a").doubleValue(), -1);
}

TEST(PropertyList, AnUnpairedSurrogateIsReplacedInATextAndRefusesAKey) {
    const std::string unpaired = "\x62\xD8\x3D\0a"s;
    EXPECT_EQ(parsePropertyList(binaryList({unpaired})).memberForKey("a").text(),
              std::string(replacementCharacter) + "a");
    EXPECT_EQ(parsePropertyList(binaryList({"\x62\xD8\x3D\xDE\0"s})).memberForKey("a").text(), "\xF0\x9F\x98\x80");
    EXPECT_FALSE(parsePropertyList(binaryList({"\x09"}, unpaired)));
}

TEST(PropertyList, AKeySharedByManyDictionariesIsHeldOnce) {
    // 200 dictionaries that refer to the same keys, one of them a text of 256 KiB: 51 MiB as a tree.
    constexpr std::size_t count = 200;
    const std::string longKey(std::size_t{256} << 10, 'k');
    const std::string list = binarySharedDictionaries(count, {binaryText("7"), binaryText(longKey)}, {"\x08", "\x09"});
    QCStructure root;
    const std::size_t bytes = bytesAllocatedBy([&] { root = parsePropertyList(list); });
    ASSERT_EQ(root.count(), count);
    for (const Value& member : root) {
        ASSERT_EQ(member.structure().count(), 2U);
        EXPECT_FALSE(member.structure().memberForKey(7).boolValue());
        EXPECT_TRUE(member.structure().memberAtIndex(1).boolValue());
    }
    for (const std::size_t index : {std::size_t{0}, count - 1})
        EXPECT_TRUE(root.memberAtIndex(index).structure().memberForKey(longKey).boolValue()) << index;
    // The key's text as it was read and as a key, and a few small blocks for each dictionary.
    EXPECT_LT(bytes, 2 * longKey.size() + count * 2048);
}

TEST(PropertyList, TakesWhatAnEditorMayAdd) {
    const std::string list = xmlList("<!-- <array> --><string><![CDATA[</dict>]]></string><key>b</key><array />");
    EXPECT_EQ(toJson(parsePropertyList("\xEF\xBB\xBF" + list)), R"({"a":"</dict>","b":[]})");
}

TEST(PropertyList, ARepeatedKeyKeepsItsPlaceAndTakesItsLastValue) {
    const std::string list = xmlList("<true/><key/><array><dict/><dict ></dict ></array><key>a</key><false/>");
    EXPECT_EQ(toJson(parsePropertyList(list)), R"({"a":false,"":[[],[]]})");
    // "a" in ASCII, "" and "a" in UTF-16: three objects and two keys.
    const std::string binary = binaryObjects({"\x51\x61", "\x50", "\x61\0\x61"s, "\x09", "\x08",
                                              "\xD3" + word(0) + word(1) + word(2) + word(3) + word(3) + word(4)});
    EXPECT_EQ(toJson(parsePropertyList(binary)), R"({"a":false,"":true})");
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
        {"a number as a key", binaryList({"\x09"}, "\x10\x05")},
        {"an object of no kind", binaryList({"\x71\x61"})},
        {"a real of two bytes", binaryList({"\x21\x3F\xF0"})},
    };
    for (const auto& [what, data] : cases)
        EXPECT_FALSE(parsePropertyList(data)) << what;
    EXPECT_EQ(toJson(parsePropertyList(binaryChain(2, 2))), R"({"a":[[true,true],[true,true]]})");
    // A list read as binary says that it is one.
    EXPECT_FALSE(parseBinaryPropertyList("bplist01" + binaryChain(2, 2).substr(binaryPropertyListSignature.size())));
}

TEST(PropertyList, BothFormatsMeetTheLimitsAtTheSamePlace) {
    // The root, its key, two arrays and a boolean.
    const std::string chain = xmlList("<array><array><true/></array></array>");
    const std::string chainObjects = binaryChain(2, 1);
    // The same with a further object that nothing refers to, so that the list has more objects than it may have nodes.
    const std::string unreached = binaryList({binaryArray(1, 1), binaryArray(1, 2), "\x09", "\x08"});
    // [[true], [[true]]], whose [true] is one object, met first on the third level and then on the fourth: the root,
    // its key, four arrays and two booleans.
    const std::string shared = xmlList("<array><array><true/></array><array><array><true/></array></array></array>");
    const std::string sharedObjects =
        binaryList({"\xA2" + word(1) + word(2), "\xA1" + word(3), "\xA1" + word(1), "\x09"});
    const std::tuple<const std::string&, const std::string&, PropertyListLimits, bool> cases[]{
        {chain, chainObjects, {.depth = 4, .nodes = 5}, true},
        {chain, unreached, {.depth = 4, .nodes = 5}, true},
        {chain, unreached, {.nodes = 4}, false},
        {chain, chainObjects, {.depth = 3}, false},
        {chain, chainObjects, {.nodes = 4}, false},
        {shared, sharedObjects, {.depth = 5, .nodes = 8}, true},
        {shared, sharedObjects, {.depth = 4}, false},
        {shared, sharedObjects, {.nodes = 7}, false},
    };
    for (const auto& [xml, binary, limits, isSafe] : cases) {
        EXPECT_EQ(safeXmlPropertyList(xml, limits).has_value(), isSafe) << limits.depth << " " << limits.nodes;
        EXPECT_EQ(static_cast<bool>(parseBinaryPropertyList(binary, limits)), isSafe)
            << limits.depth << " " << limits.nodes;
    }
}

TEST(PropertyList, AnObjectSharedOnManyLevelsIsReadOnce) {
    // 240 arrays of one item, then 14 levels that each hold the next level three times: 7.2 million nodes on 256
    // levels in 2 KB.
    QCStructure level = parsePropertyList(binaryTriples(240, 14)).memberForKey("a").structure();
    for (int single = 0; single < 240; ++single) {
        ASSERT_EQ(level.count(), 1U);
        level = level.memberAtIndex(0).structure();
    }
    for (int tripled = 1; tripled < 14; ++tripled) {
        ASSERT_EQ(level.count(), 3U);
        const QCStructure next = level.memberAtIndex(0).structure();
        EXPECT_TRUE(next && level.memberAtIndex(1).structure() == next && level.memberAtIndex(2).structure() == next);
        level = next;
    }
    EXPECT_EQ(toJson(level), "[true,true,true]");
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
        EXPECT_EQ(static_cast<bool>(parseBinaryPropertyList(data, limits)), isSafe)
            << limits.nodes << " " << limits.bytes;
}

TEST(PropertyList, MorePointsThanCouldBeReadBackAreNotWritten) {
    const TemporaryFolder folder;
    EXPECT_EQ(writePropertyList(folder.pathOf("huge.plist"), std::vector<mox::Vec3<double>>(1'000'001)),
              std::errc::file_too_large);
}

} // namespace
