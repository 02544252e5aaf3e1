/*
 * Builds a collider of one quad, with a search region around its corners. A change of corners,
 * culling or range rebuilds the mesh; the surface numbers, visibility and colour are passed on
 * separately.
 */
#include "particles/patches/colliders/ParticleColliderQuadPatch.h"

#include <algorithm>

namespace {

/// The box of the corners, grown by `margin` on every side.
ZEP_BoundingBox boxAround(const Vector3f& a, const Vector3f& b, const Vector3f& c, const Vector3f& d, float margin) {
    // With a braced list std::minmax returns copies; its two-argument form would return
    // references, which could dangle here.
    const auto [lowX, highX] = std::minmax({a.x, b.x, c.x, d.x});
    const auto [lowY, highY] = std::minmax({a.y, b.y, c.y, d.y});
    const auto [lowZ, highZ] = std::minmax({a.z, b.z, c.z, d.z});
    // The margin gives a flat quad's box some depth: the default corners with range 1 span -1.5 to
    // 1.5 in x and z, and -1 to 1 in y.
    return {{lowX - margin, lowY - margin, lowZ - margin}, {highX + margin, highY + margin, highZ + margin}};
}

} // namespace

void ParticleColliderQuadPatch::execute() {
    ParticleObjectPatchAbstract::execute();
    auto& collider = object<ZEP_OpcodeCollision>();
    // The range is listed because the region is handed over only when the mesh is committed.
    if (m_surface.needsMesh(inputCorner1, inputCorner2, inputCorner3, inputCorner4, inputRange))
        buildMesh(collider);
    m_surface.sendUpdates(collider);
    copyIfUpdated(inputVisible, collider.m_visible);
    copyIfUpdated(inputColor, collider.m_color);
}

void ParticleColliderQuadPatch::buildMesh(ZEP_OpcodeCollision& collider) const {
    const Vector3f a = inputCorner1.vectorValue();
    const Vector3f b = inputCorner2.vectorValue();
    const Vector3f c = inputCorner3.vectorValue();
    const Vector3f d = inputCorner4.vectorValue();
    collider.clearMesh();
    collider.addQuad(a, b, c, d);
    m_surface.commit(collider, boxAround(a, b, c, d, inputRange.floatValue()));
}
