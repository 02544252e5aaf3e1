#pragma once

#include "host/api/QCPatch.h"
#include "particles/patches/SparkwerkPlugin.h"
#include "particles/patches/ports/WrapperPorts.h"
#include "tests/support/Stage.h"

/// A stage with the particle patches linked in, so that the engine values behind their ports can be looked at.
class ParticleStage : public Stage {
public:
    /// Starts with a scene patch, "scene".
    explicit ParticleStage(const Options& options = {}, const std::vector<std::string>& bundleNames = {})
        : Stage(bundleNames, options) {
        SparkwerkPlugin::registerNodesWithManager(bundles().manager());
        add("scene", "ParticleScenePatch");
    }

    /// Adds an object patch and wires it into the scene's next port.
    void place(const std::string& id, const std::string& className, const Inputs& inputs = {}) {
        if (m_placed++ > 0)
            click("scene", "updateObjects", plus);
        add(id, className, inputs);
        wire(id + ".outputObject", "scene.Object " + std::to_string(m_placed));
    }

    /// Adds a renderer patch, "draw", and wires the scene into it.
    void render(const std::string& className, const Inputs& inputs = {}) {
        add("draw", className, inputs);
        wire("scene.outputScene", "draw.inputScene");
    }

    /// Places "emitter", which emits the object of a new patch, "prototype".
    void emit(const std::string& className, const Inputs& emitterInputs, const Inputs& prototypeInputs = {}) {
        place("emitter", "ParticleEmitterPatch", emitterInputs);
        add("prototype", className, prototypeInputs);
        wire("prototype.outputObject", "emitter.inputEmittedObject");
    }

    enum Segment { plus, minus, neither };

    /// False if the patch's inspector has no such action.
    bool click(const std::string& id, const std::string& action, Segment segment) {
        return patch<QCPatch>(id).createInspector()->sendAction(action, {segment});
    }

    template <class Port>
    auto& engineValue(const std::string& port) {
        return *dynamic_cast<Port&>(composition().port(port)).engineValue();
    }
    template <class Object = ZEP_Particle2>
    Object& object(const std::string& id) {
        return dynamic_cast<Object&>(engineValue<ParticleObjectPort>(id + ".outputObject"));
    }
    ZEP_SceneBox& scene() { return engineValue<ParticleScenePort>("scene.outputScene"); }
    int objectCount() { return static_cast<int>(number("scene.outputObjectCount")); }

    std::vector<ZEP_Object*> emitted() {
        std::vector<ZEP_Object*> objects;
        scene().visitObjects([&](ZEP_Object* object) {
            if (object->m_emitted)
                objects.push_back(object);
        });
        return objects;
    }

private:
    int m_placed = 0;
};
