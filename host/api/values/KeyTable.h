#pragma once

#include "host/api/values/StructureKey.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
        return isLetter(key) ? letterPosition(key) : search(key, StructureKey::hashOf(key));
    }
    /// Takes no more than the key's hash and, unless it is the very key that the table holds, a comparison.
    std::size_t positionOf(const StructureKey& key) const { return isLetter(key) ? letterPosition(key) : search(key); }

    /// Of a key that is there twice, the first is found.
    void append(StructureKey key);
    void append(std::string_view key) { append(StructureKey(key)); }

private:
    /// The fields of vertices are single capitals. They need no hashing.
    static bool isLetter(std::string_view key) { return key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z'; }
    std::size_t letterPosition(std::string_view key) const { return std::size_t{m_letters[key[0] - 'A']} - 1; }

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
