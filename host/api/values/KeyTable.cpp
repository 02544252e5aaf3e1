#include "host/api/values/KeyTable.h"

#include <bit>
#include <charconv>
#include <random>

namespace {

/// A polynomial hash with its bits stirred. Its base is drawn by chance, so that no file can choose keys that crowd
/// together and take quadratic time. Nothing but the speed depends on it.
std::size_t hashOf(std::string_view key) {
    constexpr std::uint64_t prime = (std::uint64_t{1} << 31) - 1;
    constexpr std::uint64_t golden = 0x9E3779B97F4A7C15;
    static const std::uint64_t base = 256 + std::random_device()() % (prime - 256);
    std::uint64_t hash = 1;
    for (const unsigned char byte : key)
        hash = (hash + byte) * base % prime;
    hash *= golden;
    return (hash ^ hash >> 32) * golden >> 32;
}

} // namespace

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
    std::size_t slot = hashOf(key) & mask;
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
