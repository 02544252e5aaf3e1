#pragma once

#include "particles/engine/ZEP_Particle.h"

/// Puts copies of a prototype into its scene, at random intervals between half a period and a whole one.
/// Keys: "rate", "mulrate", "emit", "maxcount", "collisionrate", "collisionnewrate", "type" (the prototype, from a
/// `ZEP_ValueObject`), "trigger" (one copy at once), "type/key" (to the prototype), "childops/id/key".
class ZEP_Emitter final : public ZEP_Keyed<ZEP_Emitter, ZEP_Particle2> {
public:
    /// The most intervals that one step runs through, those of the emitters that it makes and steps included.
    /// The rest of a backlog is dropped.
    static constexpr int maxIntervals = 100'000;

    /// `rate` is 1 / `m_period`.
    ZEP_Emitter(std::shared_ptr<ZEP_Object> prototype, float rate);

    static const Keys& keys();

    bool setValue(ZEP_Key key, ZEP_Value* value) override;
    std::unique_ptr<ZEP_Object> clone() const override { return std::make_unique<ZEP_Emitter>(*this); }
    void step(float dt) override;
    void onCollision(const Vector3f& normal) override;

    /// Removes the child operators under the id. The flag has no effect.
    void removeChildOperator(const char* id, bool = false) { m_childOps.removeOperator(id); }

    float m_period;                          ///< Seconds, before `m_mulRate` and the jitter.
    float m_countdown = 0;                   ///< Seconds until the next emission; negative while some are due.
    float m_mulRate = 1;                     ///< Multiplies the rate.
    float m_collisionPeriod;                 ///< The period after a collision, if `m_collisionNewRate`.
    Vector3f m_previousLocation;             ///< Where the current step began.
    bool m_inheritVelocity = false;          ///< Copies start with the emitter's velocity.
    bool m_collisionNewRate = false;         ///< A collision changes the period for good.
    bool m_emit = true;                      ///< While off, the intervals pass without copies.
    bool m_emitSwitchedOn = false;           ///< "emit" went on since the last step, so the next one makes no copies.
    int m_maxCount = -1;                     ///< The most copies to make; negative for no limit.
    int m_count = 0;                         ///< The copies made so far, not counting triggered ones.
    ZEP_OperatorList m_childOps;             ///< Applied once to each copy.
    std::shared_ptr<ZEP_Object> m_prototype; ///< Shared with the emitter's own copies; null emits nothing.

private:
    float baseInterval() const { return m_period / m_mulRate; }
    void cutCountdown();
    void switchEmission(bool isOn);
    void trigger();
    void emitWhatIsDue(float dt);

    /// Makes the copy that was due `lateness` seconds before the end of a step of `dt`, and brings it up to date.
    void emit(float lateness, float dt);
};
