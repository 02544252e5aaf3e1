#pragma once

#include "particles/engine/forces/ZEP_ForceObject.h"

/// Spins the bodies inside a cylinder about its axis and holds them in their orbits, by area.
/// Keys: "axes", "magnitude", "epsilon", "range" (also the height, until that is set), "height", "faderange",
/// "maxforce", "strength" (at least 1), "gravitate", "minradius", "vortexed".
class ZEP_Vortex final : public ZEP_Keyed<ZEP_Vortex, ZEP_ForceObject> {
public:
    ZEP_Vortex() { m_forceType = byArea; }

    static const Keys& keys();

    std::unique_ptr<ZEP_Object> clone() const override { return std::make_unique<ZEP_Vortex>(*this); }
    void step(float dt) override;
    Vector3f forceAt(const Vector3f& velocity, const Vector3f& position) const override;
    ZEP_BoundingBox boundingBox() const override;

    Vector3f m_axes{0, 0, 1}; ///< The axis, of length 1 or 0.
    float m_magnitude = 1;    ///< Radians per second.
    float m_epsilon = 0.2f;   ///< The tightest orbit that the inward pull is reckoned for.
    float m_range = 1;        ///< The cylinder's radius.
    float m_height = 1;       ///< Half the cylinder's length.
    float m_fadeRange = 0.7f; ///< The share of the radius beyond which the spin fades out.
    float m_maxForce = 1e10f;
    float m_strength = 1;     ///< Multiplies the whole force.
    float m_gravitate = 1;    ///< Multiplies the radial part.
    float m_minRadius = 0;    ///< Nearer to the axis, the radial part has a fixed size.
    double m_vortexed = 0;    ///< The radians that it has turned.
    bool m_heightSet = false; ///< "range" leaves the height alone.

private:
    /// The speed about the axis that a body at this distance from it is driven towards.
    float targetSpeed(float distance) const;
};
