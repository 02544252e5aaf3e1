#pragma once

#include "particles/engine/looks/ZEP_ParticleVisualInfo.h"
#include "particles/engine/values/ZEP_HasValues.h"
#include "particles/engine/values/ZEP_Variable.h"

#include <memory>

class ZEP_Renderer;
class ZEP_SceneBox;

/// Tells renderers and collectors an object's class without a dynamic cast.
enum class ZEP_Kind {
    object = 0,
    particle = 1, ///< A `ZEP_Particle2`.
    rigidParticle = 2,
    tailParticle = 3,
    splineTailParticle = 4,
    force = 5,    ///< A `ZEP_ForceObject`.
    emitter = 7,  ///< A `ZEP_Emitter`.
    collider = 8, ///< A `ZEP_OpcodeCollision`.
};

/// Anything that lives in a scene. An object and its scene may be destroyed in either order.
/// Keys: "age", "agelimit", "location", "addlocation", "velocity", "addvelocity", "mass", "area", "color", "texture",
/// "size", "done", "updatevelocity", "rotation", "omega".
class ZEP_Object : public ZEP_HasValues, public ZEP_HasVariables, public ZEP_ParticleVisualInfo {
public:
    ZEP_Object& operator=(const ZEP_Object&) = delete;
    ~ZEP_Object() override;

    bool setValue(ZEP_Key key, ZEP_Value* value) override;
    ZEP_Variable getVariable(ZEP_Key key) override;

    /// The copy of an object that is in a scene is in that scene too, and has the same `m_emitted`: take the copy of
    /// an emitted object out before the scene next steps.
    virtual std::unique_ptr<ZEP_Object> clone() const = 0;

    /// Moves, turns and ages the object by `dt` seconds.
    virtual void step(float dt);

    /// Starts fetching what `step` reads beyond the object itself. The scene calls it a few objects ahead.
    virtual void prepareStep() const {}

    /// Lets the forces of its box act on its velocity for `dt` seconds.
    virtual void update(float dt);

    /// A collider is about to turn the object away from a face with this unit normal.
    virtual void onCollision(const Vector3f& /*normal*/) {}

    /// Calls the one operation of the renderer that fits the object, if it is to be seen.
    virtual void render(ZEP_Renderer* renderer) const = 0;

    /// Sets `m_renderClass`, and keeps it alive for as long as this object or a copy of it lives.
    void setRenderClass(std::shared_ptr<const ZEP_RenderClass> renderClass);

    ZEP_SceneBox* m_box = nullptr; ///< The box that holds it; null outside a scene. Only the scene writes it.
    float m_age = 0;               ///< Seconds.
    float m_ageLimit = 1e10f;      ///< It is done once it is older.
    float m_mass = 1;              ///< Multiplies the forces that act by mass.
    float m_area = 1;              ///< Multiplies the forces that act by area.
    ZEP_Kind m_kind = ZEP_Kind::object;
    int m_emissionFrame = 0;      ///< The scene's frame in which it was emitted, and which doesn't step it again.
    bool m_updateVelocity = true; ///< Forces act on it.
    bool m_done = false;          ///< It is no longer stepped.
    bool m_emitted = false;       ///< It belongs to its scene, which deletes it once it is done.

protected:
    ZEP_Object() = default;
    ZEP_Object(const ZEP_Object& source);

private:
    std::shared_ptr<const ZEP_RenderClass> m_renderClassOwner;
};
