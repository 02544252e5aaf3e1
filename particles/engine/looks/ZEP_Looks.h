#pragma once

#include "particles/engine/looks/ZEP_Rgba.h"

#include <memory>

class ZEP_Particle;

/// Computes the colour of one particle.
class ZEP_Looks {
public:
    virtual ~ZEP_Looks() = default;

    virtual ZEP_Rgba getColor() const { return zepWhite; }
    virtual std::unique_ptr<ZEP_Looks> clone() const = 0;

    const ZEP_Particle* m_particle = nullptr; ///< The owner; null until a particle takes the looks.
};

/// A counted handle on something that its holders share and don't change.
template <class T>
using ZEP_ReferenceObject = std::shared_ptr<const T>;

/// Walks a colour ramp from a particle's birth to its age limit.
class ZEP_LooksColorTable final : public ZEP_Looks {
public:
    /// Keeps a copy of the table, which its clones share.
    explicit ZEP_LooksColorTable(const ZEP_RgbaTable& table) : m_table(std::make_shared<ZEP_RgbaTable>(table)) {}

    ZEP_Rgba getColor() const override;
    std::unique_ptr<ZEP_Looks> clone() const override { return std::make_unique<ZEP_LooksColorTable>(*this); }

    ZEP_ReferenceObject<ZEP_RgbaTable> m_table;
};
