#pragma once

#include <cstddef>
#include <vector>

struct HULLVERTEXTYPE {
    float x = 0;
    float y = 0;
};

/// The convex hull of points in the plane, by QuickHull.
class C2DConvexHull {
public:
    /// Discards the vertices and the hull.
    void Init();
    /// False when memory runs out, as is `Compute`.
    bool Add(float x, float y);
    /// Finds the hull. Fewer than three vertices are all on it, in the order added.
    bool Compute();

    /// Above 0 where the path a, b, c turns left at b, below 0 where it turns right.
    static double Angle(HULLVERTEXTYPE a, HULLVERTEXTYPE b, HULLVERTEXTYPE c);

    const std::vector<HULLVERTEXTYPE>& vertices() const { return m_vertices; }
    /// The hull's vertices, counter-clockwise from one of largest x.
    const std::vector<std::size_t>& indices() const { return m_indices; }

private:
    /// A chord of the hull, and the vertices beyond it.
    struct Side {
        std::size_t from;
        std::size_t to;
        std::vector<std::size_t> candidates;
    };

    void QuickHull2D();
    /// Appends the start of the side and the hull's vertices beyond it.
    void QHullInternal(Side side);
    /// By descending x; equal x by descending y, so that both ends are corners.
    void QuickSort(std::vector<std::size_t>& indices) const;
    /// Moves the vertices that lie strictly to the right of a chord out of `candidates`.
    Side Partition(std::size_t from, std::size_t to, std::vector<std::size_t>& candidates) const;
    double cross(std::size_t from, std::size_t to, std::size_t vertex) const;

    std::vector<HULLVERTEXTYPE> m_vertices;
    std::vector<std::size_t> m_indices;
};
