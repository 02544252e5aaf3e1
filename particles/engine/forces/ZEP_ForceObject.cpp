/*
 * Keeps the two-sided links between a force and the boxes of the scene, along with what concrete
 * forces share. A link is stored in the force's `m_boxes` and in the box's `m_forces`, and both
 * must change together. Destruction breaks all links, so that no box is left with a dangling
 * pointer.
 */
#include "particles/engine/forces/ZEP_ForceObject.h"

#include "particles/engine/ZEP_Renderer.h"
#include "particles/engine/ZEP_SceneBox.h"
#include "particles/engine/support/Diagnostics.h"

ZEP_ForceObject::ZEP_ForceObject() {
    m_kind = ZEP_Kind::force;
    m_updateVelocity = false;
}

// `m_boxes` is left out on purpose: the boxes know only the source, so copied links would be
// one-sided.
ZEP_ForceObject::ZEP_ForceObject(const ZEP_ForceObject& source)
    : ZEP_Keyed(source), m_forceType(source.m_forceType), m_moved(source.m_moved),
      m_renderAsForce(source.m_renderAsForce), m_linkStamp(source.m_linkStamp) {}

ZEP_ForceObject::~ZEP_ForceObject() {
    unlinkAll();
}

const ZEP_ForceObject::Keys& ZEP_ForceObject::keys() {
    const auto setRenderType = [](ZEP_ForceObject& force, int type) { force.m_renderAsForce = type == 1; };
    static const Keys table{
        Keys::field("forcetype", &ZEP_ForceObject::m_forceType),
        Keys::setter<int>("rendertype", setRenderType, Keys::copying(&ZEP_ForceObject::m_renderAsForce)),
    };
    return table;
}

void ZEP_ForceObject::step(float dt) {
    const Vector3f before = m_location;
    ZEP_Particle2::step(dt);
    m_moved = m_location != before;
}

void ZEP_ForceObject::render(ZEP_Renderer* renderer) const {
    if (!m_renderAsForce)
        ZEP_Particle2::render(renderer);
    else if (m_visible)
        renderer->renderForce(this);
}

void ZEP_ForceObject::linkBox(ZEP_SceneBox* box) {
    // At the limit, a box that is already linked still passes, as it adds nothing to the set.
    if (m_boxes.size() == maxBoxes && !m_boxes.contains(box))
        zepFatal("ZEP_ForceObject::linkBox # m_boxes.size() >= 20000");
    m_boxes.insert(box);
    box->m_forces.insert(this);
}

void ZEP_ForceObject::unlinkBox(ZEP_SceneBox* box) {
    m_boxes.erase(box);
    box->eraseForce(this);
}

std::vector<ZEP_SceneBox*> ZEP_ForceObject::leaveBoxes(const ZEP_BoundingBox& reach, bool all) {
    std::vector<ZEP_SceneBox*> left;
    // Unlinking erases the visited box from the very set being walked, so `forEach` has to allow
    // that.
    m_boxes.forEach([&](ZEP_SceneBox* box) {
        if (all || !box->m_bounds.overlaps(reach)) {
            unlinkBox(box);
            left.push_back(box);
        }
    });
    return left;
}

void ZEP_ForceObject::unlinkStale() {
    leaveBoxes(boundingBox(), false);
}

void ZEP_ForceObject::unlinkAll() {
    // Asks for no bounding box, which is pure virtual and out of reach in the destructor.
    m_boxes.forEach([this](ZEP_SceneBox* box) { unlinkBox(box); });
}

Vector3f ZEP_ForceObject::limited(const Vector3f& force, float maxForce) {
    if (!isFinite(force))
        return zepZeroVector;
    const float size = length(force);
    // Force (3, 4, 0) with limit 1 has size 5 and becomes (0.6, 0.8, 0). The zero check matters
    // when the limit is negative.
    return size > maxForce && size != 0 ? force * (maxForce / size) : force;
}
