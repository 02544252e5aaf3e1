/*
 * Copies a plug-in mesh into the engine's collider, triangle by triangle. This happens when the
 * object port or the culling is updated while a mesh is present; bounce and drag are sent either
 * way.
 */
#include "particles/patches/colliders/ParticleColliderVorlek3DPatch.h"

#include <algorithm>

namespace {

Vector3f vectorOf(const Vorlek3DObject::Point& point) {
    return {point[0], point[1], point[2]};
}

} // namespace

void ParticleColliderVorlek3DPatch::execute() {
    ParticleObjectSubstantialPatchAbstract::execute();
    auto& collider = object<ZEP_OpcodeCollision>();
    // The shared pointer keeps the mesh alive while its spans are read.
    const std::shared_ptr<Vorlek3DObject> mesh = inputObject.Vorlek3DObjectValue();
    if (mesh && m_surface.needsMesh(inputObject))
        buildMesh(collider, *mesh);
    m_surface.sendUpdates(collider);
}

void ParticleColliderVorlek3DPatch::buildMesh(ZEP_OpcodeCollision& collider, const Vorlek3DObject& mesh) const {
    const std::span<const Vorlek3DObject::Face> faces = mesh.getFaces();
    const std::span<const Vorlek3DObject::Point> vertices = mesh.getVertices();
    const auto namesVertex = [&](int index) { return index >= 0 && index < std::ssize(vertices); };

    collider.clearMesh();
    // The plug-in's count is held to the span, since first() must not go past its end: a count of
    // 5 with 3 faces reads 3, and -1 reads none.
    for (const auto& face : faces.first(std::clamp<std::ptrdiff_t>(mesh.faceCount(), 0, std::ssize(faces)))) {
        if (std::ranges::all_of(face, namesVertex))
            collider.addTriangle(vectorOf(vertices[face[0]]), vectorOf(vertices[face[1]]), vectorOf(vertices[face[2]]));
    }
    m_surface.commit(collider, {vectorOf(mesh.getMinBound()), vectorOf(mesh.getMaxBound())});
}
