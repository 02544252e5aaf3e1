#pragma once

#include "particles/engine/forces/ZEP_ForceObject.h"

#include <memory>
#include <span>
#include <utility>
#include <vector>

// A collector serves one frame: its records point to the render classes of the scene's objects. One that is kept and
// cleared from frame to frame reuses its storage.

/// Copies of the forces that are drawn as symbols, whether visible or not. They are in no scene.
using ZEP_ForceList = std::vector<std::unique_ptr<ZEP_ForceObject>>;

/// Gathers, in the scene's order, the records of the visible particles and of the visible forces drawn like them.
class ZEP_Collector {
public:
    ZEP_Collector();

    /// Adds the box and everything below it.
    void addScene(const ZEP_SceneBox* box);
    void clear();

    /// The first `m_count` of `m_infos`.
    std::span<const ZEP_ParticleVisualInfo> records() const { return {m_infos.data(), m_count}; }

    std::vector<ZEP_ParticleVisualInfo> m_infos; ///< The storage, always longer than `m_count`.
    ZEP_ForceList m_forceList;
    unsigned m_count = 0;
};

/// Items under their distances from an eye, near to far; equally distant ones keep the order in which they were met.
/// A distance that is not a number counts as infinite.
template <class Item>
using ZEP_ByDistance = std::vector<std::pair<float, Item>>;

/// Gathers what `ZEP_Collector` does, with the records ordered by their distance from `m_eye`.
class ZEP_OrdererCollector {
public:
    void addScene(const ZEP_SceneBox* box);
    void clear();

    ZEP_ByDistance<ZEP_ParticleVisualInfo> m_infos;
    ZEP_ForceList m_forceList;
    Vector3f m_eye; ///< Set it before collecting.
};

/// Orders all the objects of a scene, whatever they are, by their distance from `m_eye`.
class ZEP_OrdererObjectCollector {
public:
    void addScene(const ZEP_SceneBox* box);
    void clear() { m_objects.clear(); }

    ZEP_ByDistance<ZEP_Object*> m_objects; ///< Good until the scene changes.
    Vector3f m_eye;                        ///< Set it before collecting.
};
