/*
 * Collects points and computes their convex hull as indices into the list of points. Compute sorts
 * the indices, splits them by the chord between the two extreme points, and refines each side
 * until no candidates lie beyond it. m_indices first holds the numbering to sort and then receives
 * the result, which stays as it is when points are added until Compute runs again.
 */
#include "physics/geometry/C2DConvexHull.h"

#include "physics/geometry/QVPoint.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numeric>
#include <tuple>
#include <utility>

void C2DConvexHull::Init() {
    m_vertices.clear();
    m_indices.clear();
}

bool C2DConvexHull::Add(float x, float y) {
    try {
        m_vertices.push_back({x, y});
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool C2DConvexHull::Compute() {
    try {
        m_indices.resize(m_vertices.size());
        std::iota(m_indices.begin(), m_indices.end(), std::size_t{0});
        if (m_vertices.size() >= 3)
            QuickHull2D();
        return true;
    } catch (const std::bad_alloc&) {
        // Drops a partly built hull, so that a failure never leaves one to be read.
        m_indices.clear();
        return false;
    }
}

// Not an angle in any unit: callers use the sign for the side of a chord, and the magnitude to
// compare distances from one chord.
double C2DConvexHull::Angle(HULLVERTEXTYPE a, HULLVERTEXTYPE b, HULLVERTEXTYPE c) {
    return turn({a.x, a.y}, {b.x, b.y}, {c.x, c.y});
}

void C2DConvexHull::QuickHull2D() {
    std::vector<std::size_t> sorted = std::exchange(m_indices, {});
    QuickSort(sorted);
    std::vector<std::size_t> between(sorted.begin() + 1, sorted.end() - 1);
    // Must run before the next statement, as Partition takes its vertices out of `between`. The
    // chord runs towards smaller x, so its right is the upper side.
    QHullInternal(Partition(sorted.front(), sorted.back(), between));
    QHullInternal({sorted.back(), sorted.front(), std::move(between)});
}

// Keeps its own stack, so a deep subdivision doesn't deepen the call stack.
void C2DConvexHull::QHullInternal(Side whole) {
    std::vector<Side> pending;
    pending.push_back(std::move(whole));
    while (!pending.empty()) {
        Side side = std::move(pending.back());
        pending.pop_back();
        if (side.candidates.empty()) {
            // Nothing lies beyond, so the chord is an edge. Its end is left out, as it starts the
            // next side.
            m_indices.push_back(side.from);
            continue;
        }
        const auto isNearer = [&](std::size_t a, std::size_t b) {
            return std::abs(cross(side.from, side.to, a)) < std::abs(cross(side.from, side.to, b));
        };
        // From the back: the last of equals is an end of their row, and so a corner.
        const std::size_t farthest = *std::max_element(side.candidates.rbegin(), side.candidates.rend(), isNearer);
        // Each pass removes at least this vertex, so the loop ends.
        std::erase(side.candidates, farthest);
        Side first = Partition(side.from, farthest, side.candidates);
        pending.push_back(Partition(farthest, side.to, side.candidates));
        // Pushed last to be popped first, which keeps the output in order from side.from to
        // side.to.
        pending.push_back(std::move(first));
    }
}

void C2DConvexHull::QuickSort(std::vector<std::size_t>& indices) const {
    std::stable_sort(indices.begin(), indices.end(), [this](std::size_t a, std::size_t b) {
        return std::tie(m_vertices[a].x, m_vertices[a].y) > std::tie(m_vertices[b].x, m_vertices[b].y);
    });
}

C2DConvexHull::Side C2DConvexHull::Partition(std::size_t from, std::size_t to,
                                             std::vector<std::size_t>& candidates) const {
    // Stable, because the choice among equally far vertices relies on the sorted order.
    const auto right = std::stable_partition(candidates.begin(), candidates.end(),
                                             [&](std::size_t vertex) { return !(cross(from, to, vertex) < 0); });
    Side side{from, to, {right, candidates.end()}};
    candidates.erase(right, candidates.end());
    return side;
}

double C2DConvexHull::cross(std::size_t from, std::size_t to, std::size_t vertex) const {
    return Angle(m_vertices[from], m_vertices[to], m_vertices[vertex]);
}
