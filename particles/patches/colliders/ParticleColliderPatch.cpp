/*
 * Builds a triangle collider from a flat run of numbers. The mesh is rebuilt only when the faces
 * or the culling change, while bounce and drag are sent on their own and cost no rebuild.
 */
#include "particles/patches/colliders/ParticleColliderPatch.h"

namespace {

constexpr std::size_t numbersPerCorner = 3;
constexpr std::size_t numbersPerTriangle = 3 * numbersPerCorner;
// Reaches so far around the origin that the region needn't be worked out from the triangles.
constexpr ZEP_BoundingBox everywhere = ZEP_BoundingBox::around(zepZeroVector, 1e10f);

Vector3f cornerAt(const QCStructure& numbers, std::size_t key) {
    return {numbers.memberForKey(key).floatValue(), numbers.memberForKey(key + 1).floatValue(),
            numbers.memberForKey(key + 2).floatValue()};
}

} // namespace

ParticleColliderPatch::ParticleColliderPatch() {
    inputUpdateVelocity.setBooleanValue(false);
    inputColor.setRedGreenBlueAlpha(SurfacePorts::defaultColor);
}

void ParticleColliderPatch::execute() {
    ParticleObjectSubstantialPatchAbstract::execute();
    auto& collider = object<ZEP_OpcodeCollision>();
    if (m_surface.needsMesh(inputFaces))
        buildMesh(collider);
    m_surface.sendUpdates(collider);
}

void ParticleColliderPatch::buildMesh(ZEP_OpcodeCollision& collider) const {
    const QCStructure numbers = inputFaces.structureValue();
    collider.clearMesh();
    // Steps by nine numbers, rounding up: 12 numbers make two triangles, the second with its first
    // corner from keys 9 to 11 and the other two at 0. An empty structure commits an empty mesh.
    for (std::size_t first = 0; first < numbers.count(); first += numbersPerTriangle)
        collider.addTriangle(cornerAt(numbers, first), cornerAt(numbers, first + numbersPerCorner),
                             cornerAt(numbers, first + 2 * numbersPerCorner));
    m_surface.commit(collider, everywhere);
}
