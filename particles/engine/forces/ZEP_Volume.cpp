/*
 * Tests points against a turned ellipsoid, bounds it and draws random points from it.
 */
#include "particles/engine/forces/ZEP_Volume.h"

#include <algorithm>

float ZEP_VolumeEllipsoid::weight(const Vector3f& point) const {
    const Vector3f turned = m_orientation * point;
    const Vector3f inRadii{turned.x / m_radii.x, turned.y / m_radii.y, turned.z / m_radii.z};
    // With radii {2, 1, 1} and no turn, the point {1, 0, 0} gives 0.25 and so counts as inside.
    return dot(inRadii, inRadii) < 1 ? 1 : 0;
}

ZEP_BoundingBox ZEP_VolumeEllipsoid::boundingBox() const {
    // A cube of the largest radius holds the ellipsoid however it is turned, so the orientation is
    // left out.
    return ZEP_BoundingBox::around(zepZeroVector, std::max({m_radii.x, m_radii.y, m_radii.z}));
}

Vector3f ZEP_VolumeEllipsoid::randomPoint() {
    const Vector3f direction = normalised(Vector3f{m_random->next(), m_random->next(), m_random->next()});
    return m_orientation * (scaled(direction, m_radii) * m_random->next());
}
