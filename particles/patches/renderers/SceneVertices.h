#pragma once

#include "particles/patches/renderers/SceneItems.h"

#include <array>
#include <span>
#include <string>

/// What each item of a scene becomes, in the order of the renderers' menus.
enum class ItemShape { point, line, triangle, quad };

inline std::vector<std::string> itemShapeMenu() {
    return {"Points", "Lines", "Triangles", "Quads"};
}

/// A place in a texture.
struct TexCoord {
    float u;
    float v;
};

/// For the vertices of a triangle, in their order.
inline constexpr std::array<TexCoord, 3> triangleTexCoords{{{0.5f, 0}, {0, 1}, {1, 1}}};

/// The vertices of a scene's items, tightly packed. Kept from frame to frame, it reuses its storage.
class SceneVertices {
public:
    /// The item's own red, green, blue and alpha.
    using Rgba = std::array<float, 4>;

    /// Replaces the vertices. Triangles and quads are `size` times as wide as their item. An item that gives its shape
    /// no direction, by being at rest, has all its vertices on its location; a quad of unknown alignment has none.
    void build(const ZEP_SceneBox& scene, ItemShape shape, float size);

    std::size_t count() const { return m_count; }
    std::span<const Vector3f> positions() const { return {m_positions.data(), m_count}; }
    std::span<const Rgba> colors() const { return {m_colors.data(), m_count}; }

private:
    template <std::size_t n>
    void append(const std::array<Vector3f, n>& positions, const ZEP_Rgba& color);

    SceneItems m_items;
    std::vector<Vector3f> m_positions;
    std::vector<Rgba> m_colors; ///< As long as `m_positions`.
    std::size_t m_count = 0;
};
