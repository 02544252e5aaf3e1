#pragma once

#include "particles/render/shapes/Graphic.h"

#include <array>
#include <vector>

namespace Brakka {

/// Indexed triangles with a normal and a texture coordinate at each vertex.
class GraphicTriangleMesh final : public Graphic {
public:
    struct Vertex {
        Vector3f position;
        Vector3f normal;
        float u = 0;
        float v = 0;
    };
    using Triangle = std::array<int, 3>;

    /// Appends the vertex and widens the bounding box to hold it.
    void addVertex(const Vertex& vertex);

    /// The indices are not checked: their vertices may follow later.
    void addTriangle(int a, int b, int c) { m_triangles.push_back({a, b, c}); }

    void clear();

    const std::vector<Vertex>& vertices() const { return m_vertices; }
    const std::vector<Triangle>& triangles() const { return m_triangles; }

    int graphicCount() const override { return 1; }
    ZEP_BoundingBox boundingBox() const override { return m_box; }
    int triangleCount() const override { return static_cast<int>(m_triangles.size()); }
    void accept(GraphicVisitor& visitor) override { visitor.visit(*this); }
    void scale(const Vector3f& factors) override;
    void translate(const Vector3f& offset) override;
    void transform(const Matrix3f& matrix) override;
    void dump(std::ostream& stream) const override;

private:
    ZEP_BoundingBox m_box;
    std::vector<Vertex> m_vertices;
    std::vector<Triangle> m_triangles;
};

} // namespace Brakka
