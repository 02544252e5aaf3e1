/*
 * Keeps vertices, index triples and a bounding box, and moves or prints them. The box is
 * maintained as vertices are added, so asking for it costs no pass over the mesh. Scaling and
 * translating update the positions and the box together. The triangles hold indices, not
 * positions, so moving vertices leaves them untouched.
 */
#include "particles/render/shapes/GraphicTriangleMesh.h"

#include <algorithm>
#include <ostream>

namespace Brakka {
namespace {

constexpr const char* gap = "   ";

std::ostream& operator<<(std::ostream& stream, const Vector3f& v) {
    return stream << v.x << gap << v.y << gap << v.z << gap;
}

// Works on each axis by itself: a box from (0, 0, 0) to (1, 1, 1) and the point (2, -1, 0.5) give
// (0, -1, 0) to (2, 1, 1).
ZEP_BoundingBox widened(const ZEP_BoundingBox& box, const Vector3f& point) {
    const auto& [low, high] = box;
    return {{std::min(low.x, point.x), std::min(low.y, point.y), std::min(low.z, point.z)},
            {std::max(high.x, point.x), std::max(high.y, point.y), std::max(high.z, point.z)}};
}

} // namespace

void GraphicTriangleMesh::addVertex(const Vertex& vertex) {
    // The first vertex replaces the box, since widening would keep the old corners inside it. The
    // test for emptiness therefore has to come before the vertex is stored.
    m_box = m_vertices.empty() ? ZEP_BoundingBox{vertex.position, vertex.position} : widened(m_box, vertex.position);
    m_vertices.push_back(vertex);
}

void GraphicTriangleMesh::clear() {
    m_box = {};
    m_vertices.clear();
    m_triangles.clear();
}

void GraphicTriangleMesh::scale(const Vector3f& factors) {
    for (Vertex& vertex : m_vertices)
        vertex.position = scaled(vertex.position, factors);
    m_box = {scaled(m_box.m_low, factors), scaled(m_box.m_high, factors)};
}

void GraphicTriangleMesh::translate(const Vector3f& offset) {
    for (Vertex& vertex : m_vertices)
        vertex.position += offset;
    m_box = m_box.movedBy(offset);
}

void GraphicTriangleMesh::transform(const Matrix3f& matrix) {
    for (Vertex& vertex : m_vertices) {
        vertex.position = matrix * vertex.position;
        vertex.normal = matrix * vertex.normal;
    }
}

void GraphicTriangleMesh::dump(std::ostream& stream) const {
    stream << "TRIANGLEMESH\nVERTICES\n";
    // Numbers the vertices from 0, the same way the triangle lines below refer to them.
    for (std::size_t index = 0; const Vertex& vertex : m_vertices) {
        stream << index++ << gap << "TRIMESH::VERTEX  p = " << vertex.position << "  n = " << vertex.normal
               << "  u = " << vertex.u << gap << vertex.v << gap << '\n';
    }
    stream << "TRIANGLES\n";
    for (std::size_t index = 0; const auto& [a, b, c] : m_triangles)
        stream << index++ << gap << "TRIMESH::TRIANGLE  " << a << gap << b << gap << c << '\n';
}

} // namespace Brakka
