#pragma once

#include "host/api/values/QCObject.h"
#include "particles/engine/ZEP_SceneBox.h"
#include "particles/engine/values/ZEP_Operator.h"
#include "particles/engine/values/ZEP_ValueCarriers.h"

#include <memory>
#include <utility>

/// Owns one value of the engine, or none, and takes it from patch to patch.
template <class T>
class ParticleWrapper : public QCObject {
public:
    using EngineValue = T;

    explicit ParticleWrapper(std::unique_ptr<T> value = nullptr) : m_value(std::move(value)) {}

    T* get() const { return m_value.get(); }

protected:
    std::unique_ptr<T> m_value;
};

/// A particle, an emitter, a force or a collider.
class ParticleObject : public ParticleWrapper<ZEP_Object> {
public:
    using ParticleWrapper::ParticleWrapper;

    ZEP_Object* object() const { return get(); }
    /// Deletes nothing: the object that it had goes to the caller.
    std::unique_ptr<ZEP_Object> setObject(std::unique_ptr<ZEP_Object> object) {
        return std::exchange(m_value, std::move(object));
    }
};

/// The root box of a scene.
class ParticleScene : public ParticleWrapper<ZEP_SceneBox> {
public:
    using ParticleWrapper::ParticleWrapper;

    ZEP_SceneBox* scene() const { return get(); }
};

/// An operator.
class ParticleOperator : public ParticleWrapper<ZEP_ValueOperator> {
public:
    using ParticleWrapper::ParticleWrapper;

    ZEP_ValueOperator* op() const { return get(); }
    /// Deletes nothing: the operator that it had goes to the caller.
    std::unique_ptr<ZEP_ValueOperator> setOperator(std::unique_ptr<ZEP_ValueOperator> op) {
        return std::exchange(m_value, std::move(op));
    }
};

/// Looks, of which each particle takes a clone.
class ParticleLooks : public ParticleWrapper<ZEP_ValueLooks> {
public:
    using ParticleWrapper::ParticleWrapper;

    ZEP_ValueLooks* looks() const { return get(); }
};

/// Render settings, which all their particles share.
class ParticleRenderClass : public ParticleWrapper<ZEP_RenderClass> {
public:
    using ParticleWrapper::ParticleWrapper;

    ZEP_RenderClass* renderClass() const { return get(); }
};
