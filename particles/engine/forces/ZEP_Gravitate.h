#pragma once

#include "particles/engine/forces/ZEP_ForceObject.h"

/// A pull towards its location that decays with distance, by mass.
/// Keys: "epsilon", "magnitude", "decaypower", "range", "maxforce".
class ZEP_Gravitate final : public ZEP_Keyed<ZEP_Gravitate, ZEP_ForceObject> {
public:
    static const Keys& keys();

    std::unique_ptr<ZEP_Object> clone() const override { return std::make_unique<ZEP_Gravitate>(*this); }
    Vector3f forceAt(const Vector3f& velocity, const Vector3f& position) const override;
    ZEP_BoundingBox boundingBox() const override { return ZEP_BoundingBox::around(m_location, m_range); }

    float m_epsilon = 0.2f; ///< Nearer bodies feel nothing.
    float m_magnitude = 1;  ///< The pull at distance 1; negative repels.
    float m_decayPower = 2;
    float m_range = 1; ///< Farther bodies feel nothing.
    float m_maxForce = 500;
};
