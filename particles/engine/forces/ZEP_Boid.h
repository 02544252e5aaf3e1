#pragma once

#include "particles/engine/forces/ZEP_ForceObject.h"

/// Makes bodies flock with it, by mass. It acts only for a second or two around the middle of its life.
/// Keys: "epsilon", "range", "cohesion", "alignment", "separation".
class ZEP_Boid final : public ZEP_Keyed<ZEP_Boid, ZEP_ForceObject> {
public:
    static const Keys& keys();

    std::unique_ptr<ZEP_Object> clone() const override { return std::make_unique<ZEP_Boid>(*this); }
    Vector3f forceAt(const Vector3f& velocity, const Vector3f& position) const override;
    ZEP_BoundingBox boundingBox() const override { return ZEP_BoundingBox::around(m_location, m_range); }

    float m_epsilon = 0.01f; ///< Nearer bodies feel nothing.
    float m_range = 1;       ///< Farther bodies feel nothing.
    float m_cohesion = 1;    ///< Pulls bodies towards it.
    float m_alignment = 1;   ///< Steers their velocity towards its own.
    float m_separation = 1;  ///< Pushes them away, and wins at short distances.
    float m_maxForce = 1;
};
