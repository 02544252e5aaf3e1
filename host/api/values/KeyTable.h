#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The index that a key stands for: 7 for "7", none for "07", "-7" or "X".
std::optional<std::size_t> indexOfKey(std::string_view key);

/// Keys in order, each found in constant time.
class KeyTable {
public:
    /// The position of a key that isn't there: beyond every count.
    static constexpr std::size_t absent = SIZE_MAX;

    KeyTable() = default;
    explicit KeyTable(std::vector<std::string> keys);

    const std::vector<std::string>& keys() const { return m_keys; }

    std::size_t positionOf(std::string_view key) const {
        return isLetter(key) ? std::size_t{m_letters[key[0] - 'A']} - 1 : search(key);
    }

    /// Of a key that is there twice, the first is found.
    void append(std::string key);

private:
    /// The fields of vertices are single capitals. They need no hashing.
    static bool isLetter(std::string_view key) { return key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z'; }

    std::size_t search(std::string_view key) const;
    std::size_t slotOf(std::string_view key) const;
    void enter(std::size_t position);
    void rebuildIndex();

    std::vector<std::string> m_keys;
    // Both hold a position + 1, so that 0 marks a free place.
    std::array<std::uint32_t, 26> m_letters{};
    std::vector<std::uint32_t> m_slots; ///< Open addressing; a power of two long and at most half full.
};
