/*
 * Turns the particles and force symbols of a scene into parallel arrays of positions and colours.
 * The build picks a shape, visits the items through `SceneItems`, and appends one to four vertices
 * for an item. Storage beyond the current count is left over from earlier frames and means
 * nothing.
 */
#include "particles/patches/renderers/SceneVertices.h"

#include "particles/render/ZEP_Sprite.h"

namespace {

using Item = ZEP_ParticleVisualInfo;
using Kind = SceneItems::Kind;

constexpr std::array<ZEP_Corner, 3> triangleCorners{{{0, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}}};
constexpr int alongVelocity = static_cast<int>(ZEP_Alignment::alongVelocity);
constexpr ZEP_RenderClass plainRenderClass{.m_align = alongVelocity};

// A force symbol gets the plain class even if it carries one of its own. The result is a
// reference, so a caller that wants to change it must copy it.
const ZEP_RenderClass& renderClassOf(const Item& item, Kind kind) {
    return kind == Kind::particle && item.m_renderClass ? *item.m_renderClass : plainRenderClass;
}

std::array<Vector3f, 2> lineOf(const Item& item) {
    const float seconds = zepLineSeconds * (item.m_renderClass ? item.m_renderClass->m_lengthScale : 1);
    const Vector3f tail = item.m_location - item.m_velocity * seconds;
    // An extreme velocity can overflow the tail; the line then shrinks to a point at the item's
    // location.
    return {item.m_location, isFinite(tail) ? tail : item.m_location};
}

template <std::size_t n>
std::array<Vector3f, n> placed(const std::array<ZEP_Corner, n>& corners, const ZEP_Sprite& sprite) {
    std::array<Vector3f, n> positions;
    for (std::size_t corner = 0; corner < n; ++corner)
        positions[corner] = sprite.at(corners[corner]);
    return positions;
}

} // namespace

template <std::size_t n>
void SceneVertices::append(const std::array<Vector3f, n>& positions, const ZEP_Rgba& color) {
    if (m_count + n > m_positions.size()) {
        // Growth is to twice the need: the first quad makes room for 8 vertices, the third for 24.
        // Colours grow first, so if the second resize throws, they are still at least as long as
        // the positions that the test above relies on.
        m_colors.resize(2 * (m_count + n));
        m_positions.resize(m_colors.size());
    }
    std::ranges::copy(positions, &m_positions[m_count]);
    std::fill_n(&m_colors[m_count], n, Rgba{color.m_r, color.m_g, color.m_b, color.m_a});
    m_count += n;
}

void SceneVertices::build(const ZEP_SceneBox& scene, ItemShape shape, float size) {
    m_count = 0;
    switch (shape) {
    case ItemShape::point:
        return m_items.forEach(scene,
                               [this](const Item& item, Kind) { append(std::array{item.m_location}, item.m_color); });
    case ItemShape::line:
        return m_items.forEach(scene, [this](const Item& item, Kind) { append(lineOf(item), item.m_color); });
    case ItemShape::triangle:
        return m_items.forEach(scene, [this, size](const Item& item, Kind kind) {
            // A copy, because the alignment is replaced for this triangle while the class may be
            // shared by many particles.
            ZEP_RenderClass renderClass = renderClassOf(item, kind);
            renderClass.m_align = alongVelocity;
            append(placed(triangleCorners, {item, renderClass, item.m_size * size}), item.m_color);
        });
    case ItemShape::quad:
        return m_items.forEach(scene, [this, size](const Item& item, Kind kind) {
            const ZEP_RenderClass& renderClass = renderClassOf(item, kind);
            // Triangles skip this test, as their alignment has just been set to a known one.
            if (zepIsAlignment(renderClass.m_align))
                append(placed(zepQuadCorners, {item, renderClass, item.m_size * size}), item.m_color);
        });
    }
}
