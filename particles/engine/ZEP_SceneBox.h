#pragma once

#include "particles/engine/forces/ZEP_ForceObject.h"
#include "particles/engine/maths/ZEP_BoundingBox.h"
#include "particles/engine/support/ZEP_PointerStoreSet.h"

#include <sys/time.h>

#include <exception>
#include <memory>
#include <span>
#include <utility>
#include <vector>

/// A moment on the wall clock.
struct ZEP_Time {
    static ZEP_Time now();

    timeval m_tv{};
};

/// A box of a scene's octree; the root is the scene.
///
/// Every object is in one box: the leaf around its location, or the root if it lies outside the root's bounds. A force
/// is also linked into the boxes that it reaches, so an object need ask only the forces of its own box. The scene owns
/// the emitted objects and only refers to the others. An operation that ends in `zepFatal` leaves it fit for use.
class ZEP_SceneBox {
public:
    static constexpr int childCount = 8;
    static constexpr int maxLevels = 32;           ///< Deeper boxes stay leaves.
    static constexpr int maxBoxes = 100'000;       ///< A tree this large splits no further.
    static constexpr std::size_t maxForces = 1999; ///< Linking one more into a box is fatal.

    ZEP_SceneBox() = default;
    ZEP_SceneBox(const ZEP_SceneBox&) = delete;
    ZEP_SceneBox& operator=(const ZEP_SceneBox&) = delete;

    /// Deletes the emitted objects, and leaves the others free to join another scene.
    virtual ~ZEP_SceneBox();

    /// Advances the scene, of which this is the root, by `dt` seconds. Then a leaf with `splitThreshold` objects or
    /// more splits, down to `recursionLevels` levels (1 is the root alone), and a subtree with `collapseThreshold`
    /// objects or fewer merges. The thresholds count as unsigned. A fatal error ends only the part of the step in which
    /// it comes (one object's step, the relink, one box's split or merge); the rest of the step goes on, and the first
    /// such error is thrown on at the end.
    void step(int splitThreshold, int collapseThreshold, int recursionLevels, float dt);

    /// Puts an object into the scene, and links it if it is a force. One that is in a scene is reported and refused.
    bool addNewObject(ZEP_Object* object);

    /// Takes an object out of the scene without deleting it. Does nothing for one that this scene doesn't hold.
    void removeObject(ZEP_Object* object);

    /// The objects of this box and those below it.
    int countObjects() const;

    /// The distinct forces linked into this box or those below it.
    int countForces() const;

    /// The eight children, or none for a leaf. Child 4x + 2y + z has the upper half of the axes whose digit is 1.
    std::span<ZEP_SceneBox> children() const { return {m_children.get(), m_children ? std::size_t{childCount} : 0}; }

    ZEP_SceneBox& root();

    /// This box or the nearest one above it that contains `bounds`; the root if none does.
    ZEP_SceneBox& enclosing(const ZEP_BoundingBox& bounds);

    /// Calls `visit` with every object of this box and then with those of each child. The scene must not change
    /// meanwhile.
    template <class Visit>
    void visitObjects(Visit&& visit) const {
        for (ZEP_Object* object : m_objects)
            visit(object);
        for (const ZEP_SceneBox& child : children())
            child.visitObjects(visit);
    }

    /// The sum of this box's forces of one type on a body, leaving out done forces and `object` itself.
    Vector3f sumForces(int type, const ZEP_Object* object, const Vector3f& velocity, const Vector3f& position) const {
        Vector3f sum = zepZeroVector;
        forEachForceOn(object, [&](const ZEP_ForceObject& force) {
            if (force.m_forceType == type)
                sum += force.forceAt(velocity, position);
        });
        return sum;
    }

    /// What `sumForces` gives for the forces by mass and for those by area, in one pass; one not asked for stays zero.
    std::pair<Vector3f, Vector3f> sumForcesByMassAndArea(const ZEP_Object* object, bool byMass, bool byArea,
                                                         const Vector3f& velocity, const Vector3f& position) const {
        std::pair<Vector3f, Vector3f> sums{zepZeroVector, zepZeroVector};
        forEachForceOn(object, [&](const ZEP_ForceObject& force) {
            if (force.m_forceType == ZEP_ForceObject::byMass && byMass)
                sums.first += force.forceAt(velocity, position);
            else if (force.m_forceType == ZEP_ForceObject::byArea && byArea)
                sums.second += force.forceAt(velocity, position);
        });
        return sums;
    }

    /// Puts an object that is in no box into the right one, searching from here.
    void placeObject(ZEP_Object* object);

    /// Links and places a force that is in no scene, whatever its type, searching from here.
    void addForce(ZEP_ForceObject* force);

    /// Links a force into the box that encloses `bounds`, searching from here, and on downwards.
    void linkForce(ZEP_ForceObject* force, const ZEP_BoundingBox& bounds);

    /// Links a force into this box and into those below it that overlap `bounds`. A fatal error undoes it all.
    void addForceHere(ZEP_ForceObject* force, const ZEP_BoundingBox& bounds);

    /// These two change this one box and leave the object or force as it is: a force is unlinked through its own
    /// `unlinkBox`, which changes both sides.
    void eraseObject(const ZEP_Object* object) { m_objects.erase(object); }
    void eraseForce(const ZEP_ForceObject* force) { m_forces.erase(force); }

    ZEP_PointerStoreSet<ZEP_Object> m_objects;
    ZEP_PointerStoreSet<ZEP_ForceObject> m_forces;
    ZEP_SceneBox* m_parent = nullptr;
    std::unique_ptr<ZEP_SceneBox[]> m_children;
    /// The root's may be written at any time; the next step rebuilds the tree on them.
    ZEP_BoundingBox m_bounds = ZEP_BoundingBox::around(zepZeroVector, 10);
    int m_frame = 0;                   ///< Counts the root's steps.
    ZEP_Time m_time = ZEP_Time::now(); ///< When the box was made, or the root last stepped.

private:
    /// Calls `visit` with each force of this box that is not done, other than `object`, in the box's order.
    template <class Visit>
    void forEachForceOn(const ZEP_Object* object, Visit visit) const {
        for (const ZEP_ForceObject* force : m_forces) {
            if (!force->m_done && force != object)
                visit(*force);
        }
    }

    void updateObjects(float dt);
    void stepObjects(int frame, float dt, std::exception_ptr& failure);
    /// Fits the tree to new bounds, relocates, splits and collapses; the first fatal error of these goes to `failure`.
    void reshape(unsigned splitThreshold, unsigned collapseThreshold, int levels, std::exception_ptr& failure);
    /// Places again the objects that left their boxes, and then brings the links of every force up to date with its
    /// bounding box, once for a frame of the scene. First every force leaves the boxes that its bounding box no longer
    /// overlaps (all of them when `afresh`, as after new bounds, or when its own last relink afresh failed), and only
    /// then is each linked from its own box; so a box is full only if the forces that it would hold after all this are
    /// too many for it. A force that would fill a box beyond its limit keeps the links that it had, and the others go
    /// on; the fatal error comes at the end.
    void relocate(int frame, bool afresh);
    /// Gives every box below this one its octant of the new bounds, keeping the shape of the tree.
    void fitChildrenToBounds();
    /// Places again the objects that lie where their boxes, from this one down, don't hold them.
    void placeStrays();
    void placeOwnStrays();
    void split(unsigned threshold, int levels, int& spareBoxes, std::exception_ptr& failure);
    void collapse(unsigned threshold, std::exception_ptr& failure);
    void makeChildren();
    void mergeChildren();

    /// Links a force as `addForceHere` does, but whatever the number of forces in a box, noting each box that it was
    /// not yet linked into.
    void join(ZEP_ForceObject* force, const ZEP_BoundingBox& bounds, std::vector<ZEP_SceneBox*>& joined);
    void hold(ZEP_Object* object);
    void handObjectsTo(ZEP_SceneBox& heir);
    ZEP_SceneBox& childAt(const Vector3f& point) const;
    bool childrenFitBounds() const;
    int countBoxes() const;
    void gatherForces(ZEP_PointerStoreSet<ZEP_ForceObject>& forces) const;

    struct Relinking;
    /// The first step of the relink in `relocate`, for the forces of this box and of the boxes below it. Only the
    /// forces whose links are to change are noted.
    void leaveForRelink(int frame, bool afresh, std::vector<Relinking>& relinks);
    /// The second step of the relink in `relocate`.
    static void linkAgain(std::vector<Relinking>& relinks);
    /// Whether linking a force from here would join a box that it is not yet linked into.
    bool lacks(const ZEP_ForceObject* force, const ZEP_BoundingBox& bounds) const;
};
