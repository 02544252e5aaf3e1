#pragma once

#include "particles/engine/ZEP_Particle.h"
#include "particles/engine/collision/ZEP_TriangleTree.h"
#include "particles/engine/maths/Matrix.h"
#include "particles/engine/maths/ZEP_BoundingBox.h"

/// A triangle mesh that the other objects of the scene bounce off. It is inert until its mesh is committed.
/// Keys: those of `ZEP_Object` (not those of particles), "bounce", "drag".
class ZEP_OpcodeCollision final : public ZEP_Particle2 {
public:
    ZEP_OpcodeCollision();

    bool setValue(ZEP_Key key, ZEP_Value* value) override;
    ZEP_Variable getVariable(ZEP_Key key) override;
    std::unique_ptr<ZEP_Object> clone() const override { return std::make_unique<ZEP_OpcodeCollision>(*this); }
    void step(float dt) override;
    void render(ZEP_Renderer* renderer) const override;

    bool isCollider() const { return true; }

    /// To change the mesh: clear it, add every face, commit it.
    void clearMesh();

    /// Corners are relative to `m_location`, and run counter-clockwise seen from the front.
    void addTriangle(const Vector3f& a, const Vector3f& b, const Vector3f& c);
    void addQuad(const Vector3f& a, const Vector3f& b, const Vector3f& c, const Vector3f& d);

    /// Makes the mesh collide, with the objects in those boxes of the scene that `region` overlaps. With culling, they
    /// pass through faces from behind. Changes nothing if the mesh is committed already. Answers true.
    bool meshCommit(bool backfaceCulling, const ZEP_BoundingBox& region);

    bool m_committed = false;
    Matrix3f m_orientation = zepIdentity3; ///< The mesh's rotation.
    Matrix4f m_worldMatrix;                ///< `m_orientation` as of the last step.
    float m_bounce = 1;                    ///< Multiplies the reflected velocity along the normal.
    float m_drag = 0;                      ///< The share of the velocity along the face that a hit takes away.
    std::vector<Vector3f> m_vertices;
    std::vector<Vector3f> m_normals; ///< One for each triangle, of length 1 or 0.
    std::vector<ZEP_TriangleTree::Indices> m_triangles;
    float m_rayScale = 0;        ///< Twice the last time step.
    ZEP_BoundingBox m_commitBox; ///< The committed region, in the scene's coordinates.

private:
    void addFace(std::size_t a, std::size_t b, std::size_t c);
    void collideWithin(const ZEP_SceneBox& box) const;
    void collide(ZEP_Object& object) const;

    ZEP_TriangleTree m_tree;
    bool m_backfaceCulling = false;
};
