#pragma once

#include "host/api/values/Counted.h"

#include <optional>
#include <string>
#include <string_view>

/// The index that a key stands for: 7 for "7", none for "07", "-7" or "X".
std::optional<std::size_t> indexOfKey(std::string_view key);

/// The text of a key, held once by all the tables that hold the key, with its hash and its index worked out when it
/// is made. A key read from a file once costs its length once, however many structures use it.
class StructureKey {
public:
    explicit StructureKey(std::string text);
    explicit StructureKey(std::string_view text) : StructureKey(std::string(text)) {}
    explicit StructureKey(const char* text) : StructureKey(std::string(text)) {}

    /// The hash of a key of that text, the same as `hash()` of the key.
    static std::size_t hashOf(std::string_view text);

    std::string_view text() const { return m_shared->text; }
    operator std::string_view() const { return text(); }
    std::size_t hash() const { return m_shared->hash; }
    /// As `indexOfKey` gives it.
    std::optional<std::size_t> index() const { return m_shared->index; }

    /// Keys of the same text are the same key.
    bool operator==(const StructureKey& other) const {
        return m_shared == other.m_shared || (hash() == other.hash() && text() == other.text());
    }
    friend bool operator==(const StructureKey& key, std::string_view text) { return key.text() == text; }

private:
    struct Shared final : Counted {
        explicit Shared(std::string keyText);
        std::string text;
        std::size_t hash;
        std::optional<std::size_t> index;
    };
    Ref<const Shared> m_shared;
};
