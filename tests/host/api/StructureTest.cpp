/*
 * Checks the values that pass between patches: text read as numbers, structures looked up by key
 * or position, points packed into structures, and the dictionary used to build them. Expected
 * results are mostly written as JSON, which shows the order of keys and whether a structure counts
 * as a list or a dictionary.
 */
#include "host/api/values/OrderedDictionary.h"
#include "host/api/values/VertexStructure.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/Stage.h"

#include <gmock/gmock.h>

#include <cmath>

using testing::ElementsAre;

namespace {

using Point = mox::Vec3<double>;

// Reading stops at the first character that doesn't fit, so "3,5" gives 3 and "0x10" gives 0.
// Words such as "inf" give 0, but a number too large for a double becomes infinite.
TEST(Value, TextReadsAsItsLeadingDecimalNumber) {
    const std::pair<const char*, double> cases[] = {{"0.5", 0.5},  {"  -2.5e2 m", -250}, {"+.25", 0.25}, {"3,5", 3},
                                                    {"7e", 7},     {"0x10", 0},          {"abc", 0},     {"", 0},
                                                    {"--1", 0},    {"inf", 0},           {"nan", 0},     {".", 0},
                                                    {"1e-999", 0}, {"-1e999", -INFINITY}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ(Value(text).doubleValue(), number) << text;
}

TEST(Structure, AnIntegerKeyAndItsDecimalTextAreOneKey) {
    const QCStructure list = QCStructure::generate(11, [](std::size_t index) { return 100 + index; });
    EXPECT_EQ(list.memberForKey("10").doubleValue(), 110);
    // None of these is the plain decimal form of an index from 0 to 10; "11" is just past the end,
    // and the last would overflow an integer.
    for (const char* other : {"010", "+1", "-0", "1 ", "", "11", "99999999999999999999999"})
        EXPECT_TRUE(list.memberForKey(other).isEmpty()) << other;

    const QCStructure keyed = fromJson(R"({"7": 1, "07": 2, "X": 3})").structure();
    EXPECT_EQ(keyed.memberForKey(7).doubleValue(), 1);
    EXPECT_EQ(keyed.memberForKey("07").doubleValue(), 2);
    // The position counts, not the key: X stands third.
    EXPECT_EQ(keyed.memberAtIndex(2).doubleValue(), 3);
    EXPECT_TRUE(keyed.memberForKey(0).isEmpty());
    EXPECT_TRUE(keyed.memberForKey("Y").isEmpty());

    // Keys 0, 1 and so on in order make a list; the same keys in another order stay a dictionary.
    EXPECT_EQ(toJson(fromJson(R"({"0": true, "1": "b"})")), R"([true,"b"])");
    EXPECT_EQ(toJson(fromJson(R"({"1": true, "0": "b"})")), R"({"1":true,"0":"b"})");
}

TEST(Structure, EveryKeyOfALargeDictionaryIsFound) {
    OrderedDictionary dictionary;
    for (int index = 0; index < 5000; ++index)
        dictionary.setObject(index, "key " + std::to_string(index));
    const QCStructure structure = dictionary.structure();
    for (int index = 0; index < 5000; ++index)
        ASSERT_EQ(structure.memberForKey("key " + std::to_string(index)).doubleValue(), index);
    EXPECT_TRUE(structure.memberForKey("key 5000").isEmpty());
}

TEST(Structure, KeysAndMembersMustMatchInNumber) {
    // Two members for three keys.
    EXPECT_THROW(VertexKeys::xyz.record(1, 2), std::length_error);
}

TEST(VertexStructure, APointIsOneAllocation) {
    const std::vector<Point> points(100, {1, 2, 3});
    // One allocation per point and one for the list.
    EXPECT_EQ(allocationsOf([&] { xyzStructure(points); }), 101U);
    EXPECT_EQ(toJson(xyzStructure(std::vector<Point>{{1, 2, 3}})), R"([{"X":1.0,"Y":2.0,"Z":3.0}])");
}

TEST(VertexStructure, WhatIsMissingOrMisshapenReadsAsZero) {
    const QCStructure points = fromJson(R"({"1": {"Z": 3, "X": "0.5", "Y": [4]}, "2": 9, "4": [7, 8]})").structure();
    // The keys 1, 2 and 4 are ignored and the members taken in order. The last is a list, so it
    // has no X, Y or Z to read.
    EXPECT_THAT(pointsByKey<double>(points), ElementsAre(Point{}, Point{0.5, 0, 3}, Point{}));
    // By position the members count as they were written, Z first, hence 3, 0.5 and 0 for the
    // nested list.
    EXPECT_EQ(pointByPosition(points, 0), (Point{3, 0.5, 0}));
    EXPECT_EQ(pointByPosition(points, 1), Point{});
    EXPECT_EQ(pointByPosition(points, 2), (Point{7, 8, 0}));
    EXPECT_EQ(pointByKey(QCStructure(), 0), Point{});
}

TEST(OrderedDictionary, KeysKeepTheOrderInWhichTheyWereFirstSet) {
    OrderedDictionary dictionary;
    // The value is the count at that moment, so the second "1" stores 3 but keeps the first place.
    for (const char* key : {"1", "0", "X", "1"})
        dictionary.setObject(dictionary.count(), key);
    EXPECT_EQ(toJson(dictionary.structure()), R"({"1":3.0,"0":1.0,"X":2.0})");

    const OrderedDictionary before = dictionary.copy();
    // Removing a key gives up its place, so setting it again puts it at the end. The copy made
    // before is unaffected.
    dictionary.removeObjectForKey("1");
    dictionary.setObject("back", "1");
    EXPECT_THAT(dictionary.reverseKeyEnumerator(), ElementsAre("1", "X", "0"));
    EXPECT_EQ(dictionary.objectForKey("X").doubleValue(), 2);
    EXPECT_EQ(before.keyAtIndex(0), "1");
}

TEST(OrderedDictionary, InsertingMovesAKeyAndRefusesAnIndexOutOfRange) {
    OrderedDictionary dictionary(fromJson(R"({"a": 1, "b": 2})").structure());
    // Moving b first takes it out, which leaves one key and makes 1 the last valid index; the new
    // key c may go up to 2, the count.
    EXPECT_FALSE(dictionary.insertObject(0, "b", 2));
    EXPECT_FALSE(dictionary.insertObject(0, "c", 3));
    EXPECT_EQ(dictionary.keyAtIndex(2), std::nullopt);
    EXPECT_TRUE(dictionary.insertObject(5, dictionary.keyEnumerator()[1], 0));
    EXPECT_TRUE(dictionary.insertObject(6, "c", 2));
    EXPECT_EQ(toJson(dictionary.structure()), R"({"b":5.0,"a":1.0,"c":6.0})");
}

TEST(OrderedDictionary, NestedRecordsAreDescribedAtTheSameLevel) {
    // The inner record is indented by four spaces like the outer one, not by eight.
    EXPECT_EQ(OrderedDictionary().descriptionWithLocale(1), "    {\n    }\n");
    EXPECT_EQ(DescriptionForObject(fromJson(R"({"0": {"X": 0.5}, "name": "a b"})")),
              "{\n    0 = {\n    X = 0.5;\n}\n;\n    name = a b;\n}\n");
}

} // namespace
