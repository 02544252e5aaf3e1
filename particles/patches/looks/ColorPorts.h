#pragma once

#include "particles/engine/looks/ZEP_Rgba.h"
#include "particles/patches/ports/DynamicPorts.h"

/// The dynamic ports "Color 1", "Color 2" …, which start with four preset colours in turn. Their colours are saved
/// under "r0", "g0", "b0", "a0", "r1" …; a component that is missing from a state is 0.
class ColorPorts final : public DynamicPorts {
public:
    explicit ColorPorts(ParticlePatch* patch);

    /// Whether a colour changed. Adding or removing a port is no change.
    bool wasUpdated() const;
    ZEP_RgbaTable table() const;

    void save(OrderedDictionary& state) const override;
    void restore(const QCStructure& state) override;

private:
    static PortDeclaration declare(std::size_t index);

    std::size_t size() const override { return m_ports.size(); }
    void resize(std::size_t count) override { m_ports.resize(count); }

    PortFamily<QCColorPort> m_ports;
};
