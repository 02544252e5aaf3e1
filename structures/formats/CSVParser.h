#pragma once

#include "structures/formats/RegularFile.h"
#include "structures/formats/TextEncoding.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// Reads a delimited text file in chunks, in time linear in its length. Fields in double quotes may hold delimiters
/// and line breaks. Empty lines give no rows, and a last row whose quote is never closed is dropped.
class CSVParser {
public:
    using Row = std::vector<std::string>;
    static constexpr const char* outOfMemory = "ERROR: Could not allocate bytes for buffer";

    /// Takes each field as UTF-8 text that is valid during the call; answers whether to read on.
    using FieldVisitor = std::function<bool(std::string_view field, bool endsRow)>;

    /// 0 while unknown: parsing then takes the first comma, semicolon or tab of the first line.
    char delimiter() const { return m_delimiter; }
    void setDelimiter(char delimiter) { m_delimiter = delimiter; }

    /// The size of a chunk in bytes, at least 1. It has no bearing on the rows.
    void setBufferSize(int bytes);
    void setEncoding(TextEncoding encoding) { m_encoding = encoding; }

    /// False unless the path names a regular file that can be read.
    bool openFileWithPath(const std::string& path);
    void closeFile() { m_fileHandle = {}; }

    /// Takes and answers the first comma, semicolon or tab of the first line, as far as the first chunk holds it.
    /// Answers 0 when there is none.
    char autodetectDelimiter();

    /// Every row, from the start of the file. When memory runs out, one row that holds `outOfMemory`.
    std::vector<Row> parseFile();

    /// Parses from the start of the file without keeping anything. The fields of a dropped row are visited too, but
    /// none of them ends it. False when memory ran out.
    bool visitFields(const FieldVisitor& visit);

    /// The text of the field whose bytes run from `lastStop` up to `end`. No white space is trimmed.
    std::string parseString(const char* end, const char* lastStop) const;

private:
    void scan(const FieldVisitor& visit);
    char findDelimiter(std::span<char> buffer) const;
    void convertToText(std::string& field) const;

    FileHandle m_fileHandle;
    std::size_t m_bufferSize = 256 * 1024;
    char m_delimiter = 0;
    TextEncoding m_encoding = TextEncoding::isoLatin2;
};
