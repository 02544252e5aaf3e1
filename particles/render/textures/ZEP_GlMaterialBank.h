#pragma once

#include "particles/render/GlState.h"

#include <map>

/// What a surface is drawn with. The texture is not owned.
struct ZEP_GlMaterial {
    GLuint texture = noGlTexture;

    bool isTextured() const { return texture != noGlTexture; }
};

/// A renderer's materials by id.
class ZEP_GlMaterialBank {
public:
    /// The ids that `ZEP_GlRenderer::initializeGL` fills.
    enum Id : int { particle, grid, vortex, blow };

    /// Answers, in every bank of the process, for an id that was never set.
    static inline ZEP_GlMaterial defaultMaterial;

    const ZEP_GlMaterial& get(int id) const {
        const auto found = m_materials.find(id);
        return found != m_materials.end() ? found->second : defaultMaterial;
    }

    void set(int id, const ZEP_GlMaterial& material) { m_materials[id] = material; }

private:
    std::map<int, ZEP_GlMaterial> m_materials;
};
