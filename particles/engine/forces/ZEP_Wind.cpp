/*
 * Pushes bodies towards a fluctuating air velocity. Each step feeds random numbers through a
 * one-pole low-pass filter and rescales m_force, which forceAt then compares with the body's own
 * velocity. Setting the direction, strength or gustiness by key recomputes m_force at once, so the
 * change shows before the next step. An optional volume weights the result.
 */
#include "particles/engine/forces/ZEP_Wind.h"

#include "particles/engine/maths/Clamp.h"
#include "particles/engine/maths/LowPass.h"
#include "particles/engine/values/ZEP_ValueCarriers.h"

namespace {

constexpr float gustStepsPerSecond = 100;
constexpr float maxGustiness = 20;
constexpr float minGustFrequency = 0.1f;
constexpr float maxGustFrequency = 200;

bool setVolume(ZEP_Wind& wind, ZEP_Value* value) {
    const auto* carrier = dynamic_cast<const ZEP_ValuePtr<ZEP_Volume>*>(value);
    // A carrier holding null removes the volume, whereas a value of another type is refused and
    // leaves it alone.
    if (carrier)
        wind.m_volume = carrier->m_value ? carrier->m_value->clone() : nullptr;
    return carrier != nullptr;
}

} // namespace

ZEP_Wind::ZEP_Wind(const Vector3f& direction, float strength, float gustiness, float gustFrequency)
    : m_direction(normalised(direction)), m_strength(strength), m_gustiness(gustiness) {
    m_forceType = byArea;
    // m_gust is still 0, so this matches what recomputeForce would give.
    m_force = m_direction * m_strength;
    setGustFrequency(gustFrequency);
}

const ZEP_Wind::Keys& ZEP_Wind::keys() {
    const auto setDirection = [](ZEP_Wind& wind, const Vector3f& direction) {
        wind.m_direction = direction;
        wind.recomputeForce();
    };
    const auto setStrength = [](ZEP_Wind& wind, float strength) {
        wind.m_strength = strength;
        wind.recomputeForce();
    };
    const auto setGustiness = [](ZEP_Wind& wind, float gustiness) {
        wind.m_gustiness = zepClamp(gustiness, 0, maxGustiness);
        wind.recomputeForce();
    };
    const auto setFrequency = [](ZEP_Wind& wind, float frequency) {
        wind.setGustFrequency(zepClamp(frequency, minGustFrequency, maxGustFrequency));
    };
    static const Keys table{
        Keys::setter<Vector3f>("direction", setDirection, Keys::copying(&ZEP_Wind::m_direction)),
        Keys::setter<float>("strength", setStrength, Keys::copying(&ZEP_Wind::m_strength)),
        Keys::setter<float>("gustiness", setGustiness, Keys::copying(&ZEP_Wind::m_gustiness)),
        Keys::setter<float>("gustfreq", setFrequency, Keys::copying(&ZEP_Wind::m_gustFrequency)),
        {"volume", setVolume},
    };
    return table;
}

bool ZEP_Wind::setValue(ZEP_Key key, ZEP_Value* value) {
    // Keys with this prefix go to the volume alone, and are refused while there is none.
    if (const auto rest = key.after("volume/"))
        return m_volume && m_volume->setValue(*rest, value);
    return ZEP_Keyed::setValue(key, value);
}

void ZEP_Wind::step(float dt) {
    ZEP_ForceObject::step(dt);
    // The gust advances first, so that m_force includes this step's noise.
    advanceGust(dt);
    recomputeForce();
}

Vector3f ZEP_Wind::forceAt(const Vector3f& velocity, const Vector3f& position) const {
    // A body already moving with the wind feels nothing, and a faster one is slowed. The volume
    // expects a position relative to the location.
    return (m_force - velocity) * (m_volume ? m_volume->weight(position - m_location) : 1);
}

ZEP_BoundingBox ZEP_Wind::boundingBox() const {
    return m_volume ? m_volume->boundingBox().movedBy(m_location) : everywhere;
}

void ZEP_Wind::setGustFrequency(float frequency) {
    m_gustFrequency = frequency;
    // At 100 gust steps per second the Nyquist frequency is 50, so 10 Hz becomes 0.2. From 50 Hz
    // on, the filter keeps its previous coefficients.
    zepLowPassCoefficients(m_gustFilter, 2 * frequency / gustStepsPerSecond);
}

void ZEP_Wind::advanceGust(float dt) {
    const float feedback = m_gustFilter[0];
    m_gustTime += dt;
    // The time may end below 0, and the next step pays that back: 0.025 s from 0 runs three gust
    // steps and leaves -0.005.
    for (int steps = 0; m_gustTime > 0 && steps < maxGustSteps; ++steps) {
        // The feedback is the negated pole, so subtracting it adds a share of the old state. The
        // gain is applied later, in recomputeForce.
        m_gust = 2 * (zepDrawUnit(zepGustRandomState) - 0.5f) - feedback * m_gust;
        m_gustTime -= 1 / gustStepsPerSecond;
    }
    // Reached when the step limit left time over, or when the time is not a number.
    if (!(m_gustTime <= 0))
        m_gustTime = 0;
}

void ZEP_Wind::recomputeForce() {
    const float gain = m_gustFilter[1];
    // The "direction" key stores its vector unscaled, so the length is brought to 1 here.
    m_direction = normalised(m_direction);
    // Gust 0.5, gain 0.5 and gustiness 2 give 1.5 times the strength. A strongly negative gust can
    // reverse the wind.
    m_force = m_direction * m_strength * (1 + m_gust * gain * m_gustiness);
}
