#pragma once

#include "particles/engine/ZEP_Object.h"
#include "particles/engine/looks/ZEP_Looks.h"
#include "particles/engine/support/ZEP_ClonablePointer.h"
#include "particles/engine/values/ZEP_KeyTable.h"
#include "particles/engine/values/ZEP_OperatorList.h"

/// An object that can be seen, and may take its colour from looks.
/// Keys: "visible", and "looks", which clones the looks of a `ZEP_ValueLooks`; any other value, or none, removes them.
class ZEP_Particle : public ZEP_Keyed<ZEP_Particle, ZEP_Object> {
public:
    ZEP_Particle() = default;
    ZEP_Particle(const ZEP_Particle& source);

    static const Keys& keys();

    std::unique_ptr<ZEP_Object> clone() const override { return std::make_unique<ZEP_Particle>(*this); }
    void step(float dt) override;
    void prepareStep() const override { __builtin_prefetch(m_looks.get()); }
    void render(ZEP_Renderer* renderer) const override;

    ZEP_ClonablePointer<ZEP_Looks> m_looks;
    bool m_visible = true;
};

/// The particle of compositions: applies its self operators to itself after every step.
/// Keys: "selfops/id/key" goes to the operators under that id.
class ZEP_Particle2 : public ZEP_Particle {
public:
    ZEP_Particle2() { m_kind = ZEP_Kind::particle; }

    bool setValue(ZEP_Key key, ZEP_Value* value) override;
    std::unique_ptr<ZEP_Object> clone() const override { return std::make_unique<ZEP_Particle2>(*this); }
    void step(float dt) override;

    ZEP_OperatorList m_selfOps;
};
