#pragma once

#include "particles/engine/collision/ZEP_OpcodeCollision.h"
#include "particles/patches/ports/EngineInputs.h"

/// The inputs that all colliders have for their surface.
struct SurfacePorts {
    static constexpr Color defaultColor{0.8, 1, 0.8, 0.5};

    explicit SurfacePorts(Node* node, double bounce = 1, double drag = 0)
        : inputBackfaceCulling(node, "inputBackfaceCulling", {.name = "Backface Culling"}),
          inputBounce(node, "inputBounce", {.name = "Bounce", .defaultValue = bounce}),
          inputDrag(node, "inputDrag", {.name = "Drag", .defaultValue = drag}) {}

    /// Whether the mesh has to be built again: its shape changed, or the culling, which is fixed with it.
    template <class... Ports>
    bool needsMesh(const Ports&... shape) const {
        return anyUpdated(inputBackfaceCulling, shape...);
    }

    void commit(ZEP_OpcodeCollision& collider, const ZEP_BoundingBox& region) const {
        collider.meshCommit(inputBackfaceCulling.booleanValue(), region);
    }

    void sendUpdates(ZEP_OpcodeCollision& collider) const {
        sendIfUpdated(inputBounce, collider, "bounce");
        sendIfUpdated(inputDrag, collider, "drag");
    }

    QCBooleanPort inputBackfaceCulling;
    QCNumberPort inputBounce;
    QCNumberPort inputDrag;
};
