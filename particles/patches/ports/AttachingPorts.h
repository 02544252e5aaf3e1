#pragma once

#include "particles/engine/ZEP_SceneBox.h"
#include "particles/engine/support/Diagnostics.h"
#include "particles/engine/values/ZEP_OperatorList.h"
#include "particles/patches/ports/DynamicPorts.h"
#include "particles/patches/ports/WrapperPorts.h"

#include <exception>

/// Dynamic ports whose values are attached to a `Receiver` of the engine for as long as they are on their ports.
template <class Port, class Receiver>
class AttachingPorts final : public DynamicPorts {
public:
    /// The ports' keys are "stem 1", "stem 2" …
    AttachingPorts(ParticlePatch* patch, const std::string& stem, std::string countKey, std::size_t count)
        : DynamicPorts(patch, std::move(countKey)),
          m_ports(
              patch, [stem](std::size_t index) { return numbered(stem, index); }, count),
          m_lastSeen(count) {}

    /// Begins a run. The receiver must live until `stop`.
    void start(Receiver& receiver) { m_receiver = &receiver; }

    /// Tells the receiver what has changed on the ports. All that left goes first, so values may change places.
    /// A value that the receiver refuses is not offered again, unless another receiver held it: that one is offered
    /// again, quietly, on every later update, until it arrives. A value that the receiver turns away with a fatal
    /// error, as a full box does a force, is offered again on every later update, until it fits; the other ports go
    /// on, and the first such error is thrown on at the end.
    void update() {
        for (std::size_t index = 0; index < size(); ++index) {
            if (m_lastSeen[index].value != m_ports[index].engineValue())
                detachAt(index);
        }
        std::exception_ptr failure;
        for (std::size_t index = 0; index < size(); ++index) {
            Seen& seen = m_lastSeen[index];
            if (!seen.value && (seen.value = m_ports[index].engineValue()))
                offer(index, /*again=*/false, failure);
            else if (seen.isWaiting)
                offer(index, /*again=*/true, failure);
        }
        if (failure)
            std::rethrow_exception(failure);
    }

    void detachAll() { detachFrom(0); }

    /// Ends a run. What is attached stays with the receiver.
    void stop() {
        m_lastSeen.assign(size(), {});
        m_receiver = nullptr;
    }

private:
    using Held = std::shared_ptr<typename Port::EngineValue>;

    struct Seen {
        Held value;
        bool isWaiting = false; ///< Refused while another receiver held it, and so not attached.
    };

    /// Whether the object is in a scene other than this one, which will refuse it.
    static bool isHeldElsewhere(ZEP_SceneBox& scene, const Held& object) {
        return object->m_box && &object->m_box->root() != &scene.root();
    }
    static bool isHeldElsewhere(ZEP_OperatorList&, const Held&) { return false; }

    static void attach(ZEP_SceneBox& scene, const Held& object, const std::string&) {
        scene.addNewObject(object.get());
    }
    static void detach(ZEP_SceneBox& scene, const Held& object, const std::string&) {
        scene.removeObject(object.get());
    }
    static void attach(ZEP_OperatorList& list, const Held& op, const std::string& id) {
        list.appendOperator(op, id.c_str());
    }
    static void detach(ZEP_OperatorList& list, const Held&, const std::string& id) { list.removeOperator(id.c_str()); }

    std::size_t size() const override { return m_ports.size(); }

    void resize(std::size_t count) override {
        detachFrom(count);
        m_ports.resize(count);
        m_lastSeen.resize(count);
    }

    void detachFrom(std::size_t first) {
        for (std::size_t index = first; index < size(); ++index)
            detachAt(index);
    }

    /// The receiver reports its refusal itself, so a value that waits for another receiver is offered again only once
    /// that one has let it go.
    void offer(std::size_t index, bool again, std::exception_ptr& failure) {
        Seen& seen = m_lastSeen[index];
        const bool isElsewhere = isHeldElsewhere(*m_receiver, seen.value);
        seen.isWaiting = isElsewhere;
        if (again && isElsewhere)
            return;
        if (!zepCarryOn(failure, [&] { attach(*m_receiver, seen.value, m_ports[index].key()); }))
            seen = {}; // Not attached: the next update sees it as new.
    }

    void detachAt(std::size_t index) {
        const Seen seen = std::exchange(m_lastSeen[index], {});
        if (seen.value && !seen.isWaiting)
            detach(*m_receiver, seen.value, m_ports[index].key());
    }

    PortFamily<Port> m_ports;
    std::vector<Seen> m_lastSeen; ///< One for each port; all empty outside a run.
    Receiver* m_receiver = nullptr;
};

/// Keep their objects in a scene.
using SceneObjectPorts = AttachingPorts<ParticleObjectPort, ZEP_SceneBox>;

/// Keep their operators in a list, each under its port's key.
using OperatorListPorts = AttachingPorts<ParticleOperatorPort, ZEP_OperatorList>;
