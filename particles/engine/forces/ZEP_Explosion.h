#pragma once

#include "particles/engine/forces/ZEP_ForceObject.h"

/// A ball that grows over its life, one second unless set, and drives the bodies inside it outwards, by mass.
/// It doesn't move and applies neither looks nor operators. Keys: "range", "magnitude", "currentshockrange".
class ZEP_Explosion final : public ZEP_Keyed<ZEP_Explosion, ZEP_ForceObject> {
public:
    ZEP_Explosion() { m_ageLimit = 1; }

    static const Keys& keys();

    std::unique_ptr<ZEP_Object> clone() const override { return std::make_unique<ZEP_Explosion>(*this); }
    void step(float dt) override;
    Vector3f forceAt(const Vector3f& velocity, const Vector3f& position) const override;
    ZEP_BoundingBox boundingBox() const override { return ZEP_BoundingBox::around(m_location, m_range); }

    float m_range = 1;             ///< The radius at the age limit.
    float m_magnitude = 1;         ///< The outward speed that bodies are driven towards.
    float m_currentShockRange = 0; ///< The radius now.
};
