/*
 * Writes small tables to a temporary folder and checks the rows, delimiter and text that CSVParser
 * gets from them. The fixture owns the folder, so it outlives the parsers opened on it. Where a
 * test parses twice, the second pass starts at the top of the file again, with the settings made
 * in between.
 */
#include "structures/formats/CSVParser.h"

#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>

using namespace std::string_literals;

namespace {

using Row = CSVParser::Row;
using Rows = std::vector<Row>;

class CSV : public testing::Test {
protected:
    CSVParser parserOf(std::string_view text) {
        CSVParser parser;
        EXPECT_TRUE(parser.openFileWithPath(m_folder.write("table.csv", text)));
        return parser;
    }

private:
    TemporaryFolder m_folder;
};

TEST_F(CSV, RowsAreTheSameWhereverTheChunksEnd) {
    // An empty line gives no row, but a quoted empty field gives a row of one empty text. A quote
    // that is never closed drops its row and all that follows.
    const std::pair<std::string, Rows> cases[]{
        {"", {}},
        {"a,,b\nc, d ,\n,", {{"a", "", "b"}, {"c", " d ", ""}, {"", ""}}},
        {"1;2,3\r\n\r\n4;5\r6\n", {{"1", "2,3"}, {"4", "5"}, {"6"}}},
        {"a\tb", {Row{"a", "b"}}},
        {"one\0field\nx,y"s, {{"one\0field"s}, {"x,y"}}},
        {"\"a\"\"b\",\"x,y\",\"\",\"line\r\nbreak\"\n\"\"", {{"a\"b", "x,y", "", "line\r\nbreak"}, {""}}},
        {"\"\"\"\"\"\",in\"si,de\"", {Row{"\"\"", "in\"si,de\""}}},
        {"a,b\nc,\"open\nd,e\n", {Row{"a", "b"}}},
    };
    for (const auto& [text, rows] : cases) {
        // From 0 bytes to one more than the text, so that chunks also end inside quotes and
        // between \r and \n.
        for (int chunk = 0; chunk <= std::ssize(text) + 1; ++chunk) {
            CSVParser parser = parserOf(text);
            parser.setBufferSize(chunk);
            EXPECT_EQ(parser.parseFile(), rows) << text << " in chunks of " << chunk;
        }
    }
}

TEST_F(CSV, AnnouncesTheDelimiterThatItFindsAndKeepsOneThatWasSet) {
    CSVParser parser = parserOf("a|b;c");
    testing::internal::CaptureStdout();
    EXPECT_EQ(parser.parseFile(), (Rows{Row{"a|b", "c"}}));
    EXPECT_EQ(parser.delimiter(), ';');
    parser.setDelimiter('|');
    EXPECT_EQ(parser.parseFile(), (Rows{Row{"a", "b;c"}}));
    // The line appears once, because the second parse has its delimiter set and detects nothing.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "delim is ; / 59 :-)\n");
    parser.closeFile();
    EXPECT_EQ(parser.parseFile(), Rows{});
}

TEST_F(CSV, AutodetectionLooksAtTheFirstLineOnly) {
    // Zero means that none was found; a zero byte ends the search as a line break does.
    const std::pair<std::string, char> cases[]{{"a\tb,c", '\t'}, {"a\nb,c", 0}, {"a\0,b"s, 0}, {"ab", 0}, {"", 0}};
    for (const auto& [text, delimiter] : cases) {
        CSVParser parser = parserOf(text);
        EXPECT_EQ(parser.autodetectDelimiter(), delimiter) << text;
        EXPECT_EQ(parser.delimiter(), delimiter);
    }
}

TEST_F(CSV, FieldsAreLatin2UnlessToldOtherwise) {
    const std::string bytes = "\"\xB9\xE8\"";
    CSVParser parser = parserOf(bytes);
    EXPECT_EQ(parser.parseFile(), Rows{Row{"šč"}});
    parser.setEncoding(TextEncoding::isoLatin1);
    EXPECT_EQ(parser.parseString(bytes.data() + bytes.size(), bytes.data()), "¹è");
    parser.setEncoding(TextEncoding::utf8);
    // B9 cannot begin a UTF-8 sequence and E8 lacks its two continuation bytes, so each is
    // replaced.
    EXPECT_EQ(parser.parseFile(), Rows{Row{std::string(replacementCharacter) + std::string(replacementCharacter)}});
}

} // namespace
