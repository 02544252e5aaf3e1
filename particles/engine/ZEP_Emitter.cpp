/*
 * Emits copies of a prototype as the emitter moves, with each copy placed and aged as if it had
 * been made at its exact moment within the step. A step first moves the emitter, then counts
 * `m_countdown` down and runs through the intervals that have fallen due. Each copy is handed to
 * the emitter's scene, gets the child operators and is stepped over the time it is late. As a copy
 * may itself be an emitter, steps can nest, and a shared allowance bounds the work of the whole
 * nest.
 */
#include "particles/engine/ZEP_Emitter.h"

#include "particles/engine/ZEP_SceneBox.h"
#include "particles/engine/forces/ZEP_ForceObject.h"
#include "particles/engine/maths/Clamp.h"
#include "particles/engine/maths/ZEP_Random.h"
#include "particles/engine/support/Diagnostics.h"
#include "particles/engine/values/ZEP_ValueCarriers.h"

#include <algorithm>
#include <limits>

namespace {

constexpr float minRate = 1e-6f;
constexpr float minMulRate = 1e-5f;
constexpr float maxMulRate = 1e10f;
constexpr float shortestTime = 1e-5f;

// Zero and negative rates give the longest period, a million seconds. A NaN rate passes through
// `std::max` and gives a NaN period, which `emitWhatIsDue` handles.
float periodOf(float rate) {
    return 1 / std::max(rate, minRate);
}

/// The intervals that an emitter's step may still run through. Emitters that are stepped within it, as its copies,
/// draw on the same allowance.
class Allowance {
public:
    Allowance() {
        // Only the outermost step refills the allowance. The counters are plain statics shared by
        // all emitters, so emitters must not be stepped on several threads at once.
        if (depth++ == 0)
            intervalsLeft = ZEP_Emitter::maxIntervals;
    }
    ~Allowance() { --depth; }

    bool takeInterval() {
        if (intervalsLeft == 0 || depth > maxDepth)
            return false;
        --intervalsLeft;
        return true;
    }

private:
    /// An emitter that is its own prototype would use up the stack long before the intervals.
    static constexpr int maxDepth = 100;

    static inline int depth = 0;
    static inline int intervalsLeft = 0;
};

bool setPrototype(ZEP_Emitter& emitter, ZEP_Value* value) {
    // A null value or one of another type is refused, and the old prototype stays.
    const auto* carrier = dynamic_cast<const ZEP_ValueObject*>(value);
    if (carrier)
        emitter.m_prototype = carrier->object();
    return carrier != nullptr;
}

/// Hands a new copy over to the scene of `box`.
ZEP_Object& giveToScene(std::unique_ptr<ZEP_Object> copy, ZEP_SceneBox& box) {
    // A clone may already be in a box, so it is taken out before it is placed in the one wanted
    // here.
    if (copy->m_box)
        copy->m_box->removeObject(copy.get());
    copy->m_emitted = true;
    copy->m_emissionFrame = box.root().m_frame;
    if (ZEP_ForceObject* force = asForce(copy.get()))
        box.addForce(force);
    else
        box.placeObject(copy.get());
    return *copy.release();
}

} // namespace

ZEP_Emitter::ZEP_Emitter(std::shared_ptr<ZEP_Object> prototype, float rate)
    : m_period(1 / rate), m_collisionPeriod(m_period), m_prototype(std::move(prototype)) {
    m_kind = ZEP_Kind::emitter;
    m_updateVelocity = false;
}

const ZEP_Emitter::Keys& ZEP_Emitter::keys() {
    const auto setRate = [](ZEP_Emitter& emitter, float rate) {
        emitter.m_period = periodOf(rate);
        emitter.cutCountdown();
    };
    const auto setMulRate = [](ZEP_Emitter& emitter, float factor) {
        emitter.m_mulRate = zepClamp(factor, minMulRate, maxMulRate);
        emitter.cutCountdown();
    };
    // Leaves the countdown alone, since this period matters only once `onCollision` has put it
    // into `m_period`.
    const auto setCollisionRate = [](ZEP_Emitter& emitter, float rate) { emitter.m_collisionPeriod = periodOf(rate); };
    const auto trigger = [](ZEP_Emitter& emitter, ZEP_Value*) {
        emitter.trigger();
        return true;
    };
    static const Keys table{
        Keys::setter<float>("rate", setRate, [](ZEP_Emitter& emitter) { return 1 / emitter.m_period; }),
        Keys::setter<bool>("emit", std::mem_fn(&ZEP_Emitter::switchEmission)),
        Keys::setter<float>("collisionrate", setCollisionRate),
        {"collisionnewrate", Keys::writing(&ZEP_Emitter::m_collisionNewRate)},
        Keys::setter<float>("mulrate", setMulRate, Keys::copying(&ZEP_Emitter::m_mulRate)),
        {"maxcount", Keys::writing(&ZEP_Emitter::m_maxCount)},
        {"type", setPrototype},
        {"trigger", trigger},
    };
    return table;
}

bool ZEP_Emitter::setValue(ZEP_Key key, ZEP_Value* value) {
    // This reaches the prototype itself, so emitters that share it are affected too. Without a
    // prototype the answer is false.
    if (const auto rest = key.after("type/"))
        return m_prototype && m_prototype->setValue(*rest, value);
    if (const auto rest = key.after("childops/"))
        return m_childOps.setValue(*rest, value);
    return ZEP_Keyed::setValue(key, value);
}

void ZEP_Emitter::step(float dt) {
    // The location may have been set since construction, and the first copies must not be strung
    // out from the old one.
    if (m_age == 0)
        m_previousLocation = m_location;
    ZEP_Particle2::step(dt);
    try {
        if (m_prototype)
            emitWhatIsDue(dt);
    } catch (const ZEP_FatalError&) {
        // With the backlog kept, every later frame would end here too, whatever the rate.
        m_countdown = baseInterval();
        m_previousLocation = m_location;
        throw;
    }
    m_previousLocation = m_location;
    m_emitSwitchedOn = false;
}

void ZEP_Emitter::onCollision(const Vector3f&) {
    if (m_collisionNewRate)
        m_period = m_collisionPeriod;
}

void ZEP_Emitter::cutCountdown() {
    // A higher rate takes effect at once: with 8 seconds left, a new interval of 0.5 cuts the wait
    // to 0.5. A lower rate lets the current wait run out. A NaN countdown compares false, hence
    // its own test, which lets emission resume after a valid rate is set.
    if (m_countdown > baseInterval() || std::isnan(m_countdown))
        m_countdown = baseInterval();
}

void ZEP_Emitter::switchEmission(bool isOn) {
    // Switching on an emitter that is already on changes nothing, so repeated calls don't restart
    // the countdown.
    if (isOn && !m_emit) {
        m_previousLocation = m_location;
        m_countdown = 0;
        m_emitSwitchedOn = true;
    }
    m_emit = isOn;
}

void ZEP_Emitter::trigger() {
    // The allowance is declared in the `if` so that it lasts through `emit`, and emitters stepped
    // by the copy draw on it. Neither `m_emit` nor `m_maxCount` is consulted.
    if (Allowance allowance; allowance.takeInterval())
        emit(0, 0);
}

void ZEP_Emitter::emitWhatIsDue(float dt) {
    Allowance allowance;
    const float half = baseInterval() / 2;
    m_countdown = std::isnan(half) ? half : m_countdown - dt; // Without a period, nothing ever falls due.
    // With a step of 0.1 and 0.02 left, the countdown falls to -0.08 and a copy is emitted 0.08
    // late. An interval of 0.06 brings it to -0.02 for a second copy, and one of 0.07 to 0.05,
    // which ends the loop.
    while (m_countdown < 0 && (m_count < m_maxCount || m_maxCount < 0)) {
        if (!allowance.takeInterval()) {
            m_countdown = 0;
            return;
        }
        if (m_emit && !m_emitSwitchedOn) {
            emit(-m_countdown, dt);
            // Stops at the largest int, because an emitter without a limit could otherwise
            // overflow the count.
            if (m_count < std::numeric_limits<int>::max())
                ++m_count;
        }
        m_countdown += zepDrawUnit(zepRandom.m_state) * half + half;
    }
}

void ZEP_Emitter::emit(float lateness, float dt) {
    static const ZEP_Key locationKey = "location";
    static const ZEP_Key velocityKey = "velocity";

    if (!m_box || !m_prototype)
        return;
    ZEP_Object& copy = giveToScene(m_prototype->clone(), *m_box);
    const float lifetime = std::max(lateness, shortestTime);
    // The share of the step that was still to come when the copy was due. At 0.08 late in a step
    // of 0.1 it is 0.8, so the copy starts a fifth of the way from the previous location to the
    // current one.
    const float earliness = lifetime / std::max(dt, shortestTime);
    copy.setVector3(locationKey, earliness * m_previousLocation + (1 - earliness) * m_location);
    if (m_inheritVelocity)
        copy.setVector3(velocityKey, m_velocity);
    m_childOps.apply(&copy, lifetime);
    copy.update(lifetime);
    copy.step(lifetime);
}
