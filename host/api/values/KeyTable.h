#pragma once

#include "host/api/values/Counted.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The index that a key stands for: 7 for "7", none for "07", "-7" or "X".
std::optional<std::size_t> indexOfKey(std::string_view key);

/// The text of a key, held once by all the tables that hold the key, with its hash and its index worked out when it
/// is made. A key read from a file once costs its length once, however many structures use it.
class StructureKey {
public:
    explicit StructureKey(std::string text);
    explicit StructureKey(std::string_view text) : StructureKey(std::string(text)) {}
    explicit StructureKey(const char* text) : StructureKey(std::string(text)) {}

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

/// Keys in order, each found in constant time.
class KeyTable {
public:
    /// The position of a key that isn't there: beyond every count.
    static constexpr std::size_t absent = SIZE_MAX;

    KeyTable() = default;
    explicit KeyTable(std::vector<StructureKey> keys);
    /// Each text becomes a key.
    explicit KeyTable(std::span<const std::string> texts);

    const std::vector<StructureKey>& keys() const { return m_keys; }

    std::size_t positionOf(std::string_view key) const {
        return isLetter(key) ? letterPosition(key) : search(key, hashOf(key));
    }
    /// Takes no more than the key's hash and, unless it is the very key that the table holds, a comparison.
    std::size_t positionOf(const StructureKey& key) const { return isLetter(key) ? letterPosition(key) : search(key); }

    /// Of a key that is there twice, the first is found.
    void append(StructureKey key);
    void append(std::string_view key) { append(StructureKey(key)); }

private:
    friend class StructureKey;

    /// The fields of vertices are single capitals. They need no hashing.
    static bool isLetter(std::string_view key) { return key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z'; }
    std::size_t letterPosition(std::string_view key) const { return std::size_t{m_letters[key[0] - 'A']} - 1; }

    static std::size_t hashOf(std::string_view key);
    std::size_t search(std::string_view key, std::size_t hash) const;
    std::size_t search(const StructureKey& key) const;
    template <class Key>
    std::size_t slotOf(const Key& key, std::size_t hash) const;
    void enter(std::size_t position);
    void rebuildIndex();

    std::vector<StructureKey> m_keys;
    // Both hold a position + 1, so that 0 marks a free place.
    std::array<std::uint32_t, 26> m_letters{};
    std::vector<std::uint32_t> m_slots; ///< Open addressing; a power of two long and at most half full.
};
