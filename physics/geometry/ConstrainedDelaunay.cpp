#include "physics/geometry/ConstrainedDelaunay.h"

#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <deque>
#include <new>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

// GLU's tessellator sweeps the rings, cuts their edges where they cross, and hands back the triangles of what a
// winding rule fills, or the contours around it. Its triangles are then flipped until they are constrained Delaunay
// (Lawson's method): an edge inside the filled region that has the far corner of one of its triangles inside the
// circle through the other is replaced by the other diagonal of the pair.

namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;
// Coordinates lie within ±2^62, so a difference fits in 64 bits and a product of two differences in 127.
using Wide = __int128;

int signOf(Wide value) {
    return (value > 0) - (value < 0);
}

Wide cross(cInt ux, cInt uy, cInt vx, cInt vy) {
    return Wide(ux) * vy - Wide(uy) * vx;
}

/// Above 0 where a, b, c turn left, below 0 where they turn right: exact.
int orientation(IntPoint a, IntPoint b, IntPoint c) {
    return signOf(cross(b.X - a.X, b.Y - a.Y, c.X - a.X, c.Y - a.Y));
}

/// Within this many steps of each other, four points have an in-circle determinant of at most 12 times the fourth
/// power of it, 2^124, which 128 bits hold.
constexpr cInt exactSpan = cInt(1) << 30;

/// Above 0 where d lies inside the circle through the counter-clockwise triangle a, b, c, below 0 where it lies
/// outside. Exact where the points lie within `exactSpan` of each other. Beyond that it is computed in long double,
/// and may err for points nearly on one circle: a flip is then left undone or made where it needn't be, and the
/// triangles still fill what they filled.
int inCircle(IntPoint a, IntPoint b, IntPoint c, IntPoint d) {
    const std::array<cInt, 6> delta{a.X - d.X, a.Y - d.Y, b.X - d.X, b.Y - d.Y, c.X - d.X, c.Y - d.Y};
    const auto [adx, ady, bdx, bdy, cdx, cdy] = delta;
    const auto within = [](cInt value) { return value >= -exactSpan && value <= exactSpan; };
    if (std::all_of(delta.begin(), delta.end(), within)) {
        const auto lift = [](cInt x, cInt y) { return Wide(x) * x + Wide(y) * y; };
        return signOf(lift(adx, ady) * cross(bdx, bdy, cdx, cdy) + lift(bdx, bdy) * cross(cdx, cdy, adx, ady) +
                      lift(cdx, cdy) * cross(adx, ady, bdx, bdy));
    }
    using Long = long double;
    const auto lift = [](cInt x, cInt y) { return Long(x) * Long(x) + Long(y) * Long(y); };
    const auto turn = [](cInt ux, cInt uy, cInt vx, cInt vy) { return Long(ux) * Long(vy) - Long(uy) * Long(vx); };
    const Long value = lift(adx, ady) * turn(bdx, bdy, cdx, cdy) + lift(bdx, bdy) * turn(cdx, cdy, adx, ady) +
                       lift(cdx, cdy) * turn(adx, ady, bdx, bdy);
    return (value > 0) - (value < 0);
}

/// Whether the contour runs clockwise. Its area only decides which way a contour from the tessellator's own boundary
/// runs, where an error in a sliver changes nothing.
bool isClockwise(const Path& contour) {
    double twice = 0;
    for (std::size_t i = 1; i + 1 < contour.size(); ++i) {
        const IntPoint& o = contour.front();
        twice += double(contour[i].X - o.X) * double(contour[i + 1].Y - o.Y) -
                 double(contour[i + 1].X - o.X) * double(contour[i].Y - o.Y);
    }
    return twice < 0;
}

struct GridPointHash {
    std::size_t operator()(const IntPoint& point) const {
        return std::hash<cInt>{}(point.X) ^ (std::hash<cInt>{}(point.Y) * 0x9e3779b97f4a7c15);
    }
};

/// Triangles by the indices of their corners, counter-clockwise, each with its neighbour across each edge: the edge
/// from corner k to corner k + 1 is edge k. None lies across the edges of the filled region's boundary.
class Triangles {
public:
    static constexpr std::uint32_t none = UINT32_MAX;

    Triangles(std::vector<IntPoint> points, const std::vector<std::uint32_t>& corners,
              const std::vector<bool>& onBoundary);

    /// Flips edges until every one inside the filled region is locally Delaunay, or the flips reach a budget of
    /// O(n log n): from a triangulation that is far from it Lawson's method may take O(n²) flips. Every flip leaves a
    /// triangulation of the same region.
    void makeDelaunay();
    /// Three corners to a triangle, leaving out those that the rounding of crossings to the grid turned flat or over.
    QVPointList corners() const;

private:
    IntPoint at(std::uint32_t triangle, unsigned corner) const { return points_[corners_[triangle][corner % 3]]; }
    bool isTurnedLeft(std::uint32_t triangle) const {
        return orientation(at(triangle, 0), at(triangle, 1), at(triangle, 2)) > 0;
    }
    /// Flips edge k of a triangle where the far corner of its neighbour lies inside its circle.
    bool flipIfIllegal(std::uint32_t triangle, unsigned edge);
    void pointBack(std::uint32_t triangle, std::uint32_t from, std::uint32_t to);

    std::vector<IntPoint> points_;
    std::vector<std::array<std::uint32_t, 3>> corners_;
    std::vector<std::array<std::uint32_t, 3>> neighbours_;
    std::vector<std::pair<std::uint32_t, unsigned>> toCheck_;
};

Triangles::Triangles(std::vector<IntPoint> points, const std::vector<std::uint32_t>& corners,
                     const std::vector<bool>& onBoundary)
    : points_(std::move(points)) {
    const std::size_t count = corners.size() / 3;
    corners_.reserve(count);
    neighbours_.assign(count, {none, none, none});
    // Each inner edge appears twice, once each way: the first waits in the map for the second.
    std::unordered_map<std::uint64_t, std::pair<std::uint32_t, unsigned>> waiting;
    waiting.reserve(corners.size());
    for (std::uint32_t t = 0; t < count; ++t) {
        corners_.push_back({corners[3 * t], corners[3 * t + 1], corners[3 * t + 2]});
        for (unsigned k = 0; k < 3; ++k) {
            if (onBoundary[3 * t + k])
                continue;
            const std::uint64_t from = corners_[t][k], to = corners_[t][(k + 1) % 3];
            if (const auto twin = waiting.find(to << 32 | from); twin != waiting.end()) {
                const auto [other, otherEdge] = twin->second;
                neighbours_[t][k] = other;
                neighbours_[other][otherEdge] = t;
                toCheck_.emplace_back(t, k);
                waiting.erase(twin);
            } else {
                waiting.try_emplace(from << 32 | to, t, k);
            }
        }
    }
}

void Triangles::makeDelaunay() {
    const std::size_t count = corners_.size();
    std::size_t budget = 4 * count * std::size_t(std::bit_width(count));
    while (!toCheck_.empty() && budget > 0) {
        const auto [triangle, edge] = toCheck_.back();
        toCheck_.pop_back();
        if (flipIfIllegal(triangle, edge))
            --budget;
    }
}

void Triangles::pointBack(std::uint32_t triangle, std::uint32_t from, std::uint32_t to) {
    if (triangle == none)
        return;
    for (std::uint32_t& neighbour : neighbours_[triangle]) {
        if (neighbour == from) {
            neighbour = to;
            return;
        }
    }
}

bool Triangles::flipIfIllegal(std::uint32_t t, unsigned k) {
    const std::uint32_t u = neighbours_[t][k];
    if (u == none)
        return false;
    // t is (a, b, c) from corner k on, u is (b, a, d) from its corner m on.
    const std::uint32_t a = corners_[t][k], b = corners_[t][(k + 1) % 3], c = corners_[t][(k + 2) % 3];
    unsigned m = 0;
    while (m < 3 && corners_[u][m] != b)
        ++m;
    if (m == 3 || corners_[u][(m + 1) % 3] != a)
        return false;
    const std::uint32_t d = corners_[u][(m + 2) % 3];
    const IntPoint pa = points_[a], pb = points_[b], pc = points_[c], pd = points_[d];
    // Rounding may have left either triangle flat or turned over, where the circle means nothing; and the pair must
    // make a convex quadrilateral, so that the other diagonal gives two triangles that turn left.
    if (!isTurnedLeft(t) || !isTurnedLeft(u) || inCircle(pa, pb, pc, pd) <= 0 || orientation(pc, pa, pd) <= 0 ||
        orientation(pd, pb, pc) <= 0)
        return false;

    // Into (c, a, d) and (d, b, c).
    const std::array<std::uint32_t, 3> aroundT = neighbours_[t], aroundU = neighbours_[u];
    const std::uint32_t acrossBC = aroundT[(k + 1) % 3], acrossCA = aroundT[(k + 2) % 3];
    const std::uint32_t acrossAD = aroundU[(m + 1) % 3], acrossDB = aroundU[(m + 2) % 3];
    corners_[t] = {c, a, d};
    neighbours_[t] = {acrossCA, acrossAD, u};
    corners_[u] = {d, b, c};
    neighbours_[u] = {acrossDB, acrossBC, t};
    pointBack(acrossAD, u, t);
    pointBack(acrossBC, t, u);
    toCheck_.insert(toCheck_.end(), {{t, 0}, {t, 1}, {u, 0}, {u, 1}});
    return true;
}

QVPointList Triangles::corners() const {
    QVPointList corners;
    corners.reserve(3 * corners_.size());
    for (std::uint32_t t = 0; t < corners_.size(); ++t) {
        if (!isTurnedLeft(t))
            continue;
        for (unsigned k = 0; k < 3; ++k)
            corners.emplace_back(double(at(t, k).X), double(at(t, k).Y));
    }
    return corners;
}

/// What a place must be wound around to be filled: any number of times but none, or more often counter-clockwise than
/// clockwise.
enum class Rule { nonZero, positive };

/// How many corners of the contours start two edges for a sweep along x, or along y: corners that come before both
/// their neighbours, in the order of x and then y, or of y and then x.
std::size_t startsAlong(std::span<const Path> contours, bool alongY) {
    const auto before = [alongY](const IntPoint& p, const IntPoint& q) {
        return alongY ? p.Y < q.Y || (p.Y == q.Y && p.X < q.X) : p.X < q.X || (p.X == q.X && p.Y < q.Y);
    };
    std::size_t starts = 0;
    for (const Path& contour : contours) {
        for (std::size_t i = 0; i < contour.size(); ++i) {
            const IntPoint& corner = contour[i];
            starts += before(corner, contour[(i + contour.size() - 1) % contour.size()]) &&
                      before(corner, contour[(i + 1) % contour.size()]);
        }
    }
    return starts;
}

/// GLU's tessellator, with the normal of the plane fixed, so that it reads the coordinates as they are, exactly up to
/// 2^53 steps. Its sweep keeps the edges that the sweep line meets in a list, in which it looks for the place of each
/// corner that starts two edges from one end: on a comb with thousands of teeth along the sweep, that takes time that
/// grows with the square of the teeth. So it sweeps along x or along y, whichever meets fewer such corners: along y
/// it is handed x and y swapped, sees the plane from below, and its clockwise is counter-clockwise.
class Tessellator {
public:
    Tessellator();
    ~Tessellator();
    Tessellator(const Tessellator&) = delete;
    Tessellator& operator=(const Tessellator&) = delete;

    /// The contours around what `rule` fills. None when the tessellator fails.
    std::optional<Paths> boundary(std::span<const Path> contours, Rule rule);
    /// The triangles of what `rule` fills, constrained Delaunay. Empty when the tessellator fails.
    QVPointList triangles(std::span<const Path> contours, Rule rule);

private:
    struct Vertex {
        std::array<GLdouble, 3> coordinates;
        IntPoint point;
        std::uint32_t index;
    };

    bool run(std::span<const Path> contours, Rule rule, bool boundaryOnly);
    const IntPoint& pointOf(std::uint32_t index) const {
        return index < given_.size() ? given_[index].point : made_[index - given_.size()].point;
    }

    static void GLAPIENTRY begin(GLenum type, void* self);
    static void GLAPIENTRY edgeFlag(GLboolean onBoundary, void* self);
    static void GLAPIENTRY vertex(void* vertex, void* self);
    static void GLAPIENTRY combine(GLdouble coordinates[3], void* around[4], GLfloat weights[4], void** made,
                                   void* self);
    static void GLAPIENTRY error(GLenum code, void* self);

    GLUtesselator* tessellator_;
    bool boundaryOnly_ = false;
    bool swapped_ = false;
    bool failed_ = false;
    bool onBoundary_ = true;
    std::vector<Vertex> given_; ///< Reserved in full before the sweep, so that the tessellator may keep pointers.
    std::deque<Vertex> made_;   ///< Where edges cross or points coincide.
    Paths loops_;
    std::vector<std::uint32_t> corners_;
    std::vector<bool> cornersOnBoundary_; ///< Whether the edge from a corner to the next lies on the boundary.
};

Tessellator::Tessellator() : tessellator_(gluNewTess()) {
    if (!tessellator_)
        return;
    const auto set = [this](GLenum which, auto* callback) {
        gluTessCallback(tessellator_, which, reinterpret_cast<_GLUfuncptr>(callback));
    };
    set(GLU_TESS_BEGIN_DATA, &begin);
    set(GLU_TESS_EDGE_FLAG_DATA, &edgeFlag); // with it, only separate triangles come out
    set(GLU_TESS_VERTEX_DATA, &vertex);
    set(GLU_TESS_COMBINE_DATA, &combine);
    set(GLU_TESS_ERROR_DATA, &error);
    gluTessNormal(tessellator_, 0, 0, 1);
}

Tessellator::~Tessellator() {
    if (tessellator_)
        gluDeleteTess(tessellator_);
}

// The callbacks run inside the C library, which no exception may cross.

void Tessellator::begin(GLenum type, void* self) {
    auto& tessellator = *static_cast<Tessellator*>(self);
    try {
        if (tessellator.boundaryOnly_)
            tessellator.loops_.emplace_back();
        else if (type != GL_TRIANGLES)
            tessellator.failed_ = true;
    } catch (const std::bad_alloc&) {
        tessellator.failed_ = true;
    }
}

void Tessellator::edgeFlag(GLboolean onBoundary, void* self) {
    static_cast<Tessellator*>(self)->onBoundary_ = onBoundary;
}

void Tessellator::vertex(void* vertex, void* self) {
    auto& tessellator = *static_cast<Tessellator*>(self);
    const Vertex& corner = *static_cast<const Vertex*>(vertex);
    try {
        if (tessellator.boundaryOnly_) {
            if (!tessellator.loops_.empty())
                tessellator.loops_.back().push_back(corner.point);
        } else {
            tessellator.corners_.push_back(corner.index);
            tessellator.cornersOnBoundary_.push_back(tessellator.onBoundary_);
        }
    } catch (const std::bad_alloc&) {
        tessellator.failed_ = true;
    }
}

/// A new vertex where edges cross, or where points meet: it sits at the nearest whole step, so that every test stays
/// exact. The triangles around it may turn a little; those turned flat or over are left out at the end.
void Tessellator::combine(GLdouble coordinates[3], void* around[4], GLfloat /*weights*/[4], void** made, void* self) {
    auto& tessellator = *static_cast<Tessellator*>(self);
    *made = around[0];
    const double x = std::round(coordinates[tessellator.swapped_ ? 1 : 0]);
    const double y = std::round(coordinates[tessellator.swapped_ ? 0 : 1]);
    if (!(std::abs(x) <= double(ClipperLib::hiRange) && std::abs(y) <= double(ClipperLib::hiRange))) {
        tessellator.failed_ = true;
        return;
    }
    try {
        const auto index = static_cast<std::uint32_t>(tessellator.given_.size() + tessellator.made_.size());
        *made = &tessellator.made_.emplace_back(
            Vertex{{coordinates[0], coordinates[1], 0}, IntPoint(cInt(x), cInt(y)), index});
    } catch (const std::bad_alloc&) {
        tessellator.failed_ = true;
    }
}

void Tessellator::error(GLenum /*code*/, void* self) {
    static_cast<Tessellator*>(self)->failed_ = true;
}

bool Tessellator::run(std::span<const Path> contours, Rule rule, bool boundaryOnly) {
    if (!tessellator_)
        return false;
    boundaryOnly_ = boundaryOnly;
    failed_ = false;
    onBoundary_ = true;
    given_.clear();
    made_.clear();
    loops_.clear();
    corners_.clear();
    cornersOnBoundary_.clear();
    std::size_t count = 0;
    for (const Path& contour : contours)
        count += contour.size();
    if (count >= UINT32_MAX / 4)
        return false;
    given_.reserve(count);

    swapped_ = startsAlong(contours, true) < startsAlong(contours, false);
    const GLdouble positive = swapped_ ? GLU_TESS_WINDING_NEGATIVE : GLU_TESS_WINDING_POSITIVE;
    gluTessProperty(tessellator_, GLU_TESS_WINDING_RULE, rule == Rule::positive ? positive : GLU_TESS_WINDING_NONZERO);
    gluTessProperty(tessellator_, GLU_TESS_BOUNDARY_ONLY, boundaryOnly ? GL_TRUE : GL_FALSE);
    gluTessBeginPolygon(tessellator_, this);
    for (const Path& contour : contours) {
        if (contour.size() < 3)
            continue;
        gluTessBeginContour(tessellator_);
        for (const IntPoint& point : contour) {
            const auto index = static_cast<std::uint32_t>(given_.size());
            const auto x = double(point.X), y = double(point.Y);
            Vertex& added = given_.emplace_back(Vertex{{swapped_ ? y : x, swapped_ ? x : y, 0}, point, index});
            gluTessVertex(tessellator_, added.coordinates.data(), &added);
        }
        gluTessEndContour(tessellator_);
    }
    gluTessEndPolygon(tessellator_);
    return !failed_;
}

std::optional<Paths> Tessellator::boundary(std::span<const Path> contours, Rule rule) {
    if (!run(contours, rule, true))
        return {};
    if (swapped_) {
        for (Path& loop : loops_)
            std::reverse(loop.begin(), loop.end());
    }
    return std::move(loops_);
}

QVPointList Tessellator::triangles(std::span<const Path> contours, Rule rule) {
    if (!run(contours, rule, false) || corners_.size() % 3 != 0)
        return {};
    // Turned back counter-clockwise: (a, b, c) becomes (a, c, b), whose edges are those of c, b and a run backwards.
    for (std::size_t i = 0; swapped_ && i < corners_.size(); i += 3) {
        std::swap(corners_[i + 1], corners_[i + 2]);
        const bool first = cornersOnBoundary_[i];
        cornersOnBoundary_[i] = cornersOnBoundary_[i + 2];
        cornersOnBoundary_[i + 2] = first;
    }
    std::vector<IntPoint> points;
    points.reserve(given_.size() + made_.size());
    for (std::uint32_t i = 0; i < given_.size() + made_.size(); ++i)
        points.push_back(pointOf(i));
    Triangles triangles(std::move(points), corners_, cornersOnBoundary_);
    triangles.makeDelaunay();
    return triangles.corners();
}

/// Each contour of the tessellator's boundary, taken apart into loops where it passes a point twice, as where a hole
/// touches the part around it, each loop turned so that it runs counter-clockwise, or clockwise.
Paths turnedLoops(const Paths& contours, bool clockwise) {
    Paths turned;
    for (const Path& contour : contours) {
        for (Path& loop : loopsOf(contour)) {
            if (isClockwise(loop) != clockwise)
                std::reverse(loop.begin(), loop.end());
            turned.push_back(std::move(loop));
        }
    }
    return turned;
}

/// The tessellator works in steps this many times finer than the grid's, so that where it cuts edges that cross,
/// a cut that it moves to a whole step moves by a small part of a grid step: a ring of thin spikes keeps its area.
/// 256 keeps the in-circle test exact within 2^22 grid steps. Rings that reach beyond 2^53 grid steps stay as they are.
int finerBits(std::span<const Path> rings) {
    constexpr cInt reach = cInt(1) << 53;
    for (const Path& ring : rings) {
        for (const IntPoint& point : ring) {
            if (point.X <= -reach || point.X >= reach || point.Y <= -reach || point.Y >= reach)
                return 0;
        }
    }
    return 8;
}

Path finer(const Path& ring, int bits) {
    Path scaled;
    scaled.reserve(ring.size());
    for (const IntPoint& point : ring)
        scaled.emplace_back(point.X * (cInt(1) << bits), point.Y * (cInt(1) << bits));
    return scaled;
}

/// Back in grid steps, as doubles.
QVPointList coarser(QVPointList corners, int bits) {
    for (QVPoint& corner : corners) {
        corner.x = std::ldexp(corner.x, -bits);
        corner.y = std::ldexp(corner.y, -bits);
    }
    return corners;
}

} // namespace

Paths loopsOf(const Path& ring) {
    Paths loops;
    Path open;
    std::unordered_map<IntPoint, std::size_t, GridPointHash> indexInOpen;
    for (const IntPoint& point : ring) {
        const auto [seen, isNew] = indexInOpen.try_emplace(point, open.size());
        if (isNew) {
            open.push_back(point);
            continue;
        }
        const std::size_t start = seen->second;
        for (std::size_t i = start + 1; i < open.size(); ++i)
            indexInOpen.erase(open[i]);
        loops.emplace_back(open.begin() + std::ptrdiff_t(start), open.end());
        open.resize(start + 1);
    }
    loops.push_back(std::move(open));
    std::erase_if(loops, [](const Path& loop) { return loop.size() < 3; });
    return loops;
}

QVPointList constrainedDelaunay(const Path& ring) {
    if (ring.size() < 3)
        return {};
    const int bits = finerBits(std::span(&ring, 1));
    const Path scaled = finer(ring, bits);
    Tessellator tessellator;
    // Around what the ring fills; turned counter-clockwise, the contours around its holes fill them too, once.
    const std::optional<Paths> contours = tessellator.boundary(std::span(&scaled, 1), Rule::nonZero);
    if (!contours)
        return {};
    return coarser(tessellator.triangles(turnedLoops(*contours, false), Rule::nonZero), bits);
}

QVPointList constrainedDelaunay(const Path& outline, const Paths& holes) {
    if (holes.empty())
        return constrainedDelaunay(outline);
    if (outline.size() < 3)
        return {};
    const int bits = std::min(finerBits(std::span(&outline, 1)), finerBits(holes));
    const Path scaled = finer(outline, bits);
    Tessellator tessellator;
    // What the outline encloses, as a ring fills it, is wound around once; what a hole encloses is wound around
    // clockwise at least once; and what is wound around more than not is filled.
    const std::optional<Paths> enclosed = tessellator.boundary(std::span(&scaled, 1), Rule::nonZero);
    if (!enclosed)
        return {};
    std::optional<Paths> contours = tessellator.boundary(turnedLoops(*enclosed, false), Rule::nonZero);
    if (!contours)
        return {};
    for (const Path& hole : holes) {
        if (hole.size() < 3)
            continue;
        const Path scaledHole = finer(hole, bits);
        const std::optional<Paths> taken = tessellator.boundary(std::span(&scaledHole, 1), Rule::nonZero);
        if (!taken)
            return {};
        const Paths turned = turnedLoops(*taken, true);
        contours->insert(contours->end(), turned.begin(), turned.end());
    }
    return coarser(tessellator.triangles(*contours, Rule::positive), bits);
}
