#pragma once

#include "strokes/common/DriftingPoint.h"
#include "strokes/ribbon/BoundedList.h"

/// A particle that starts at rest and drifts with a fixed field of noise.
struct VParticle : DriftingPoint {
    explicit VParticle(Vec3f point) : DriftingPoint(point, {}) {}

    void applySimplex2D(float amount);
};

/// The particles of one trail, which fades to nothing at the oldest.
class VParticleList : public BoundedList<VParticle> {
public:
    /// Takes one draw from the C library's generator.
    void addParticle(Vec3f point) { m_items.emplace_back(point); }
    void addParticle(double x, double y, double z) { addParticle(Vec3d{x, y, z}.as<float>()); }

    void applySimplex2D(float amount);
    void update();

    /// Sends the vertices of a line strip that the caller has begun.
    void drawSimpleColored(const Color& colour) const;
};
