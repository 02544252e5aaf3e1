#pragma once

#include "particles/engine/values/ZEP_HasValues.h"

#include <array>
#include <cstdint>
#include <vector>

class ZEP_ForceObject;
class ZEP_Looks;
class ZEP_OpcodeCollision;
class ZEP_Particle;

/// An indexed, textured triangle mesh, as `ZEP_Renderer::renderMesh` draws it.
struct ZEP_TexturedMesh {
    std::vector<Vector3f> m_vertices;
    std::vector<std::array<float, 2>> m_texCoords; ///< One for each vertex.
    std::vector<std::array<std::uint32_t, 3>> m_triangles;
    int m_material = 0;
    const ZEP_Looks* m_looks = nullptr; ///< Not owned; null for white.
};

/// What objects draw themselves through. A renderer keeps none of the pointers beyond the call.
class ZEP_Renderer : public ZEP_HasValues {
public:
    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;
    virtual void renderParticle(const ZEP_Particle* particle) = 0;
    virtual void renderMesh(const ZEP_TexturedMesh* mesh) = 0;
    virtual void renderForce(const ZEP_ForceObject* force) = 0;
    virtual void renderCollision(const ZEP_OpcodeCollision* collider) = 0;
};
