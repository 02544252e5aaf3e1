/*
 * Keeps keys in order and finds their positions through an index that has one place per capital
 * letter and hashed slots for other keys. Entering and searching share one probe, and the index is
 * rebuilt when the slots grow too few.
 */
#include "host/api/values/KeyTable.h"

#include <bit>

KeyTable::KeyTable(std::vector<StructureKey> keys) : m_keys(std::move(keys)) {
    rebuildIndex();
}

KeyTable::KeyTable(std::span<const std::string> texts) : m_keys(texts.begin(), texts.end()) {
    rebuildIndex();
}

void KeyTable::append(StructureKey key) {
    m_keys.push_back(std::move(key));
    // From no slots, the first key makes 16 and the ninth, as 18 exceeds 16, makes 32.
    if (2 * m_keys.size() > m_slots.size())
        rebuildIndex();
    else
        enter(m_keys.size() - 1);
}

std::size_t KeyTable::search(std::string_view key, std::size_t hash) const {
    // A free slot holds 0, and 0 - 1 wraps round to absent.
    return m_slots.empty() ? absent : std::size_t{m_slots[slotOf(key, hash)]} - 1;
}

std::size_t KeyTable::search(const StructureKey& key) const {
    return m_slots.empty() ? absent : std::size_t{m_slots[slotOf(key, key.hash())]} - 1;
}

/// The slot that holds the key, or the free one that would.
template <class Key>
std::size_t KeyTable::slotOf(const Key& key, std::size_t hash) const {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = hash & mask;
    // At least half the slots are free, so the probe ends.
    while (m_slots[slot] != 0 && !(m_keys[m_slots[slot] - 1].hash() == hash && m_keys[m_slots[slot] - 1] == key))
        slot = (slot + 1) & mask;
    return slot;
}

void KeyTable::enter(std::size_t position) {
    const StructureKey& key = m_keys[position];
    std::uint32_t& entry = isLetter(key) ? m_letters[key.text()[0] - 'A'] : m_slots[slotOf(key, key.hash())];
    // An earlier equal key keeps its entry.
    if (entry == 0)
        entry = static_cast<std::uint32_t>(position + 1);
}

void KeyTable::rebuildIndex() {
    m_slots.assign(std::bit_ceil(2 * m_keys.size() + 8), 0);
    for (std::size_t position = 0; position < m_keys.size(); ++position)
        enter(position);
}
