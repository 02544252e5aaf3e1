#pragma once

#include "particles/engine/forces/ZEP_ForceObject.h"
#include "particles/engine/forces/ZEP_Volume.h"

/// Brakes the bodies inside a volume, by area. Keys: "magnitude", which cannot be read.
class ZEP_Damping final : public ZEP_Keyed<ZEP_Damping, ZEP_ForceObject> {
public:
    ZEP_Damping() { m_forceType = byArea; }

    static const Keys& keys();

    std::unique_ptr<ZEP_Object> clone() const override { return std::make_unique<ZEP_Damping>(*this); }
    Vector3f forceAt(const Vector3f& velocity, const Vector3f& position) const override;
    ZEP_BoundingBox boundingBox() const override { return m_volume->boundingBox().movedBy(m_location); }

    void setMagnitude(float magnitude) { m_magnitude = magnitude; }

    /// Never null.
    ZEP_ClonablePointer<ZEP_Volume> m_volume = std::make_unique<ZEP_VolumeEllipsoid>(Vector3f{1000, 1000, 1000});
    float m_magnitude = 1; ///< The share of its velocity that a body loses in a second.
};
