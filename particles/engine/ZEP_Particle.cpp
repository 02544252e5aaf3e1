/*
 * Keeps a particle's colour in line with its looks and hands it to the renderer only while it is
 * visible. A step moves and ages the particle, then refreshes the colour, then runs any self
 * operators, which thus see the new state. Looks point back to their particle, so code that
 * installs them must set that pointer.
 */
#include "particles/engine/ZEP_Particle.h"

#include "particles/engine/ZEP_Renderer.h"
#include "particles/engine/values/ZEP_ValueCarriers.h"

namespace {

bool setLooks(ZEP_Particle& particle, ZEP_Value* value) {
    const auto* carrier = dynamic_cast<const ZEP_ValueLooks*>(value);
    particle.m_looks = carrier ? carrier->m_looks : ZEP_ClonablePointer<ZEP_Looks>();
    if (particle.m_looks) {
        particle.m_looks->m_particle = &particle;
        particle.m_color = particle.m_looks->getColor();
    }
    return carrier != nullptr;
}

} // namespace

ZEP_Particle::ZEP_Particle(const ZEP_Particle& source)
    : ZEP_Keyed(source), m_looks(source.m_looks), m_visible(source.m_visible) {
    // The copied looks must refer to this particle, not to the source, which may die first.
    if (m_looks)
        m_looks->m_particle = this;
}

const ZEP_Particle::Keys& ZEP_Particle::keys() {
    static const Keys table{
        {"looks", setLooks},
        Keys::field("visible", &ZEP_Particle::m_visible),
    };
    return table;
}

void ZEP_Particle::step(float dt) {
    ZEP_Object::step(dt);
    // While there are looks, this overwrites a colour set by key.
    if (m_looks)
        m_color = m_looks->getColor();
}

void ZEP_Particle::render(ZEP_Renderer* renderer) const {
    if (m_visible)
        renderer->renderParticle(this);
}

bool ZEP_Particle2::setValue(ZEP_Key key, ZEP_Value* value) {
    // "selfops/a/b" reaches the list as "a/b"; if refused there, it isn't tried as a particle key.
    if (const auto rest = key.after("selfops/"))
        return m_selfOps.setValue(*rest, value);
    return ZEP_Particle::setValue(key, value);
}

void ZEP_Particle2::step(float dt) {
    ZEP_Particle::step(dt);
    m_selfOps.apply(this, dt);
}
