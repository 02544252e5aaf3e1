/*
 * Enters a family of ports with its patch, and changes, saves and restores their number through
 * the subclass's `size` and `resize`.
 */
#include "particles/patches/ports/DynamicPorts.h"

DynamicPorts::DynamicPorts(ParticlePatch* patch, std::string countKey) : m_countKey(std::move(countKey)) {
    patch->m_dynamicPorts.insert(patch->m_dynamicPorts.begin(), this);
}

void DynamicPorts::add() {
    if (size() < maxFamilyPorts)
        resize(size() + 1);
}

void DynamicPorts::remove() {
    if (size() > 1)
        resize(size() - 1);
}

void DynamicPorts::save(OrderedDictionary& state) const {
    state.setObject(size(), m_countKey);
}

void DynamicPorts::restore(const QCStructure& state) {
    // Going down to 0 first drops the old ports even when the saved count equals the present one.
    resize(0);
    resize(countIn(state).value());
}

PortDeclaration DynamicPorts::numbered(const std::string& stem, std::size_t index, PortAttributes attributes) {
    return {stem + " " + std::to_string(index + 1), std::move(attributes)};
}

std::optional<std::size_t> DynamicPorts::countIn(const QCStructure& state) const {
    const Value& saved = state.memberForKey(m_countKey);
    // A state without the key is valid and means 0 ports.
    return saved.isEmpty() ? 0 : savedPortCount(saved);
}
