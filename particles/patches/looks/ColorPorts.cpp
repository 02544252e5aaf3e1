/*
 * Keeps a list of colour ports that can grow and shrink, and turns it into the engine's colour
 * table. The base saves and restores its own state first, and this code adds four numbers for each
 * port.
 */
#include "particles/patches/looks/ColorPorts.h"

#include "particles/patches/ports/EngineInputs.h"

#include <algorithm>

namespace {

// The length of this array is also the number of ports that a new patch starts with.
constexpr std::array<Color, 4> presets{{{1, 0.8, 1, 0.5}, {0.8, 1, 1, 0.5}, {1, 1, 0.8, 0.5}, {1, 1, 1, 0.5}}};

// Saving and restoring both walk this list, so their keys can't drift apart.
constexpr std::pair<char, double Color::*> savedComponents[] = {
    {'r', &Color::red}, {'g', &Color::green}, {'b', &Color::blue}, {'a', &Color::alpha}};

} // namespace

ColorPorts::ColorPorts(ParticlePatch* patch)
    : DynamicPorts(patch, "colorArrayCount"), m_ports(patch, declare, presets.size()) {}

bool ColorPorts::wasUpdated() const {
    return std::ranges::any_of(m_ports, &QCColorPort::wasUpdated);
}

ZEP_RgbaTable ColorPorts::table() const {
    ZEP_RgbaTable table;
    // The table keeps the order of the ports, and is empty if there are none.
    for (const QCColorPort* port : m_ports)
        table.push_back(engineColorOf(*port));
    return table;
}

void ColorPorts::save(OrderedDictionary& state) const {
    DynamicPorts::save(state);
    for (std::size_t index = 0; index < size(); ++index) {
        const Color color = m_ports[index].getRedGreenBlueAlpha();
        // Adding a char to a string joins them, so the green of index 1 goes under "g1".
        for (const auto& [letter, component] : savedComponents)
            state.setObject(color.*component, letter + std::to_string(index));
    }
}

void ColorPorts::restore(const QCStructure& state) {
    // Has to come first, as the loop below covers the ports that exist after it.
    DynamicPorts::restore(state);
    for (std::size_t index = 0; index < size(); ++index) {
        Color color;
        for (const auto& [letter, component] : savedComponents)
            color.*component = state.memberForKey(letter + std::to_string(index)).doubleValue();
        m_ports[index].setRedGreenBlueAlpha(color);
    }
}

PortDeclaration ColorPorts::declare(std::size_t index) {
    // The presets repeat: index 5 gives 5 % 4 = 1, the second one.
    return numbered("Color", index, {.defaultValue = presets[index % presets.size()]});
}
