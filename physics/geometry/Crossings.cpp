#include "physics/geometry/Crossings.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <queue>
#include <set>
#include <utility>
#include <vector>

// A sweep from the bottom up over the edges that the sweep line meets, kept in their order along it (Bentley and
// Ottmann's method). Two edges cross only after they have been neighbours, so each new pair of neighbours is tested,
// and the pair changes places when the sweep reaches its crossing. Every test is exact on the grid: no crossing is
// ever computed, only the lowest height of a corner that is not below it. Between two such heights the crossings may
// be taken in any order: as long as only neighbours that have still to cross change places, each change puts one pair
// in its final order, and the order at the next height is the same whichever way it was reached.

namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
// Coordinates lie within ±2^62, so a difference fits in 64 bits and a product of two differences in 127.
using Wide = __int128;
using UnsignedWide = unsigned __int128;

IntPoint operator-(IntPoint p, IntPoint q) {
    return {p.X - q.X, p.Y - q.Y};
}

Wide cross(IntPoint u, IntPoint v) {
    return Wide(u.X) * v.Y - Wide(u.Y) * v.X;
}

int signOf(Wide value) {
    return (value > 0) - (value < 0);
}

/// Above 0 where r lies left of the line from p to q, below 0 where it lies right.
int sideOf(IntPoint r, IntPoint p, IntPoint q) {
    return signOf(cross(q - p, r - p));
}

/// A product of up to 192 bits.
struct Product {
    Product(std::uint64_t a, UnsignedWide b) {
        const UnsignedWide right = UnsignedWide(a) * static_cast<std::uint64_t>(b);
        const UnsignedWide left = UnsignedWide(a) * static_cast<std::uint64_t>(b >> 64) + (right >> 64);
        high = static_cast<std::uint64_t>(left >> 64);
        low = (left << 64) | static_cast<std::uint64_t>(right);
    }

    bool operator<=(const Product& other) const { return high != other.high ? high < other.high : low <= other.low; }

    std::uint64_t high;
    UnsignedWide low;
};

struct Edge;

struct Slot {
    mutable Edge* edge; ///< Changes places with its neighbour's where the two cross.
};

/// Left to right along the sweep line, just above it.
struct LeftOf {
    using is_transparent = void;

    bool operator()(const Slot& a, const Slot& b) const;
    /// Whether a point of the sweep line lies left of an edge that passes through the line.
    bool operator()(IntPoint point, const Slot& b) const;
};

using Active = std::set<Slot, LeftOf>;

/// Runs upwards, or to the right when it lies flat.
struct Edge {
    IntPoint direction() const { return high - low; }

    IntPoint low;
    IntPoint high;
    std::size_t index; ///< Orders edges that overlap.
    Active::iterator place;
    bool isActive = false;
};

/// Below 0 where a runs left of b just above the start of a, a point that b spans.
int placeAgainst(const Edge& a, const Edge& b) {
    if (const int side = sideOf(a.low, b.low, b.high))
        return -side;
    if (const int turn = signOf(cross(a.direction(), b.direction())))
        return turn;
    return a.index < b.index ? -1 : 1;
}

bool LeftOf::operator()(const Slot& a, const Slot& b) const {
    if (a.edge == b.edge)
        return false;
    // An edge is compared with the others only as it comes in, so the later one is placed where it starts.
    return a.edge->low.Y >= b.edge->low.Y ? placeAgainst(*a.edge, *b.edge) < 0 : placeAgainst(*b.edge, *a.edge) > 0;
}

bool LeftOf::operator()(IntPoint point, const Slot& b) const {
    return sideOf(point, b.edge->low, b.edge->high) > 0;
}

/// Whether two edges cross at a point inside both.
bool crossProperly(const Edge& a, const Edge& b) {
    return sideOf(b.low, a.low, a.high) * sideOf(b.high, a.low, a.high) < 0 &&
           sideOf(a.low, b.low, b.high) * sideOf(a.high, b.low, b.high) < 0;
}

/// Whether the crossing of two edges lies at or below the height y, which is not below the start of a.
bool crossAtOrBelow(const Edge& a, const Edge& b, cInt y) {
    // The crossing is at a.low + a.direction() · along / across, 0 < along / across < 1.
    Wide across = cross(a.direction(), b.direction());
    Wide along = cross(b.low - a.low, b.direction());
    if (across < 0) {
        across = -across;
        along = -along;
    }
    return Product(static_cast<std::uint64_t>(a.direction().Y), static_cast<UnsignedWide>(along)) <=
           Product(static_cast<std::uint64_t>(y - a.low.Y), static_cast<UnsignedWide>(across));
}

class Sweep {
public:
    Sweep(const ClipperLib::Path& outline, std::size_t limit);

    bool countsMoreThanItsLimit();

private:
    /// Two neighbours that cross, at or below a height (by its place among the heights).
    struct Crossing {
        bool operator>(const Crossing& other) const { return height > other.height; }

        std::size_t height;
        Edge* left;
        Edge* right;
    };

    bool isOverLimit() const { return m_count > m_limit; }
    void insert(Edge& edge);
    void remove(Edge& edge);
    /// Lets every pair of neighbours that cross at or below the sweep line change places.
    void crossUpToHere();
    /// Counts the edges that pass through a flat one.
    void crossFlat(const Edge& flat);
    void testNeighbours(Active::iterator left);

    std::vector<Edge> m_edges;
    std::vector<Edge*> m_byLow;
    std::vector<Edge*> m_byHigh;
    std::vector<Edge*> m_flat;
    std::vector<cInt> m_heights; ///< Of all corners, in order.
    std::size_t m_here = 0;      ///< The sweep line's height, by its place among them.
    Active m_active;
    std::priority_queue<Crossing, std::vector<Crossing>, std::greater<>> m_crossings;
    std::size_t m_count = 0;
    std::size_t m_limit;
};

Sweep::Sweep(const ClipperLib::Path& outline, std::size_t limit) : m_limit(limit) {
    m_edges.reserve(outline.size());
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const IntPoint& from = outline[i];
        const IntPoint& to = outline[(i + 1) % outline.size()];
        if (from == to)
            continue;
        const bool isUpwards = from.Y != to.Y ? from.Y < to.Y : from.X < to.X;
        m_edges.push_back({.low = isUpwards ? from : to, .high = isUpwards ? to : from, .index = i});
    }
    for (Edge& edge : m_edges) {
        (edge.low.Y == edge.high.Y ? m_flat : m_byLow).push_back(&edge);
        if (edge.low.Y != edge.high.Y)
            m_byHigh.push_back(&edge);
        m_heights.push_back(edge.low.Y);
        m_heights.push_back(edge.high.Y);
    }
    std::ranges::sort(m_byLow, {}, [](const Edge* edge) { return edge->low.Y; });
    std::ranges::sort(m_byHigh, {}, [](const Edge* edge) { return edge->high.Y; });
    std::ranges::sort(m_flat, {}, [](const Edge* edge) { return edge->low.Y; });
    std::ranges::sort(m_heights);
    m_heights.erase(std::unique(m_heights.begin(), m_heights.end()), m_heights.end());
}

bool Sweep::countsMoreThanItsLimit() {
    auto starting = m_byLow.begin();
    auto ending = m_byHigh.begin();
    auto flat = m_flat.begin();
    for (m_here = 0; m_here < m_heights.size() && !isOverLimit(); ++m_here) {
        const cInt y = m_heights[m_here];
        crossUpToHere();
        for (; ending != m_byHigh.end() && (*ending)->high.Y == y; ++ending)
            remove(**ending);
        // Two edges may cross where a third ends between them.
        crossUpToHere();
        for (; flat != m_flat.end() && (*flat)->low.Y == y; ++flat)
            crossFlat(**flat);
        for (; starting != m_byLow.end() && (*starting)->low.Y == y; ++starting)
            insert(**starting);
    }
    return isOverLimit();
}

void Sweep::insert(Edge& edge) {
    edge.place = m_active.insert(Slot{&edge}).first;
    edge.isActive = true;
    if (edge.place != m_active.begin())
        testNeighbours(std::prev(edge.place));
    testNeighbours(edge.place);
}

void Sweep::remove(Edge& edge) {
    const Active::iterator next = m_active.erase(edge.place);
    edge.isActive = false;
    if (next != m_active.begin())
        testNeighbours(std::prev(next));
}

void Sweep::crossUpToHere() {
    while (!m_crossings.empty() && m_crossings.top().height <= m_here && !isOverLimit()) {
        const Crossing crossing = m_crossings.top();
        m_crossings.pop();
        Edge& left = *crossing.left;
        Edge& right = *crossing.right;
        if (!left.isActive || !right.isActive || std::next(left.place) != right.place)
            continue; // They have been parted since.
        std::swap(left.place->edge, right.place->edge);
        std::swap(left.place, right.place);
        ++m_count;
        if (right.place != m_active.begin())
            testNeighbours(std::prev(right.place));
        testNeighbours(left.place);
    }
}

void Sweep::crossFlat(const Edge& flat) {
    // Those that end or start here only touch it, and none of them is in the sweep line now.
    for (auto edge = m_active.upper_bound(flat.low);
         edge != m_active.end() && sideOf(flat.high, edge->edge->low, edge->edge->high) < 0 && !isOverLimit(); ++edge)
        ++m_count;
}

void Sweep::testNeighbours(Active::iterator left) {
    const Active::iterator right = std::next(left);
    if (right == m_active.end())
        return;
    Edge& a = *left->edge;
    Edge& b = *right->edge;
    // Neighbours that run apart have crossed already.
    if (!crossProperly(a, b) || cross(a.direction(), b.direction()) < 0)
        return;
    const auto isBelow = [&](cInt y) { return !crossAtOrBelow(a, b, y); };
    const auto height = std::partition_point(m_heights.begin() + std::ptrdiff_t(m_here), m_heights.end(), isBelow);
    m_crossings.push({std::size_t(height - m_heights.begin()), &a, &b});
}

} // namespace

bool crossesItselfMoreThan(const ClipperLib::Path& outline, std::size_t limit) {
    return Sweep(outline, limit).countsMoreThanItsLimit();
}
