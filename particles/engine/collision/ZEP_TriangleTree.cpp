/*
 * Finds the nearest triangle that a ray hits, by way of a tree whose nodes have up to four
 * children. The builder sorts the finite triangles into ever smaller groups by their centres, and
 * stores each group's bounds in its parent's node. A query then keeps a stack of boxes still to
 * visit, tests four of them at a time and meets the triangles at the leaves. Each hit shortens the
 * ray, which rules out the boxes beyond it. Queries leave the tree unchanged, as their state lives
 * in a `Query` of their own.
 */
#include "particles/engine/collision/ZEP_TriangleTree.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace {

constexpr float infinity = std::numeric_limits<float>::infinity();

enum Side { low, high };

/// A triangle while the tree is being built.
struct Item {
    float bounds[2][3];
    std::uint32_t face;

    // Halves before adding, since the sum of two bounds near 3e38 would overflow.
    float centre(int axis) const { return 0.5f * bounds[low][axis] + 0.5f * bounds[high][axis]; }
};

int widestAxis(std::span<const Item> items) {
    std::array<float, 3> least{infinity, infinity, infinity};
    std::array<float, 3> most{-infinity, -infinity, -infinity};
    for (const Item& item : items) {
        for (int axis = 0; axis < 3; ++axis) {
            least[axis] = std::min(least[axis], item.centre(axis));
            most[axis] = std::max(most[axis], item.centre(axis));
        }
    }
    // What counts is the spread of the centres, not the size of the triangles: one long triangle
    // among many small ones doesn't decide the axis by its length.
    const std::array spread{most[0] - least[0], most[1] - least[1], most[2] - least[2]};
    return static_cast<int>(std::max_element(spread.begin(), spread.end()) - spread.begin());
}

/// Cuts the items in two across the axis along which they spread most, with `count` of them on the lower side.
std::array<std::span<Item>, 2> cut(std::span<Item> items, std::size_t count) {
    if (count >= items.size())
        return {items, {}};
    const int axis = widestAxis(items);
    // A full sort isn't needed: it is enough that no centre in the lower part lies above one in
    // the upper part.
    std::nth_element(items.begin(), items.begin() + count, items.end(),
                     [axis](const Item& a, const Item& b) { return a.centre(axis) < b.centre(axis); });
    return {items.first(count), items.subspan(count)};
}

} // namespace

/// Cuts by count, never by position, so the tree is as shallow as can be whatever the mesh.
class ZEP_TriangleTree::Builder {
public:
    Builder(ZEP_TriangleTree& tree, std::span<const Vector3f> vertices, std::span<const Indices> triangles)
        : m_tree(tree), m_vertices(vertices), m_indices(triangles) {}

    void build() {
        std::vector<Item> items;
        items.reserve(m_indices.size());
        for (std::uint32_t face = 0; face < m_indices.size(); ++face) {
            const auto [a, b, c] = cornersOf(face);
            // A skipped triangle still uses up its number, so the faces that remain keep their
            // index in the caller's mesh.
            if (!isFinite(a) || !isFinite(b) || !isFinite(c))
                continue;
            items.push_back({{{std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::min({a.z, b.z, c.z})},
                              {std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y}), std::max({a.z, b.z, c.z})}},
                             face});
        }
        m_tree.m_triangles.reserve(items.size());
        if (!items.empty())
            addNode(items);
    }

private:
    std::array<Vector3f, 3> cornersOf(std::uint32_t face) const {
        const Indices& indices = m_indices[face];
        return {m_vertices[indices[0]], m_vertices[indices[1]], m_vertices[indices[2]]};
    }

    std::int32_t addTriangle(std::uint32_t face) {
        const auto [a, b, c] = cornersOf(face);
        m_tree.m_triangles.push_back({{{a.x, a.y, a.z}, {b.x, b.y, b.z}, {c.x, c.y, c.z}}, face});
        // The complement is negative for every triangle, 0 becoming -1 and 5 becoming -6, which
        // tells it from the index of a node.
        return ~static_cast<std::int32_t>(m_tree.m_triangles.size() - 1);
    }

    std::int32_t addNode(std::span<Item> items) {
        // The slot is taken before the children are added, which puts the root at 0. The node is
        // filled in a local and stored by index at the end, because the recursion can reallocate
        // `m_nodes` and would leave a reference dangling.
        const std::size_t index = m_tree.m_nodes.size();
        m_tree.m_nodes.emplace_back();

        // Each child but the last gets a full subtree, which leaves no node half empty.
        std::size_t share = 1;
        // Ends at the smallest power of four that, taken four times, holds all items. For 40 items
        // that is 16, and the groups get 16, 16, 8 and 0. A group is always smaller than a set of
        // two or more items, so the recursion ends.
        while (share * width < items.size())
            share *= width;
        const auto [lower, upper] = cut(items, 2 * share);
        const auto [first, second] = cut(lower, share);
        const auto [third, fourth] = cut(upper, share);
        const std::span<Item> groups[width] = {first, second, third, fourth};

        Node node{};
        for (int lane = 0; lane < width; ++lane) {
            const std::span<Item> group = groups[lane];
            enclose(group, node, lane);
            if (!group.empty())
                node.children[lane] = group.size() == 1 ? addTriangle(group[0].face) : addNode(group);
        }
        m_tree.m_nodes[index] = node;
        return static_cast<std::int32_t>(index);
    }

    static void enclose(std::span<const Item> items, Node& node, int lane) {
        for (int axis = 0; axis < 3; ++axis) {
            // An empty group keeps these inverted bounds, which no ray can meet. That matters
            // because its child index stays 0, which is the root: following it would start the
            // walk over.
            float least = infinity;
            float most = -infinity;
            for (const Item& item : items) {
                least = std::min(least, item.bounds[low][axis]);
                most = std::max(most, item.bounds[high][axis]);
            }
            node.planes[low][axis][lane] = least;
            node.planes[high][axis][lane] = most;
        }
    }

    ZEP_TriangleTree& m_tree;
    std::span<const Vector3f> m_vertices;
    std::span<const Indices> m_indices;
};

/// One ray's walk through the tree, nearer boxes first.
class ZEP_TriangleTree::Query {
public:
    Query(const ZEP_TriangleTree& tree, const ZEP_Ray& ray, bool backfaceCulling)
        : m_tree(tree), m_origin{ray.origin.x, ray.origin.y, ray.origin.z},
          m_direction{ray.direction.x, ray.direction.y, ray.direction.z}, m_inverse{1 / ray.direction.x,
                                                                                    1 / ray.direction.y,
                                                                                    1 / ray.direction.z},
          m_reach(std::min(ray.reach, std::numeric_limits<float>::max())), m_backfaceCulling(backfaceCulling) {}

    std::optional<ZEP_RayHit> run() {
        // Visiting a node takes one entry off and adds at most four, a gain of three for each
        // level, on top of the root's one.
        Pending stack[maxDepth * (width - 1) + 1];
        Pending* top = stack;
        *top++ = {0, 0};
        while (top != stack) {
            const Pending next = *--top;
            // The reach may have shrunk since this box was pushed.
            if (next.entry > m_reach * slack)
                continue;
            if (next.child < 0)
                meet(m_tree.m_triangles[~next.child]);
            else
                top = pushChildren(m_tree.m_nodes[next.child], top);
        }
        return m_hit;
    }

private:
    struct Pending {
        std::int32_t child;
        float entry; ///< The distance at which the ray enters its box.
    };

    static constexpr int maxDepth = 16; // Enough for 4^16 triangles.

    /// Stretches the ray's stay in a box by more than rounding can shorten it (Ize, "Robust BVH ray traversal").
    static constexpr float slack = 1 + 16 * std::numeric_limits<float>::epsilon();

    /// The slab test. A ray that runs within a plane gives not-a-number there, which the comparisons pass over.
    Pending* pushChildren(const Node& node, Pending* top) const {
        // Starting at 0 and at the reach confines the test to the ray itself: a box behind the
        // origin gets a negative exit and fails.
        Lanes entry{};
        Lanes exit = entry + m_reach;
        for (int axis = 0; axis < 3; ++axis) {
            // A ray that runs backwards enters through the high plane. From 10 in direction -1, a
            // box from 2 to 5 is entered at (5 - 10) * -1 = 5 and left at 8. The sign bit also
            // tells -0 from 0, whose inverses are opposite infinities.
            const bool isBackwards = std::signbit(m_inverse[axis]);
            const Lanes near = (node.planes[isBackwards][axis] - m_origin[axis]) * m_inverse[axis];
            const Lanes far = (node.planes[!isBackwards][axis] - m_origin[axis]) * m_inverse[axis];
            entry = near > entry ? near : entry;
            exit = far < exit ? far : exit;
        }
        const auto isMet = entry <= exit * slack;
        Pending* const bottom = top;
        for (int lane = 0; lane < width; ++lane) {
            *top = {node.children[lane], entry[lane]};
            top -= isMet[lane]; // A comparison that holds gives -1.
        }
        // An insertion sort puts the farthest box at the bottom, so entries 1, 4, 2 become 4, 2, 1
        // and the nearest is popped first.
        for (Pending* added = bottom + 1; added < top; ++added) {
            for (Pending* p = added; p != bottom && p[-1].entry < p->entry; --p)
                std::swap(p[-1], *p);
        }
        return top;
    }

    /// Woop, Benthin and Wald's watertight test: shears space so that the ray runs along an axis, where triangles that
    /// share an edge compute the very same number for it.
    void meet(const Triangle& triangle) {
        const std::array size{std::abs(m_direction[0]), std::abs(m_direction[1]), std::abs(m_direction[2])};
        // The largest component can't be 0 for a ray that `closestHit` lets through, so its
        // inverse is usable. Taking the other two axes in cyclic order preserves the winding, on
        // which the culling below relies.
        const int along = static_cast<int>(std::max_element(size.begin(), size.end()) - size.begin());
        const int across = (along + 1) % 3;
        const int up = (along + 2) % 3;
        const auto sheared = [&](const float(&corner)[3]) {
            const float depth = (corner[along] - m_origin[along]) * m_inverse[along];
            return Vector3T<double>{corner[across] - m_origin[across] - depth * m_direction[across],
                                    corner[up] - m_origin[up] - depth * m_direction[up], depth};
        };
        const Vector3T<double> a = sheared(triangle.corners[0]);
        const Vector3T<double> b = sheared(triangle.corners[1]);
        const Vector3T<double> c = sheared(triangle.corners[2]);

        // The ray now passes through (0, 0), and each number is twice the signed area between it
        // and the edge opposite one corner. For (-1, -1), (1, -1) and (0, 1) they are 1, 1 and 2.
        // Mixed signs mean a miss; a zero lies on an edge and counts as a hit.
        const double u = b.x * c.y - b.y * c.x;
        const double v = c.x * a.y - c.y * a.x;
        const double w = a.x * b.y - a.y * b.x;
        if (std::min({u, v, w}) < 0 && std::max({u, v, w}) > 0)
            return;
        const double area = u + v + w;
        // An area of 0 is a triangle seen edge-on or without extent, and would divide by zero
        // below. A positive product means that the front faces the way the ray travels, so the ray
        // comes from behind.
        if (area == 0 || (m_backfaceCulling && area * m_direction[along] > 0))
            return;
        // The areas weigh the corners' depths: weights 1, 1, 2 and depths 2, 2, 4 give 12 / 4 = 3.
        const double distance = (u * a.z + v * b.z + w * c.z) / area;
        if (distance >= 0 && distance <= m_reach) {
            m_reach = static_cast<float>(distance);
            m_hit = {triangle.face, m_reach};
        }
    }

    const ZEP_TriangleTree& m_tree;
    float m_origin[3];
    float m_direction[3];
    float m_inverse[3];
    float m_reach; ///< Shrinks to the nearest hit so far.
    bool m_backfaceCulling;
    std::optional<ZEP_RayHit> m_hit;
};

ZEP_TriangleTree::ZEP_TriangleTree(std::span<const Vector3f> vertices, std::span<const Indices> triangles) {
    Builder(*this, vertices, triangles).build();
}

std::optional<ZEP_RayHit> ZEP_TriangleTree::closestHit(const ZEP_Ray& ray, bool backfaceCulling) const {
    // A reach that is not a number fails the last comparison and is turned away as well.
    const bool isRay =
        isFinite(ray.origin) && isFinite(ray.direction) && ray.direction != zepZeroVector && ray.reach >= 0;
    if (m_nodes.empty() || !isRay)
        return {};
    return Query(*this, ray, backfaceCulling).run();
}
