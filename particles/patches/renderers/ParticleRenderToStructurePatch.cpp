#include "particles/patches/renderers/ParticleRenderToStructurePatch.h"

#include "host/api/values/VertexStructure.h"

namespace {

constexpr std::array<TexCoord, 4> quadTexCoords{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};

QCStructure structureOf(const SceneVertices& vertices) {
    return QCStructure::generate(vertices.count(), [&](std::size_t index) {
        const auto& [x, y, z] = vertices.positions()[index];
        const auto& [r, g, b, a] = vertices.colors()[index];
        return VertexKeys::xyzrgba.record(x, y, z, r, g, b, a);
    });
}

template <std::size_t n>
QCStructure structureOf(const SceneVertices& vertices, const std::array<TexCoord, n>& texCoords) {
    return QCStructure::generate(vertices.count(), [&](std::size_t index) {
        const auto& [x, y, z] = vertices.positions()[index];
        const auto& [u, v] = texCoords[index % n];
        const auto& [r, g, b, a] = vertices.colors()[index];
        return VertexKeys::xyzuvrgba.record(x, y, z, u, v, r, g, b, a);
    });
}

} // namespace

void ParticleRenderToStructurePatch::executeFrame(Context&, double) {
    const std::shared_ptr<ZEP_SceneBox> scene = inputScene.engineValue();
    if (!scene)
        return;
    const auto shape = static_cast<ItemShape>(inputStructureType.indexValue());
    m_vertices.build(*scene, shape, inputSize.floatValue());
    outputStructure.setStructureValue(shape == ItemShape::quad       ? structureOf(m_vertices, quadTexCoords)
                                      : shape == ItemShape::triangle ? structureOf(m_vertices, triangleTexCoords)
                                                                     : structureOf(m_vertices));
}
