/*
 * Runs configuration text through the parser and compares the whole map of sections, then reads
 * real files and converts single values. The table of texts fixes the grammar, including what
 * happens to repeated, malformed and unfinished input. The file tests write into a temporary
 * folder that lives as long as the test.
 */
#include "particles/render/textures/ConfigReader.h"

#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <climits>

namespace {

using Sections = decltype(ConfigReader::m_sections);

// A later section of the same name replaces the earlier one whole, but only once its brace has
// closed: `A { k 1 } A { k 2 ` keeps 1. A closing brace needs a space before it, since in `A{k=v}`
// it becomes part of the value and the section never ends.
TEST(ConfigReader, ParsesTheBraceSyntax) {
    const std::pair<const char*, Sections> cases[]{
        {"", {}},
        {"TextureParams { texturesize = 64 division 4 }",
         {{"TextureParams", {{"texturesize", "64"}, {"division", "4"}}}}},
        {"A{k=v }B\n{\tk == w\r\n}", {{"A", {{"k", "v"}}}, {"B", {{"k", "w"}}}}},
        {"A { k \"x y } /* z */\"l \"\" }", {{"A", {{"k", "x y } /* z */"}, {"l", ""}}}}},
        {"A { k 1 k 2 } B { k 1 } B { l 2 }", {{"A", {{"k", "2"}}}, {"B", {{"l", "2"}}}}},
        // A key without a value is dropped; so is all that stands between a name and its brace.
        {"A { k } B { k = x y }", {{"A", {}}, {"B", {{"k", "x"}}}}},
        {"A b c } { k 1 }", {{"A", {{"k", "1"}}}}},
        // A word takes in its first byte unseen, and braces, quotes and comment marks after it.
        {"{ { =k} a\"b/*c }", {{"{", {{"=k}", "a\"b/*c"}}}}},
        {"A/*c*/ { k/*c*/ 1 }", {{"A/*c*/", {{"k/*c*/", "1"}}}}},
        {"/* { */ A /* { */ { /* } */ k /* } */ = /**/1 }", {{"A", {{"k", "1"}}}}},
        {"/*/A { k 1 }", {{"A", {{"k", "1"}}}}},
        // What is unfinished at the end is dropped.
        {"A{k=v}", {}},
        {"A { k 1 } A { k 2 ", {{"A", {{"k", "1"}}}}},
        {"A { k \"x } ", {}},
        {"A { /* } ", {}},
    };
    for (const auto& [text, sections] : cases) {
        ConfigReader reader;
        reader.parse(text);
        EXPECT_EQ(reader.m_sections, sections) << text;
    }
}

TEST(ConfigReader, ReadsAFile) {
    const TemporaryFolder folder;
    ConfigReader reader;
    EXPECT_TRUE(reader.readConfig(folder.write("empty", "").c_str()));
    EXPECT_TRUE(reader.m_sections.empty());

    // The byte 0xff equals EOF once it is held in a signed char, so it must not end the reading
    // early.
    EXPECT_TRUE(reader.readConfig(folder.write("full", "A { k \xff }").c_str()));
    EXPECT_EQ(ConfigReader::value(reader.section("A"), "k"), "\xff");
    EXPECT_EQ(ConfigReader::value(reader.section("A"), "K"), "");
    EXPECT_TRUE(reader.section("a").empty());
}

TEST(ConfigReader, RefusesWhatIsNoRegularFile) {
    const TemporaryFolder folder;
    // Opening a pipe for reading blocks until somebody opens it for writing, and /dev/zero never
    // ends. The reader has to turn both down without waiting or reading on, or this test hangs.
    const std::string pipe = folder.pathOf("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);

    for (const std::string path : {"no such file", ".", "/dev/zero", pipe.c_str()}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(ConfigReader().readConfig(path.c_str()));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "ConfigReader::readConfig # Failed to open file \"" + path + "\"\n");
    }
}

TEST(ConfigReader, ConvertsValues) {
    // The prefix chooses the base, so 010 is 8, and what follows the digits is ignored. 4294967300
    // is 2^32 + 4 and must stop at INT_MAX, not wrap round to 4.
    const std::pair<const char*, int> integers[]{{"32", 32}, {"0x10", 16}, {"010", 8}, {"-3px", -3},
                                                 {"0", 0},   {"abc", 7},   {"", 7},    {"4294967300", INT_MAX}};
    for (const auto& [text, number] : integers)
        EXPECT_EQ(ConfigReader::toInt(text, 7), number) << text;
    EXPECT_EQ(ConfigReader::toDouble("1.5x", 7), 1.5);
    EXPECT_EQ(ConfigReader::toDouble("x", 7), 7);
    EXPECT_EQ(ConfigReader::valueOr("a", "b"), "a");
    EXPECT_EQ(ConfigReader::valueOr("", "b"), "b");
}

} // namespace
