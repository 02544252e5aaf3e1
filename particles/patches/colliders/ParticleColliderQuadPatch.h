/*
 * Declares a collider patch whose shape is four corner inputs and a range. The surface inputs come
 * from SurfacePorts, while visibility and colour are declared here, and execute carries them all
 * over to the engine's collider.
 */
#pragma once

#include "particles/patches/colliders/SurfacePorts.h"
#include "particles/patches/objects/ParticleObjectPatchAbstract.h"

/// A collider from four corners. It looks for what may hit it as far as its range around them.
class ParticleColliderQuadPatch final : public ParticleObjectPatchAbstract {
public:
    static constexpr PatchInfo info{.name = "Collider: Quad",
                                    .description = "A four-sided face for things to bounce off."};

    ParticleColliderQuadPatch() : ParticleObjectPatchAbstract(/*hasSelfOperator=*/false) {}

    // No panel is made, so none offers to add or remove operators.
    std::unique_ptr<QCInspector> createInspector() override { return nullptr; }

private:
    std::unique_ptr<ZEP_Particle2> makeObject() const override { return std::make_unique<ZEP_OpcodeCollision>(); }
    void execute() override;
    void buildMesh(ZEP_OpcodeCollision& collider) const;

    // The default corners run around the edge of a unit square in the plane y = 0, each sharing a
    // side with the next.
    VectorPorts inputCorner1{this, {"inputX1", "inputY1", "inputZ1"}, "Corner 1", {-0.5, 0, -0.5}};
    VectorPorts inputCorner2{this, {"inputX2", "inputY2", "inputZ2"}, "Corner 2", {-0.5, 0, 0.5}};
    VectorPorts inputCorner3{this, {"inputX3", "inputY3", "inputZ3"}, "Corner 3", {0.5, 0, 0.5}};
    VectorPorts inputCorner4{this, {"inputX4", "inputY4", "inputZ4"}, "Corner 4", {0.5, 0, -0.5}};
    // Widens only the region that is searched; the face itself keeps its size.
    QCNumberPort inputRange{this, "inputRange", {.name = "Range", .defaultValue = 1}};
    // Overrides the SurfacePorts defaults of bounce 1 and drag 0.
    SurfacePorts m_surface{this, /*bounce=*/0.8, /*drag=*/0.1};
    QCBooleanPort inputVisible{this, "inputVisible", {.name = "Visible", .defaultValue = true}};
    QCColorPort inputColor{this, "inputColor", {.name = "Color", .defaultValue = SurfacePorts::defaultColor}};
};
