/*
 * Turns a scene into a list of vertex records and puts it on the output. `m_vertices` is filled
 * first, with positions and colours in parallel; `structureOf` then joins them by index and adds
 * texture coordinates where the shape has a surface.
 */
#include "particles/patches/renderers/ParticleRenderToStructurePatch.h"

#include "host/api/values/VertexStructure.h"

namespace {

// Runs round the edge of the square, and must follow the order in which a quad's corners are
// built.
constexpr std::array<TexCoord, 4> quadTexCoords{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};

void addVertexRGBA(GFList& members, const Vector3f& position, const SceneVertices::Rgba& color) {
    const auto& [r, g, b, a] = color;
    members.push_back(VertexKeys::xyzrgba.record(position.x, position.y, position.z, r, g, b, a));
}

void addVertexUVRGBA(GFList& members, const Vector3f& position, TexCoord place, const SceneVertices::Rgba& color) {
    const auto& [r, g, b, a] = color;
    members.push_back(VertexKeys::xyzuvrgba.record(position.x, position.y, position.z, place.u, place.v, r, g, b, a));
}

QCStructure structureOf(const SceneVertices& vertices, ItemShape shape) {
    GFList members;
    members.reserve(vertices.count());
    for (std::size_t index = 0; index < vertices.count(); ++index) {
        const Vector3f& position = vertices.positions()[index];
        const SceneVertices::Rgba& color = vertices.colors()[index];
        // The remainder finds the corner within the item: vertex 6 is corner 2 of the second quad,
        // and gets (1, 1). This needs the vertices of each item to stand together.
        if (shape == ItemShape::quad)
            addVertexUVRGBA(members, position, quadTexCoords[index % quadTexCoords.size()], color);
        else if (shape == ItemShape::triangle)
            addVertexUVRGBA(members, position, triangleTexCoords[index % triangleTexCoords.size()], color);
        else
            addVertexRGBA(members, position, color);
    }
    return QCStructure(std::move(members));
}

} // namespace

void ParticleRenderToStructurePatch::executeFrame(Context&, double) {
    const std::shared_ptr<ZEP_SceneBox> scene = inputScene.engineValue();
    if (!scene)
        return;
    // The cast needs the menu's entries to be in the order of `ItemShape`.
    const auto shape = static_cast<ItemShape>(inputStructureType.indexValue());
    // Both calls must get the same shape, or the texture coordinates would not fit the vertices.
    m_vertices.build(*scene, shape, inputSize.floatValue());
    outputStructure.setStructureValue(structureOf(m_vertices, shape));
}
