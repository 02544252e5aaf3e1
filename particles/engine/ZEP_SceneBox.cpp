#include "particles/engine/ZEP_SceneBox.h"

#include "particles/engine/support/Diagnostics.h"

#include <algorithm>
#include <limits>
#include <typeinfo>

namespace {

enum OctantBit { upperZ = 1, upperY = 2, upperX = 4 };

ZEP_BoundingBox octantOf(const ZEP_BoundingBox& bounds, int octant) {
    const Vector3f centre = bounds.centre();
    ZEP_BoundingBox part = bounds;
    (octant & upperX ? part.m_low : part.m_high).x = centre.x;
    (octant & upperY ? part.m_low : part.m_high).y = centre.y;
    (octant & upperZ ? part.m_low : part.m_high).z = centre.z;
    return part;
}

bool isOverfull(const ZEP_SceneBox* box) {
    return box->m_forces.size() > ZEP_SceneBox::maxForces;
}

[[noreturn]] void failOverfull() {
    zepFatal("ZEP_SceneBox::addForceHere # m_forces.size() >= 2000");
}

/// An emitted object is owned through its box's plain pointer, and leaves the box as it is destroyed.
using EmittedObject = std::unique_ptr<ZEP_Object>;

} // namespace

/// One force's part in a relink of many, as far as it has gone.
struct ZEP_SceneBox::Relinking {
    ZEP_ForceObject* force;
    ZEP_BoundingBox reach;
    bool afresh;
    int stamp; ///< The force's before this relink.
    std::vector<ZEP_SceneBox*> left{};
    std::vector<ZEP_SceneBox*> joined{};
    bool failed = false;

    /// Links the force as it was before.
    void takeBack() {
        for (ZEP_SceneBox* box : joined)
            force->unlinkBox(box);
        for (ZEP_SceneBox* box : left)
            force->linkBox(box);
        force->m_linkStamp = stamp;
        failed = true;
    }
};

ZEP_Time ZEP_Time::now() {
    ZEP_Time time;
    gettimeofday(&time.m_tv, nullptr);
    return time;
}

ZEP_SceneBox::~ZEP_SceneBox() {
    m_children.reset();
    m_forces.forEach([this](ZEP_ForceObject* force) { force->unlinkBox(this); });

    // Deleting an emitter can delete its prototype, which may be here as well: let go of them all first.
    std::vector<EmittedObject> emitted;
    for (ZEP_Object* object : m_objects) {
        object->m_box = nullptr;
        if (object->m_emitted)
            emitted.emplace_back(object);
    }
}

void ZEP_SceneBox::step(int splitThreshold, int collapseThreshold, int recursionLevels, float dt) {
    m_frame = m_frame % std::numeric_limits<int>::max() + 1;
    updateObjects(dt);
    std::exception_ptr failure;
    stepObjects(m_frame, dt, failure);
    reshape(static_cast<unsigned>(splitThreshold), static_cast<unsigned>(collapseThreshold),
            std::clamp(recursionLevels, 1, maxLevels), failure);
    m_time = ZEP_Time::now();
    if (failure)
        std::rethrow_exception(failure);
}

bool ZEP_SceneBox::addNewObject(ZEP_Object* object) {
    if (!object)
        zepFatal("ZEP_SceneBox::addNewObject # NULL argument");
    if (object->m_box) {
        zepError("ZEP_SceneBox::addNewObject # object %p (%s) is already in a scene", static_cast<void*>(object),
                 typeid(*object).name());
        return false;
    }
    ZEP_ForceObject* force = asForce(object);
    if (force && force->getForceType() != ZEP_ForceObject::unlinked)
        addForce(force);
    else
        placeObject(object);
    return true;
}

void ZEP_SceneBox::removeObject(ZEP_Object* object) {
    if (!object || !object->m_box || &object->m_box->root() != &root())
        return;
    object->m_box->eraseObject(object);
    object->m_box = nullptr;
    if (ZEP_ForceObject* force = asForce(object))
        force->unlinkAll();
}

int ZEP_SceneBox::countObjects() const {
    int count = static_cast<int>(m_objects.size());
    for (const ZEP_SceneBox& child : children())
        count += child.countObjects();
    return count;
}

int ZEP_SceneBox::countForces() const {
    ZEP_PointerStoreSet<ZEP_ForceObject> forces;
    gatherForces(forces);
    return static_cast<int>(forces.size());
}

ZEP_SceneBox& ZEP_SceneBox::root() {
    return m_parent ? m_parent->root() : *this;
}

ZEP_SceneBox& ZEP_SceneBox::enclosing(const ZEP_BoundingBox& bounds) {
    return m_parent && !m_bounds.contains(bounds) ? m_parent->enclosing(bounds) : *this;
}

void ZEP_SceneBox::placeObject(ZEP_Object* object) {
    const Vector3f& location = object->m_location;
    ZEP_SceneBox* box = &enclosing({location, location});
    if (box->m_bounds.contains(location)) {
        while (box->m_children)
            box = &box->childAt(location);
    }
    box->hold(object);
}

void ZEP_SceneBox::addForce(ZEP_ForceObject* force) {
    linkForce(force, force->boundingBox());
    // It may bring the stamp and the state of another scene.
    force->m_linkStamp = ZEP_ForceObject::neverLinked;
    force->m_relinkAfresh = false;
    placeObject(force);
}

void ZEP_SceneBox::linkForce(ZEP_ForceObject* force, const ZEP_BoundingBox& bounds) {
    enclosing(bounds).addForceHere(force, bounds);
}

void ZEP_SceneBox::addForceHere(ZEP_ForceObject* force, const ZEP_BoundingBox& bounds) {
    std::vector<ZEP_SceneBox*> joined;
    try {
        join(force, bounds, joined);
        if (std::ranges::any_of(joined, isOverfull))
            failOverfull();
    } catch (const ZEP_FatalError&) {
        // Half linked, a force would act in some of the boxes that it reaches and not in others.
        for (ZEP_SceneBox* box : joined)
            force->unlinkBox(box);
        throw;
    }
}

void ZEP_SceneBox::leaveForRelink(int frame, bool afresh, std::vector<Relinking>& relinks) {
    for (ZEP_SceneBox& child : children())
        child.leaveForRelink(frame, afresh, relinks);
    m_forces.forEach([&](ZEP_ForceObject* force) {
        if (force->m_linkStamp == frame || !force->m_box)
            return;
        Relinking relink{force, force->boundingBox(), afresh || force->m_relinkAfresh, force->m_linkStamp};
        force->m_linkStamp = frame;
        relink.left = force->leaveBoxes(relink.reach, relink.afresh);
        if (!relink.left.empty() || force->m_box->enclosing(relink.reach).lacks(force, relink.reach))
            relinks.push_back(std::move(relink));
    });
}

void ZEP_SceneBox::linkAgain(std::vector<Relinking>& relinks) {
    std::exception_ptr failure;
    for (Relinking& relink : relinks) {
        ZEP_SceneBox& top = relink.force->m_box->enclosing(relink.reach);
        if (!zepCarryOn(failure, [&] { top.join(relink.force, relink.reach, relink.joined); }))
            relink.takeBack();
    }
    // A box with too many forces turns newcomers away until it has room. Those turned away return to the boxes they
    // came from, which may fill one of those: every box holds no more than it did before this relink, newcomers apart.
    bool wasOverfull = false;
    for (bool isSettled = false; !isSettled;) {
        isSettled = true;
        for (Relinking& relink : relinks) {
            if (!relink.failed && std::ranges::any_of(relink.joined, isOverfull)) {
                relink.takeBack();
                isSettled = false;
                wasOverfull = true;
            }
        }
    }
    for (const Relinking& relink : relinks)
        relink.force->m_relinkAfresh = relink.failed && relink.afresh;
    if (wasOverfull)
        failOverfull();
    if (failure)
        std::rethrow_exception(failure);
}

void ZEP_SceneBox::join(ZEP_ForceObject* force, const ZEP_BoundingBox& bounds, std::vector<ZEP_SceneBox*>& joined) {
    if (!m_forces.contains(force)) {
        force->linkBox(this);
        joined.push_back(this);
    }
    for (ZEP_SceneBox& child : children()) {
        if (child.m_bounds.overlaps(bounds))
            child.join(force, bounds, joined);
    }
}

bool ZEP_SceneBox::lacks(const ZEP_ForceObject* force, const ZEP_BoundingBox& bounds) const {
    return !m_forces.contains(force) || std::ranges::any_of(children(), [&](const ZEP_SceneBox& child) {
        return child.m_bounds.overlaps(bounds) && child.lacks(force, bounds);
    });
}

void ZEP_SceneBox::updateObjects(float dt) {
    for (ZEP_SceneBox& child : children())
        child.updateObjects(dt);
    m_objects.forEach([dt](ZEP_Object* object) { object->update(dt); });
}

void ZEP_SceneBox::stepObjects(int frame, float dt, std::exception_ptr& failure) {
    for (ZEP_SceneBox& child : children())
        child.stepObjects(frame, dt, failure);
    const auto prepare = [](const ZEP_Object* object) { object->prepareStep(); };
    m_objects.forEach(prepare, [frame, dt, &failure](ZEP_Object* object) {
        if (object->m_emissionFrame == frame)
            return;
        // The others must go on ageing: an emitter that has filled a box with forces fails until some have died.
        zepCarryOn(failure, [&] {
            if (!object->m_done)
                object->step(dt);
            else if (object->m_emitted)
                EmittedObject(object).reset();
        });
    });
}

void ZEP_SceneBox::reshape(unsigned splitThreshold, unsigned collapseThreshold, int levels,
                           std::exception_ptr& failure) {
    // Each of these leaves the tree whole when it fails, and those after it go on as on any frame: a leaf that the
    // relink overfills still splits, so that the next relink spreads the forces that it turned away over the children.
    bool hasNewBounds = false;
    if (!childrenFitBounds()) {
        // The tree keeps its shape on the new bounds: merged into the root, it would have to hold every force at once.
        // Bounds without a finite centre can't be divided at all.
        hasNewBounds = isFinite(m_bounds.centre());
        if (hasNewBounds)
            fitChildrenToBounds();
        else
            zepCarryOn(failure, [this] { mergeChildren(); });
    }
    zepCarryOn(failure, [&] { relocate(m_frame, hasNewBounds); });
    int spareBoxes = maxBoxes - countBoxes();
    split(splitThreshold, levels, spareBoxes, failure);
    collapse(collapseThreshold, failure);
}

void ZEP_SceneBox::relocate(int frame, bool afresh) {
    placeStrays();
    std::vector<Relinking> relinks; // Only forces whose links change: a frame in which none do allocates nothing.
    leaveForRelink(frame, afresh, relinks);
    linkAgain(relinks);
}

void ZEP_SceneBox::fitChildrenToBounds() {
    for (int octant = 0; ZEP_SceneBox & child : children()) {
        child.m_bounds = octantOf(m_bounds, octant++);
        child.fitChildrenToBounds();
    }
}

void ZEP_SceneBox::placeStrays() {
    for (ZEP_SceneBox& child : children())
        child.placeStrays();
    placeOwnStrays();
}

void ZEP_SceneBox::placeOwnStrays() {
    if (!m_parent && !m_children)
        return;
    // A leaf keeps what lies inside it; a root with children keeps what lies outside.
    const bool keepsInside = !m_children;
    m_objects.forEach([this, keepsInside](ZEP_Object* object) {
        if (m_bounds.contains(object->m_location) == keepsInside)
            return;
        eraseObject(object);
        placeObject(object);
    });
}

void ZEP_SceneBox::split(unsigned threshold, int levels, int& spareBoxes, std::exception_ptr& failure) {
    if (levels == 1) {
        zepCarryOn(failure, [this] { mergeChildren(); });
        return;
    }
    const bool isCrowded = !m_objects.empty() && m_objects.size() >= threshold;
    if (!m_children && isCrowded && spareBoxes >= childCount && isFinite(m_bounds.centre())) {
        zepCarryOn(failure, [&] {
            makeChildren();
            spareBoxes -= childCount;
        });
    }
    for (ZEP_SceneBox& child : children())
        child.split(threshold, levels - 1, spareBoxes, failure);
}

void ZEP_SceneBox::collapse(unsigned threshold, std::exception_ptr& failure) {
    if (m_children && static_cast<unsigned>(countObjects()) <= threshold)
        zepCarryOn(failure, [this] { mergeChildren(); });
    // Children that could not merge into this box may still merge their own.
    for (ZEP_SceneBox& child : children())
        child.collapse(threshold, failure);
}

void ZEP_SceneBox::makeChildren() {
    // They join the tree only once linking, which can be fatal, is behind them.
    auto fresh = std::make_unique<ZEP_SceneBox[]>(childCount);
    for (int octant = 0; octant < childCount; ++octant) {
        fresh[octant].m_parent = this;
        fresh[octant].m_bounds = octantOf(m_bounds, octant);
    }
    for (ZEP_ForceObject* force : m_forces) {
        const ZEP_BoundingBox reach = force->boundingBox();
        for (ZEP_SceneBox& child : std::span(fresh.get(), childCount)) {
            if (child.m_bounds.overlaps(reach))
                child.addForceHere(force, reach);
        }
    }
    m_children = std::move(fresh);
    for (ZEP_Object* object : m_objects)
        childAt(object->m_location).hold(object);
    m_objects.clear();
}

void ZEP_SceneBox::mergeChildren() {
    if (!m_children)
        return;
    ZEP_PointerStoreSet<ZEP_ForceObject> forces;
    gatherForces(forces);
    if (forces.size() > maxForces)
        failOverfull();

    for (ZEP_SceneBox& child : children())
        child.handObjectsTo(*this);
    m_children.reset();
    for (ZEP_ForceObject* force : forces) {
        if (!m_forces.contains(force)) {
            force->unlinkStale();
            addForceHere(force, force->boundingBox());
        }
    }
}

void ZEP_SceneBox::hold(ZEP_Object* object) {
    m_objects.insert(object);
    object->m_box = this;
}

void ZEP_SceneBox::handObjectsTo(ZEP_SceneBox& heir) {
    for (ZEP_Object* object : m_objects)
        heir.hold(object);
    m_objects.clear();
    for (ZEP_SceneBox& child : children())
        child.handObjectsTo(heir);
}

ZEP_SceneBox& ZEP_SceneBox::childAt(const Vector3f& point) const {
    const Vector3f centre = m_bounds.centre();
    return m_children[upperX * (point.x >= centre.x) + upperY * (point.y >= centre.y) + upperZ * (point.z >= centre.z)];
}

bool ZEP_SceneBox::childrenFitBounds() const {
    return !m_children ||
           m_bounds == ZEP_BoundingBox{children().front().m_bounds.m_low, children().back().m_bounds.m_high};
}

int ZEP_SceneBox::countBoxes() const {
    int count = 1;
    for (const ZEP_SceneBox& child : children())
        count += child.countBoxes();
    return count;
}

void ZEP_SceneBox::gatherForces(ZEP_PointerStoreSet<ZEP_ForceObject>& forces) const {
    for (ZEP_ForceObject* force : m_forces)
        forces.insert(force);
    for (const ZEP_SceneBox& child : children())
        child.gatherForces(forces);
}
