#include "host/api/values/KeyTable.h"

#include <bit>
#include <charconv>

std::optional<std::size_t> indexOfKey(std::string_view key) {
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
    if (error != std::errc() || end != key.data() + key.size() || (key.size() > 1 && key[0] == '0'))
        return {};
    return index;
}

KeyTable::KeyTable(std::vector<std::string> keys) : m_keys(std::move(keys)) {
    rebuildIndex();
}

void KeyTable::append(std::string key) {
    m_keys.push_back(std::move(key));
    if (2 * m_keys.size() > m_slots.size())
        rebuildIndex();
    else
        enter(m_keys.size() - 1);
}

std::size_t KeyTable::search(std::string_view key) const {
    return m_slots.empty() ? absent : std::size_t{m_slots[slotOf(key)]} - 1;
}

/// The slot that holds the key, or the free one that would.
std::size_t KeyTable::slotOf(std::string_view key) const {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = std::hash<std::string_view>()(key) & mask;
    while (m_slots[slot] != 0 && m_keys[m_slots[slot] - 1] != key)
        slot = (slot + 1) & mask;
    return slot;
}

void KeyTable::enter(std::size_t position) {
    const std::string& key = m_keys[position];
    std::uint32_t& entry = isLetter(key) ? m_letters[key[0] - 'A'] : m_slots[slotOf(key)];
    if (entry == 0)
        entry = static_cast<std::uint32_t>(position + 1);
}

void KeyTable::rebuildIndex() {
    m_slots.assign(std::bit_ceil(2 * m_keys.size() + 8), 0);
    for (std::size_t position = 0; position < m_keys.size(); ++position)
        enter(position);
}
