/*
 * Defines typed ports that carry engine values inside their wrappers from patch to patch. The
 * template decides which objects and connections a port accepts, and gives out the engine value
 * together with a share in its wrapper. The classes below it add a getter and a setter for one
 * kind of wrapper each.
 */
#pragma once

#include "host/api/ports/ValuePorts.h"
#include "particles/patches/ports/Wrappers.h"

/// Carries one class of wrapper, and connects only to its like and to the host's plain virtual ports.
template <class Wrapper>
class WrapperPort : public QCObjectPort {
public:
    using EngineValue = typename Wrapper::EngineValue;
    using QCObjectPort::QCObjectPort;

    static const std::type_info& baseClass() { return typeid(QCVirtualPort); }
    const std::type_info& valueClass() const { return typeid(Wrapper); }
    const std::type_info& objectClass() const { return valueClass(); }

    // Accepts classes derived from the wrapper too, since the cast succeeds for them.
    bool acceptValuesOfClass(const QCObject& object) const override { return dynamic_cast<const Wrapper*>(&object); }

    // Looks through proxies, so that the port at the far end decides. A plain virtual port is
    // matched by its exact type: a class derived from it does not pass as one.
    bool canConnectToPort(const QCPort& other) const override {
        const QCPort& original = portBehindProxies(other);
        return dynamic_cast<const WrapperPort*>(&original) || typeid(original) == typeid(QCVirtualPort);
    }

    /// "" for an empty port.
    std::string tooltipString() const { return object() ? object()->description() : ""; }

    /// What the wrapper on the port holds, or null. The pointer is a counted reference to that wrapper.
    std::shared_ptr<EngineValue> engineValue() const {
        // The result points at the engine value but shares the wrapper's count. It therefore keeps
        // the wrapper alive, not the value as such: once `setObject` or `setOperator` has
        // exchanged the value, the old one belongs to whoever made that call.
        const std::shared_ptr<Wrapper> owner = wrapper();
        return owner && owner->get() ? std::shared_ptr<EngineValue>(owner, owner->get()) : nullptr;
    }

protected:
    // The cast is unchecked and relies on the port holding only what `acceptValuesOfClass` lets
    // in. An empty port gives null.
    std::shared_ptr<Wrapper> wrapper() const { return std::static_pointer_cast<Wrapper>(object()); }
};

class ParticleObjectPort : public WrapperPort<ParticleObject> {
public:
    using WrapperPort::WrapperPort;

    // Gives the wrapper even when it holds no object, a case in which `engineValue` is null.
    std::shared_ptr<ParticleObject> objectValue() const { return wrapper(); }
    void setObjectValue(std::shared_ptr<ParticleObject> value) { setObject(std::move(value)); }
};

class ParticleScenePort : public WrapperPort<ParticleScene> {
public:
    using WrapperPort::WrapperPort;

    std::shared_ptr<ParticleScene> sceneValue() const { return wrapper(); }
    void setSceneValue(std::shared_ptr<ParticleScene> value) { setObject(std::move(value)); }
};

class ParticleOperatorPort : public WrapperPort<ParticleOperator> {
public:
    using WrapperPort::WrapperPort;

    std::shared_ptr<ParticleOperator> operatorValue() const { return wrapper(); }
    void setOperatorValue(std::shared_ptr<ParticleOperator> value) { setObject(std::move(value)); }
};

class ParticleLooksPort : public WrapperPort<ParticleLooks> {
public:
    using WrapperPort::WrapperPort;

    std::shared_ptr<ParticleLooks> looksValue() const { return wrapper(); }
    void setLooksValue(std::shared_ptr<ParticleLooks> value) { setObject(std::move(value)); }
};

class ParticleRenderClassPort : public WrapperPort<ParticleRenderClass> {
public:
    using WrapperPort::WrapperPort;

    std::shared_ptr<ParticleRenderClass> renderClassValue() const { return wrapper(); }
    void setRenderClassValue(std::shared_ptr<ParticleRenderClass> value) { setObject(std::move(value)); }
};
