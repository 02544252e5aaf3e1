/*
 * Splits a delimited file into UTF-8 fields while holding one chunk and one field in memory. The
 * scan carries the open field, the quote state and the row state over chunk ends and hands
 * finished fields to a visitor, which for whole-file parsing gathers them into rows. Quotes stay
 * in the bytes until a field is complete and go before the conversion to UTF-8. A delimiter once
 * found stays set when another file is opened.
 */
#include "structures/formats/CSVParser.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <utility>

using namespace std::string_view_literals;

namespace {

constexpr char quote = '"';

bool isLineBreak(char byte) {
    return byte == '\r' || byte == '\n';
}

void removeQuoting(std::string& field) {
    // A lone quote can't be both the opening and the closing one, hence the size check.
    const bool isEnclosed = field.size() >= 2 && field.front() == quote && field.back() == quote;
    const std::size_t end = field.size() - isEnclosed;
    std::size_t kept = 0;
    // Works in place, as the write position never passes the read position: "a""b" becomes a"b.
    for (std::size_t i = isEnclosed; i < end; ++i) {
        field[kept++] = field[i];
        if (field[i] == quote && i + 1 < end && field[i + 1] == quote)
            ++i;
    }
    field.resize(kept);
}

} // namespace

void CSVParser::setBufferSize(int bytes) {
    m_bufferSize = static_cast<std::size_t>(std::max(bytes, 1));
}

bool CSVParser::openFileWithPath(const std::string& path) {
    m_fileHandle = openRegularFile(path);
    return static_cast<bool>(m_fileHandle);
}

char CSVParser::autodetectDelimiter() {
    std::vector<char> buffer(m_bufferSize);
    const std::string_view chunk = m_fileHandle.readAt(0, buffer);
    // The suffix keeps the zero byte in the set, so the search ends there too. An answer of 0
    // leaves the delimiter as it was.
    const std::size_t found = chunk.find_first_of(",;\t\r\n\0"sv);
    if (found == chunk.npos || chunk[found] == '\0' || isLineBreak(chunk[found]))
        return 0;
    return m_delimiter = chunk[found];
}

std::vector<CSVParser::Row> CSVParser::parseFile() {
    std::vector<Row> rows;
    Row row;
    const bool hadMemory = visitFields([&](std::string_view field, bool endsRow) {
        row.emplace_back(field);
        // Fields after the last row end are never pushed, which drops an unfinished row.
        if (endsRow)
            rows.push_back(std::exchange(row, {}));
        return true;
    });
    if (!hadMemory) {
        // The rows read so far are given up first, to free memory for the message.
        rows.clear();
        rows.push_back({outOfMemory});
    }
    return rows;
}

bool CSVParser::visitFields(const FieldVisitor& visit) {
    try {
        scan(visit);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

std::string CSVParser::parseString(const char* end, const char* lastStop) const {
    std::string field(lastStop, end);
    convertToText(field);
    return field;
}

void CSVParser::scan(const FieldVisitor& visit) {
    std::vector<char> buffer(m_bufferSize);
    if (m_delimiter == 0 && (m_delimiter = findDelimiter(buffer)) != 0)
        std::printf("delim is %c / %d :-)\n", m_delimiter, m_delimiter);

    std::string field; // Carries the start of a field over the end of a chunk.
    bool isQuoted = false;
    bool rowHasFields = false;
    const auto closeField = [&](bool endsRow) {
        // The line feed of a CR LF pair finds nothing to close and gives no row. A line that holds
        // only "" does give one, with an empty field, since its quotes still stand in the field.
        if (endsRow && !rowHasFields && field.empty())
            return true;
        rowHasFields = !endsRow;
        convertToText(field);
        const bool readsOn = visit(field, endsRow);
        field.clear();
        return readsOn;
    };

    std::string_view chunk;
    for (std::size_t offset = 0; !(chunk = m_fileHandle.readAt(offset, buffer)).empty(); offset += chunk.size()) {
        std::size_t start = 0;
        for (std::size_t i = 0; i < chunk.size(); ++i) {
            const char byte = chunk[i];
            if (byte == quote) {
                isQuoted = !isQuoted; // A doubled quote turns it twice.
            } else if (!isQuoted && (isLineBreak(byte) || (byte == m_delimiter && byte != 0))) {
                field.append(chunk, start, i - start);
                start = i + 1;
                if (!closeField(isLineBreak(byte)))
                    return;
            }
        }
        field.append(chunk, start);
    }
    // A last line without a line break ends here.
    if (!isQuoted)
        closeField(true);
}

char CSVParser::findDelimiter(std::span<char> buffer) const {
    std::string_view chunk;
    for (std::size_t offset = 0; !(chunk = m_fileHandle.readAt(offset, buffer)).empty(); offset += chunk.size()) {
        if (const std::size_t found = chunk.find_first_of(",;\t\r\n"); found != chunk.npos)
            return isLineBreak(chunk[found]) ? '\0' : chunk[found];
    }
    return 0;
}

void CSVParser::convertToText(std::string& field) const {
    if (field.find(quote) != std::string::npos)
        removeQuoting(field);
    convertToUtf8(field, m_encoding);
}
