#pragma once

#include "particles/engine/maths/Vector3T.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

/// A ray of limited length, in a mesh's own coordinates.
struct ZEP_Ray {
    Vector3f origin;
    Vector3f direction; ///< Of length 1; a ray without a direction hits nothing.
    float reach = 0;    ///< The greatest distance of a hit.
};

/// Where a ray meets a mesh.
struct ZEP_RayHit {
    std::uint32_t face; ///< The triangle's index in the mesh.
    float distance;
};

/// A bounding-volume tree over a copy of a mesh's triangles, for ray queries. No ray slips between triangles that share
/// an edge. Triangles with a corner that is not finite are left out.
class ZEP_TriangleTree {
public:
    using Indices = std::array<std::uint32_t, 3>;

    ZEP_TriangleTree() = default;

    /// Every index must name a vertex.
    ZEP_TriangleTree(std::span<const Vector3f> vertices, std::span<const Indices> triangles);

    /// The nearest triangle along the ray. With culling, only those whose corners it sees counter-clockwise count.
    std::optional<ZEP_RayHit> closestHit(const ZEP_Ray& ray, bool backfaceCulling) const;

private:
    static constexpr int width = 4;

    /// One number for each child of a node, so that a ray meets all their boxes at once.
    using Lanes [[gnu::vector_size(width * sizeof(float))]] = float;

    struct Triangle {
        float corners[3][3];
        std::uint32_t face;
    };

    struct Node {
        Lanes planes[2][3];           ///< The children's low and high bounds on each axis; empty for no child.
        std::int32_t children[width]; ///< The index of a node, or the complement of the index of a triangle.
    };

    class Builder;
    class Query;

    std::vector<Node> m_nodes; ///< The root comes first.
    std::vector<Triangle> m_triangles;
};
