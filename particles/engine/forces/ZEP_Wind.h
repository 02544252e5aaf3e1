#pragma once

#include "particles/engine/forces/ZEP_ForceObject.h"
#include "particles/engine/forces/ZEP_Volume.h"

/// Drives bodies towards a gusting velocity, by area, everywhere or inside a volume.
/// Keys: "direction", "strength", "gustiness" (0 to 20), "gustfreq" (0.1 to 200), "volume" (cloned from a
/// `ZEP_ValuePtr<ZEP_Volume>`), "volume/key".
class ZEP_Wind final : public ZEP_Keyed<ZEP_Wind, ZEP_ForceObject> {
public:
    /// The most gust steps, of a hundredth of a second each, in one step. The rest of the time is dropped.
    static constexpr int maxGustSteps = 10'000;

    ZEP_Wind(const Vector3f& direction, float strength, float gustiness, float gustFrequency);

    static const Keys& keys();

    bool setValue(ZEP_Key key, ZEP_Value* value) override;
    std::unique_ptr<ZEP_Object> clone() const override { return std::make_unique<ZEP_Wind>(*this); }
    void step(float dt) override;
    Vector3f forceAt(const Vector3f& velocity, const Vector3f& position) const override;
    ZEP_BoundingBox boundingBox() const override;

    Vector3f m_force;     ///< The wind's velocity now; every step computes it from the following.
    Vector3f m_direction; ///< Of length 1 or 0.
    float m_strength;
    float m_gustiness;
    float m_gustFrequency;                    ///< Hertz.
    float m_gustTime = 0;                     ///< Seconds not yet spent on gust steps.
    float m_gustFilter[2] = {0, 1};           ///< Feedback and gain of the low-pass filter on the gusts.
    float m_gust = 0;                         ///< The filter's state.
    ZEP_ClonablePointer<ZEP_Volume> m_volume; ///< Null for everywhere.

private:
    void setGustFrequency(float frequency);
    void advanceGust(float dt);
    void recomputeForce();
};
