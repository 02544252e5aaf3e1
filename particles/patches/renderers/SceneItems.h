#pragma once

#include "particles/engine/ZEP_Collector.h"

/// What the renderers that make their own shapes see of a scene. Kept from frame to frame, it reuses its storage.
class SceneItems {
public:
    enum class Kind { particle, forceSymbol };

    /// Calls `visit(record, kind)` for the visible particles, then for the visible forces that are drawn as symbols.
    template <class Visit>
    void forEach(const ZEP_SceneBox& scene, Visit visit) {
        const Clearing clearing{m_collector};
        m_collector.addScene(&scene);
        for (const ZEP_ParticleVisualInfo& record : m_collector.records())
            visit(record, Kind::particle);
        for (const std::unique_ptr<ZEP_ForceObject>& force : m_collector.m_forceList) {
            if (force->m_visible)
                visit(*force, Kind::forceSymbol);
        }
    }

private:
    struct Clearing {
        ZEP_Collector& collector;
        ~Clearing() { collector.clear(); }
    };

    ZEP_Collector m_collector;
};
