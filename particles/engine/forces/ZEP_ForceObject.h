#pragma once

#include "particles/engine/ZEP_Particle.h"
#include "particles/engine/maths/ZEP_BoundingBox.h"
#include "particles/engine/support/ZEP_PointerStoreSet.h"

#include <vector>

/// An object that acts on the others in the boxes that it is linked into. Every concrete force clones itself.
/// Keys: "forcetype", "rendertype" (1 for a symbol).
class ZEP_ForceObject : public ZEP_Keyed<ZEP_ForceObject, ZEP_Particle2> {
public:
    /// Force types. A force of any other type is linked but acts on nothing.
    static constexpr int byMass = 0;
    static constexpr int byArea = 1;
    static constexpr int unlinked = 2;

    static constexpr int neverLinked = -1;
    static constexpr std::size_t maxBoxes = 19'999; ///< Linking it into one more is fatal.

    ~ZEP_ForceObject() override;

    static const Keys& keys();

    void step(float dt) override;
    void render(ZEP_Renderer* renderer) const override;

    const Vector3f* getLocation() const { return &m_location; }
    void setForceType(int type) { m_forceType = type; }
    int getForceType() const { return m_forceType; }

    /// The acceleration of a body of mass and area 1 that moves with `velocity` at `position`.
    virtual Vector3f forceAt(const Vector3f& velocity, const Vector3f& position) const = 0;

    /// The region outside which the force is zero.
    virtual ZEP_BoundingBox boundingBox() const = 0;

    /// Every link is made and broken by these two, on the box's side and on the force's.
    void linkBox(ZEP_SceneBox* box);
    void unlinkBox(ZEP_SceneBox* box);

    /// Leaves the boxes that `reach` does not overlap, or all of them when `all` holds, and answers them.
    std::vector<ZEP_SceneBox*> leaveBoxes(const ZEP_BoundingBox& reach, bool all);
    /// Leaves the boxes that the bounding box no longer overlaps.
    void unlinkStale();
    void unlinkAll();

    int m_forceType = byMass;
    ZEP_PointerStoreSet<ZEP_SceneBox> m_boxes; ///< Those that it is linked into; none for a new copy.
    bool m_moved = false;                      ///< The last step changed its location.
    bool m_renderAsForce = true;               ///< Drawn as a symbol, not like a particle.
    /// It was turned away by a relink after new bounds, and so keeps links made on the old ones: the next relink
    /// starts from no box.
    bool m_relinkAfresh = false;
    int m_linkStamp = neverLinked; ///< The scene's frame at which its links were last brought up to date.

protected:
    static constexpr ZEP_BoundingBox everywhere = ZEP_BoundingBox::around(zepZeroVector, 1e12f);

    ZEP_ForceObject();
    ZEP_ForceObject(const ZEP_ForceObject& source);

    /// `force` shortened to `maxForce`. One that overflowed is no force at all: it would lose the body for good.
    static Vector3f limited(const Vector3f& force, float maxForce);
};

/// The object as a force; null if it is none.
inline ZEP_ForceObject* asForce(ZEP_Object* object) {
    return object->m_kind == ZEP_Kind::force ? static_cast<ZEP_ForceObject*>(object) : nullptr;
}
