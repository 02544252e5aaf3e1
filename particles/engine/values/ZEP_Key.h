#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

/// A case-sensitive name, resolved once when it is made from text. Copying, comparing and looking it up in a key
/// table touch no characters, so code that sets a key on every particle keeps the `ZEP_Key` and not the text.
class ZEP_Key {
public:
    ZEP_Key() : ZEP_Key(std::string_view()) {}
    ZEP_Key(const char* text) : ZEP_Key(text ? std::string_view(text) : std::string_view()) {}
    ZEP_Key(const std::string& text) : ZEP_Key(std::string_view(text)) {}
    ZEP_Key(std::string_view text);

    const std::string& text() const { return m_name->text; }

    /// A small number that no other key has.
    std::size_t index() const { return m_name->index; }

    /// What follows `prefix` in a key such as "type/size". The prefix ends with its slash.
    std::optional<ZEP_Key> after(std::string_view prefix) const {
        if (!m_name->hasSlash || !text().starts_with(prefix))
            return {};
        return ZEP_Key(std::string_view(text()).substr(prefix.size()));
    }

    friend bool operator==(const ZEP_Key&, const ZEP_Key&) = default;

private:
    struct Name {
        std::string text;
        std::size_t index;
        bool hasSlash;
    };

    const Name* m_name;
};
