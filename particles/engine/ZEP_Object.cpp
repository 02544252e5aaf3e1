/*
 * Moves, turns and ages scene objects, lets forces change their velocity, and serves their fields
 * by key from one shared table. In a scene's frame `update` runs before `step`, so forces are
 * taken at the old location and the move uses the new velocity. A copy joins its source's box, and
 * a dying object leaves its own.
 */
#include "particles/engine/ZEP_Object.h"

#include "particles/engine/ZEP_SceneBox.h"
#include "particles/engine/forces/ZEP_ForceObject.h"
#include "particles/engine/values/ZEP_KeyTable.h"
#include "particles/engine/values/ZEP_ValueCarriers.h"

#include <numbers>

namespace {

constexpr float fullTurn = 2 * std::numbers::pi_v<float>;
constexpr float negligibleWeight = 1e-5f;

bool setColor(ZEP_Object& object, ZEP_Value* value) {
    if (Vector3f rgb; zepRead(value, rgb)) {
        // A plain vector replaces three components and keeps `m_a` and `m_t`.
        object.m_color = {rgb.x, rgb.y, rgb.z, object.m_color.m_a, object.m_color.m_t};
        return true;
    }
    const auto* color = dynamic_cast<const ZEP_ValueRgba*>(value);
    if (color)
        object.m_color = color->m_value;
    return color != nullptr;
}

using Keys = ZEP_KeyTable<ZEP_Object>;

const Keys& keys() {
    static const Keys table{
        Keys::exposedField("age", &ZEP_Object::m_age),
        Keys::exposedField("agelimit", &ZEP_Object::m_ageLimit),
        Keys::exposedField("location", &ZEP_Object::m_location),
        Keys::setter<Vector3f>("addlocation", [](ZEP_Object& object, Vector3f v) { object.m_location += v; }),
        Keys::exposedField("velocity", &ZEP_Object::m_velocity),
        Keys::setter<Vector3f>("addvelocity", [](ZEP_Object& object, Vector3f v) { object.m_velocity += v; }),
        Keys::exposedField("mass", &ZEP_Object::m_mass),
        Keys::exposedField("area", &ZEP_Object::m_area),
        {"color", setColor, Keys::copying(&ZEP_Object::m_color)},
        Keys::exposedField("texture", &ZEP_Object::m_texture),
        Keys::exposedField("size", &ZEP_Object::m_size),
        Keys::field("done", &ZEP_Object::m_done),
        Keys::field("updatevelocity", &ZEP_Object::m_updateVelocity),
        Keys::exposedField("rotation", &ZEP_Object::m_rotation),
        Keys::exposedField("omega", &ZEP_Object::m_omega),
    };
    return table;
}

} // namespace

ZEP_Object::ZEP_Object(const ZEP_Object& source)
    : ZEP_HasValues(source), ZEP_HasVariables(source), ZEP_ParticleVisualInfo(source), m_age(source.m_age),
      m_ageLimit(source.m_ageLimit), m_mass(source.m_mass), m_area(source.m_area), m_kind(source.m_kind),
      m_updateVelocity(source.m_updateVelocity), m_done(source.m_done), m_emitted(source.m_emitted),
      m_renderClassOwner(source.m_renderClassOwner) {
    // The copy starts with a null `m_box`, which placing fills in, and with `m_emissionFrame` 0,
    // which no stepped frame equals, since those count from 1.
    if (source.m_box)
        source.m_box->placeObject(this);
}

ZEP_Object::~ZEP_Object() {
    if (m_box)
        m_box->eraseObject(this);
}

bool ZEP_Object::setValue(ZEP_Key key, ZEP_Value* value) {
    return keys().set(*this, key, value).value_or(false);
}

ZEP_Variable ZEP_Object::getVariable(ZEP_Key key) {
    return keys().get(*this, key);
}

void ZEP_Object::step(float dt) {
    m_location += m_velocity * dt;
    m_age += dt;
    m_rotation += m_omega * dt;
    // At most one turn comes off in a step: 6.5 becomes about 0.217, and -6.5 about -0.217.
    if (m_rotation > fullTurn)
        m_rotation -= fullTurn;
    else if (m_rotation < -fullTurn)
        m_rotation += fullTurn;
    if (m_age > m_ageLimit)
        m_done = true;
}

void ZEP_Object::update(float dt) {
    if (!m_updateVelocity || !m_box)
        return;
    // A factor near zero, of either sign, skips its forces and leaves that sum zero.
    const auto [byMass, byArea] = m_box->sumForcesByMassAndArea(
        this, std::abs(m_mass) > negligibleWeight, std::abs(m_area) > negligibleWeight, m_velocity, m_location);
    // Mass multiplies: with mass 2, `byMass` -10 along an axis, area 0 and `dt` 0.1, the velocity
    // changes by -2.
    m_velocity += (m_mass * byMass + m_area * byArea) * dt;
}

void ZEP_Object::setRenderClass(std::shared_ptr<const ZEP_RenderClass> renderClass) {
    // The pointer is read before the move, which leaves `renderClass` empty.
    m_renderClass = renderClass.get();
    m_renderClassOwner = std::move(renderClass);
}
