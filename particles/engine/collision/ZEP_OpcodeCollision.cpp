/*
 * Bounces the other objects of a scene off a triangle mesh by casting a ray for each along its
 * velocity. Faces are gathered first, then a commit builds the tree that answers the rays and
 * switches the collider on. From then on a step walks the scene's boxes that meet the committed
 * region and changes the velocity of whatever hits a face. `m_triangles` and `m_normals` must grow
 * together, since the face index of a hit picks the normal.
 */
#include "particles/engine/collision/ZEP_OpcodeCollision.h"

#include "particles/engine/ZEP_Renderer.h"
#include "particles/engine/ZEP_SceneBox.h"

namespace {

/// How far even the slowest object looks ahead.
constexpr double leastReach = 0.1;

using ColliderKeys = ZEP_KeyTable<ZEP_OpcodeCollision>;

const ColliderKeys& colliderKeys() {
    static const ColliderKeys table{
        ColliderKeys::field("bounce", &ZEP_OpcodeCollision::m_bounce),
        ColliderKeys::field("drag", &ZEP_OpcodeCollision::m_drag),
    };
    return table;
}

} // namespace

ZEP_OpcodeCollision::ZEP_OpcodeCollision() {
    m_kind = ZEP_Kind::collider;
    m_updateVelocity = false;
}

bool ZEP_OpcodeCollision::setValue(ZEP_Key key, ZEP_Value* value) {
    return ZEP_Object::setValue(key, value) || colliderKeys().set(*this, key, value).value_or(false);
}

ZEP_Variable ZEP_OpcodeCollision::getVariable(ZEP_Key key) {
    const ZEP_Variable variable = ZEP_Object::getVariable(key);
    return variable ? variable : colliderKeys().get(*this, key);
}

void ZEP_OpcodeCollision::step(float dt) {
    if (!m_committed)
        return;
    ZEP_Object::step(dt);
    m_rayScale = 2 * dt;
    m_worldMatrix = Matrix4f::fromLinear(m_orientation);
    if (m_box)
        collideWithin(m_box->enclosing(m_commitBox));
}

void ZEP_OpcodeCollision::render(ZEP_Renderer* renderer) const {
    if (m_committed && m_visible)
        renderer->renderCollision(this);
}

void ZEP_OpcodeCollision::clearMesh() {
    // Keeps `step` away from the tree, which holds the old triangles until the next commit.
    m_committed = false;
    m_vertices.clear();
    m_normals.clear();
    m_triangles.clear();
}

void ZEP_OpcodeCollision::addTriangle(const Vector3f& a, const Vector3f& b, const Vector3f& c) {
    const std::size_t first = m_vertices.size();
    m_vertices.insert(m_vertices.end(), {a, b, c});
    addFace(first, first + 1, first + 2);
}

void ZEP_OpcodeCollision::addQuad(const Vector3f& a, const Vector3f& b, const Vector3f& c, const Vector3f& d) {
    const std::size_t first = m_vertices.size();
    m_vertices.insert(m_vertices.end(), {a, b, c, d});
    addFace(first, first + 1, first + 2);
    // Starting at the far end of the diagonal keeps the winding: with `first` at 4, the faces are
    // 4, 5, 6 and 6, 7, 4.
    addFace(first + 2, first + 3, first);
}

bool ZEP_OpcodeCollision::meshCommit(bool backfaceCulling, const ZEP_BoundingBox& region) {
    if (!m_committed) {
        m_tree = ZEP_TriangleTree(m_vertices, m_triangles);
        m_backfaceCulling = backfaceCulling;
        m_commitBox = region;
        m_committed = true;
    }
    return true;
}

void ZEP_OpcodeCollision::addFace(std::size_t a, std::size_t b, std::size_t c) {
    m_triangles.push_back(
        {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(c)});
    // In double, where the square of a product of two edges neither overflows nor vanishes for any finite corners.
    const auto precise = [this](std::size_t corner) {
        const Vector3f& v = m_vertices[corner];
        return Vector3T<double>{v.x, v.y, v.z};
    };
    const Vector3T<double> normal = normalised(cross(precise(b) - precise(a), precise(c) - precise(a)));
    m_normals.push_back({static_cast<float>(normal.x), static_cast<float>(normal.y), static_cast<float>(normal.z)});
}

void ZEP_OpcodeCollision::collideWithin(const ZEP_SceneBox& box) const {
    for (ZEP_Object* object : box.m_objects) {
        if (object != this)
            collide(*object);
    }
    for (const ZEP_SceneBox& child : box.children()) {
        if (child.m_bounds.overlaps(m_commitBox))
            collideWithin(child);
    }
}

void ZEP_OpcodeCollision::collide(ZEP_Object& object) const {
    const Matrix3f toScene = m_worldMatrix.linear();
    // The transpose is the inverse only while `m_orientation` is a pure rotation.
    const Matrix3f toMesh = toScene.transposed();
    const Vector3f velocity = object.m_velocity;
    // At speed 10 and a step of 0.02 the reach is 2 * (10 * 0.04) + 0.1 = 0.9, while the object
    // covers 0.2 in that step.
    const ZEP_Ray ray{.origin = toMesh * (object.m_location - m_location),
                      .direction = toMesh * normalised(velocity),
                      .reach = static_cast<float>(2 * (length(velocity) * m_rayScale) + leastReach)};
    const std::optional<ZEP_RayHit> hit = m_tree.closestHit(ray, m_backfaceCulling);
    if (!hit)
        return;
    const Vector3f normal = toScene * m_normals[hit->face];
    const Vector3f alongNormal = dot(velocity, normal) * normal;
    object.onCollision(normal);
    // Velocity (3, -4, 0) on normal (0, 1, 0), with drag and bounce both 0.5, becomes (1.5, 2, 0).
    // Flipping the normal changes nothing here, so hits from behind reflect too. The sum uses the
    // velocity from before `onCollision`, and overwrites any that the call sets.
    object.m_velocity = (velocity - alongNormal) * (1 - m_drag) - alongNormal * m_bounce;
}
