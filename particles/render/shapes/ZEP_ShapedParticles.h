#pragma once

#include "particles/engine/ZEP_Object.h"

#include <algorithm>
#include <vector>

/// The base of each class `Self` that `ZEP_GlRenderer` knows by its `kind`, and that has no other way to be drawn.
template <class Self, ZEP_Kind kind>
class ZEP_ShapedParticle : public ZEP_Object {
public:
    ZEP_ShapedParticle() { m_kind = kind; }

    std::unique_ptr<ZEP_Object> clone() const override {
        return std::make_unique<Self>(static_cast<const Self&>(*this));
    }
    void render(ZEP_Renderer*) const override {}
};

/// Drawn as a lit triangle mesh.
class ZEP_RigidParticle final : public ZEP_ShapedParticle<ZEP_RigidParticle, ZEP_Kind::rigidParticle> {
public:
    int m_meshId = 0;                 ///< A key of the renderer's `m_meshes`.
    Vector3f m_rotationAxis{0, 0, 1}; ///< What `m_rotation` turns about.
};

/// Drawn as a tail through its recent positions, which its owner records in a ring.
class ZEP_TailParticle final : public ZEP_ShapedParticle<ZEP_TailParticle, ZEP_Kind::tailParticle> {
public:
    struct Entry {
        Vector3f position;
        Vector3f velocity;
        ZEP_Rgba color;
    };

    /// The entries to draw: no more than the ring holds, and none if the mask reaches beyond it.
    unsigned entryCount() const {
        return m_historyMask < m_history.size() ? std::min({m_historyHead, m_historyLength, m_historyMask + 1}) : 0;
    }

    /// The entry that is `age` entries older than the newest; `age` is below `entryCount`.
    const Entry& entry(unsigned age) const { return m_history[(m_historyHead - age) & m_historyMask]; }

    std::vector<Entry> m_history; ///< The ring; its size is a power of two.
    unsigned m_historyMask = 0;   ///< That size less 1.
    unsigned m_historyHead = 0;   ///< Counts the entries ever recorded; masked, it is the index of the newest.
    unsigned m_historyLength = 0; ///< The most entries to draw.
};

/// Drawn as a smooth tail through a list of points.
class ZEP_SplineTailParticle final : public ZEP_ShapedParticle<ZEP_SplineTailParticle, ZEP_Kind::splineTailParticle> {
public:
    std::vector<Vector3f> m_tailPoints; ///< From the head to the tip.
    unsigned m_tailPointCount = 0;      ///< How many of them are in use.
};
