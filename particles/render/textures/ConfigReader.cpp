#include "particles/render/textures/ConfigReader.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

constexpr std::string_view blanks = " \t\n\v\f\r";
constexpr std::string_view separators = " \t\n\v\f\r=";
constexpr std::string_view nameEnds = " \t\n\v\f\r{";

/// Consumes a text from its front. Once the text has run out, every operation takes nothing.
class Scanner {
public:
    explicit Scanner(std::string_view text) : m_rest(text) {}

    bool atEnd() const { return m_rest.empty(); }

    bool take(char expected) {
        const bool found = m_rest.starts_with(expected);
        drop(found ? 1 : 0);
        return found;
    }

    /// The next byte, whatever it is, and those after it up to one of `ends`.
    std::string_view takeWord(std::string_view ends) { return takeFirst(m_rest.find_first_of(ends, 1)); }

    /// What stands before the closing quote, which is consumed too.
    std::string_view takeQuoted() {
        const std::string_view text = takeFirst(m_rest.find('"'));
        drop(1);
        return text;
    }

    /// Passes over comments and the bytes of `ignored`.
    void skip(std::string_view ignored) {
        do
            drop(m_rest.find_first_not_of(ignored));
        while (skipComment());
    }

    /// Passes over everything up to and including the first `mark` outside a comment.
    void skipPast(char mark) {
        while (!atEnd() && !take(mark)) {
            if (!skipComment())
                drop(1);
        }
    }

private:
    bool skipComment() {
        if (!m_rest.starts_with("/*"))
            return false;
        drop(m_rest.find("*/", 1)); // The opening star may also be the closing one.
        drop(2);
        return true;
    }

    std::string_view takeFirst(std::size_t count) {
        const std::string_view first = m_rest.substr(0, count);
        drop(count);
        return first;
    }

    void drop(std::size_t count) { m_rest.remove_prefix(std::min(count, m_rest.size())); }

    std::string_view m_rest;
};

/// The entries up to the closing brace; nothing if the text ends first.
std::optional<ConfigReader::Section> readEntries(Scanner& scanner) {
    ConfigReader::Section entries;
    while (!scanner.atEnd()) {
        scanner.skip(blanks);
        if (scanner.take('}'))
            return entries;
        const std::string key(scanner.takeWord(separators));
        scanner.skip(separators);
        if (scanner.take('}'))
            return entries;
        entries[key] = scanner.take('"') ? scanner.takeQuoted() : scanner.takeWord(blanks);
    }
    return {};
}

} // namespace

bool ConfigReader::readConfig(const char* fileName) {
    std::ifstream file;
    // Opening a pipe would block, and a device may never end.
    if (std::error_code ignored; std::filesystem::is_regular_file(fileName, ignored))
        file.open(fileName, std::ios::binary);
    if (!file.is_open()) {
        std::fprintf(stderr, "%s # Failed to open file \"%s\"\n", "ConfigReader::readConfig", fileName);
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    parse(text.view());
    return true;
}

void ConfigReader::parse(std::string_view text) {
    Scanner scanner(text);
    while (!scanner.atEnd()) {
        scanner.skip(blanks);
        const std::string name(scanner.takeWord(nameEnds));
        scanner.skipPast('{');
        if (std::optional<Section> entries = readEntries(scanner))
            m_sections[name] = std::move(*entries);
    }
}

const ConfigReader::Section& ConfigReader::section(std::string_view name) const {
    static const Section none;
    const auto found = m_sections.find(name);
    return found != m_sections.end() ? found->second : none;
}

const std::string& ConfigReader::value(const Section& section, std::string_view key) {
    static const std::string none;
    const auto found = section.find(key);
    return found != section.end() ? found->second : none;
}

std::string ConfigReader::valueOr(const std::string& text, const char* fallback) {
    return text.empty() ? fallback : text;
}

double ConfigReader::toDouble(const std::string& text, double fallback) {
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    return end != text.c_str() ? number : fallback;
}

int ConfigReader::toInt(const std::string& text, int fallback) {
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 0);
    return end != text.c_str() ? static_cast<int>(std::clamp<long>(number, INT_MIN, INT_MAX)) : fallback;
}
