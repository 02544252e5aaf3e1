#pragma once

#include "particles/engine/forces/ZEP_ForceObject.h"

/// The same acceleration everywhere, by mass. It neither moves nor ages.
/// Keys: "gravity", a vector or the y component alone.
class ZEP_Gravity final : public ZEP_Keyed<ZEP_Gravity, ZEP_ForceObject> {
public:
    ZEP_Gravity(float gx, float gy, float gz) : m_gravity{gx, gy, gz} {}

    static const Keys& keys();

    std::unique_ptr<ZEP_Object> clone() const override { return std::make_unique<ZEP_Gravity>(*this); }
    void step(float) override {}
    void update(float) override {}
    Vector3f forceAt(const Vector3f&, const Vector3f&) const override { return m_gravity; }
    ZEP_BoundingBox boundingBox() const override { return everywhere; }

    Vector3f m_gravity;
};
