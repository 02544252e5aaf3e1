/*
 * Builds outlines and derives new ones from given lists, which stay unchanged: quads and ellipses,
 * the stretch between two fractions, blends, splices, hulls and simplified lines. Points along
 * edges come from pointIn, and grown pairs it with edgeIndexIn to know which corners lie between.
 * Several functions answer input that they can't use with an empty list, so callers can't tell
 * that from an empty outcome.
 */
#include "physics/geometry/C2DConvexHull.h"
#include "physics/geometry/QVGeom.h"
#include "physics/geometry/ShapeReducer.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <string_view>
#include <unordered_set>

namespace {

constexpr double fullTurn = 2 * std::numbers::pi;

/// With six decimals, and without the sign of a number that rounds to zero.
std::string roundedText(double number) {
    constexpr int decimals = 6;
    // Room for the longest double: 309 digits before the point, the point, six decimals and a sign
    // make 317 characters, and the buffer has 320.
    char buffer[std::numeric_limits<double>::max_exponent10 + 2 * decimals];
    const char* end = std::to_chars(buffer, std::end(buffer), number, std::chars_format::fixed, decimals).ptr;
    const std::string_view text(buffer, end);
    return std::string(text == "-0.000000" ? text.substr(1) : text);
}

bool isWithin(QVGeom::Range range, const QVPointList& points) {
    // Subtracting after the first check avoids the sum of location and length, which could wrap
    // around and pass.
    return range.location <= points.size() && range.length <= points.size() - range.location;
}

void append(QVPointList& result, const QVPointList& points, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i)
        result.push_back(points[i]);
}

} // namespace

// Runs from the bottom right corner over the top right one and back, so the list is closed and has
// at least five points. The rest of count is spread over the edges, earlier ones first: a count of
// 7 leaves 2 extra points, one in the middle of each of the first two edges.
QVPointList QVGeom::quadAtXYZ(double x, double y, double z, double width, double height, std::size_t count) {
    constexpr std::size_t edges = 4;
    const double left = x - width / 2, right = x + width / 2, bottom = y - height / 2, top = y + height / 2;
    const QVPointList corners{
        {right, bottom, z}, {right, top, z}, {left, top, z}, {left, bottom, z}, {right, bottom, z}};
    const std::size_t extra = count > corners.size() ? count - corners.size() : 0;

    QVPointList result;
    for (std::size_t edge = 0; edge < edges; ++edge) {
        result.push_back(corners[edge]);
        const std::size_t between = extra / edges + (edge < extra % edges);
        for (std::size_t j = 1; j <= between; ++j)
            result.push_back(*pointIn(corners, edge, edge + 1, double(j) / double(between + 1)));
    }
    result.push_back(corners.back());
    return result;
}

QVPointList QVGeom::ellipseAtXYZ(double x, double y, double z, double radiusX, double radiusY, std::size_t count) {
    // Without this, count - 1 would wrap around and front() would be called on an empty list.
    if (count == 0)
        return {};
    const double step = fullTurn / double(count - 1);
    QVPointList result;
    // The angle is summed in float, so it may end just under a full turn; the size limit then
    // stops the loop. With a count of 5 the step is a quarter turn, and four points plus the
    // closing one result. A count of 1 makes the step infinite, which ends the loop after one
    // point.
    for (float angle = 0; result.size() < count && angle < fullTurn; angle = float(angle + step)) {
        result.emplace_back(float(x + radiusX * std::cos(double(angle))), float(y + radiusY * std::sin(double(angle))),
                            float(z));
    }
    result.push_back(result.front());
    return result;
}

// Two points are the same when x and y agree in six decimals, as 0.1234561 and 0.1234562 do; z is
// ignored. The first of them is kept, so a closed outline loses its closing point.
std::vector<std::size_t> QVGeom::distinctIndices(const QVPointList& points) {
    std::unordered_set<std::string> seen(points.size());
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (seen.insert(roundedText(points[i].x) + '-' + roundedText(points[i].y)).second)
            indices.push_back(i);
    }
    return indices;
}

QVPointList QVGeom::removeDuplicates(const QVPointList& points) {
    QVPointList result;
    for (const std::size_t index : distinctIndices(points))
        result.push_back(points[index]);
    return result;
}

QVPointList QVGeom::grown(const QVPointList& points, double fraction1, double fraction2) {
    const std::size_t edge1 = edgeIndexIn(points, fraction1);
    const std::size_t edge2 = edgeIndexIn(points, fraction2);
    if (points.empty() || edge1 > edge2)
        return {};
    QVPointList result{*pointIn(points, fraction1)};
    append(result, points, edge1 + 1, edge2 + 1);
    if (fraction2 > fraction1)
        result.push_back(*pointIn(points, fraction2));
    return result;
}

QVPointList QVGeom::morph(const QVPointList& from, const QVPointList& to, double step) {
    // Each point of the target needs a partner in the source; surplus source points stay where
    // they are at any step.
    if (to.size() > from.size())
        return {};
    QVPointList result = from;
    for (std::size_t i = 0; i < to.size(); ++i)
        result[i] = *pointIn({from[i], to[i]}, step);
    return result;
}

// Replaces rangeTo of the target by the points without their rangeFrom. With target A B C D,
// rangeTo at 1 of length 2, points X Y Z and an empty rangeFrom, the result is A X Y Z D.
QVPointList QVGeom::insert(const QVPointList& points, const QVPointList& target, Range rangeFrom, Range rangeTo) {
    if (!isWithin(rangeFrom, points) || !isWithin(rangeTo, target))
        return {};
    QVPointList result;
    append(result, target, 0, rangeTo.location);
    append(result, points, 0, rangeFrom.location);
    append(result, points, rangeFrom.location + rangeFrom.length, points.size());
    append(result, target, rangeTo.location + rangeTo.length, target.size());
    return result;
}

QVPointList QVGeom::convexHull2D(const QVPointList& points) {
    C2DConvexHull hull;
    for (const QVPoint& point : points) {
        // Finiteness is tested after narrowing to float, on the values that the hull receives.
        const auto x = float(point.x), y = float(point.y);
        if (std::isfinite(x) && std::isfinite(y) && !hull.Add(x, y))
            return {};
    }
    if (!hull.Compute())
        return {};

    const double z = bounds(points).z();
    QVPointList result;
    for (const std::size_t index : hull.indices())
        result.emplace_back(hull.vertices()[index].x, hull.vertices()[index].y, z);
    if (!result.empty())
        result.push_back(result.front());
    return result;
}

QVPointList QVGeom::simplify2D(const QVPointList& points, double tolerance) {
    Shape shape;
    for (std::size_t i = 0; i < points.size(); ++i)
        shape.addPoint({points[i].x, points[i].y, static_cast<std::uint32_t>(i)});
    QVPointList result;
    // The reducer works with a quarter of the given tolerance, and the points come back with two
    // members, without their z.
    for (const ShapePoint& point : ShapeReducer::reduce(shape, tolerance / 4).points())
        result.emplace_back(point.latitude, point.longitude);
    return result;
}
