#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

/// Reads named sections of key and value texts, as in `TextureParams { texturesize = 64 division 4 }`.
///
/// Blanks or equal signs part a key from its value. A value ends at the next blank (not at a brace) unless it stands
/// in double quotes. Block comments may stand wherever a name, a key or a value could begin.
class ConfigReader {
public:
    using Section = std::map<std::string, std::string, std::less<>>;

    /// Adds the file's sections. False, with a line on standard error, if it is no regular file that can be opened.
    bool readConfig(const char* fileName);

    /// Adds the sections of `text`. Never fails: what is unfinished at the end is dropped.
    void parse(std::string_view text);

    /// The section's entries; none if it is missing.
    const Section& section(std::string_view name) const;

    /// The key's value; empty if it is missing.
    static const std::string& value(const Section& section, std::string_view key);

    static std::string valueOr(const std::string& text, const char* fallback);

    /// The number that `text` begins with, else `fallback`.
    static double toDouble(const std::string& text, double fallback);

    /// The decimal, octal (010) or hexadecimal (0x10) number that `text` begins with, else `fallback`. Saturates.
    static int toInt(const std::string& text, int fallback);

    std::map<std::string, Section, std::less<>> m_sections;
};
