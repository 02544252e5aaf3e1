#pragma once

#include "physics/geometry/QVPoint.h"

#include <array>
#include <map>
#include <optional>
#include <string>

/// The polygon toolkit. It keeps no state and changes no argument. Angles are in radians. An outline is open unless
/// said otherwise: no edge joins its last point to its first. An index beyond a list gives none or an empty list.
class QVGeom {
public:
    /// Any other value means intersection.
    enum class ClipOperation { unite, intersect, subtract, exclusiveOr };
    /// Any other value means non-zero.
    enum class FillRule { nonZero, evenOdd, negative, positive };

    using Segment = std::array<QVPoint, 2>;

    struct Range {
        std::size_t location = 0;
        std::size_t length = 0;
    };

    /// The two inner points of a cubic Bézier curve.
    struct ControlPoints {
        double x1 = 0;
        double y1 = 0;
        double x2 = 0;
        double y2 = 0;
    };

    struct PolygonNode {
        std::string identifier;
        QVPointList vertices;
        std::vector<std::string> contains; ///< The identifiers of the polygons inside this one.
    };
    using PolygonTree = std::vector<PolygonNode>;

    QVGeom() = delete;

    // Measures

    /// Enclosed by the outline and its closing edge, whichever way it runs.
    static double area(const QVPointList& points);
    static QVBounds bounds(const QVPointList& points);
    static QVBounds boundsOfKeyed(const std::map<std::string, QVPoint>& points);
    static QVBounds trianglesBounds(const QVTriangleList& triangles);
    static double perimeter(const QVPointList& points);
    /// In the plane when the first of the two points has two members, else in space.
    static std::optional<double> edgeLengthIn(const QVPointList& points, std::size_t index1, std::size_t index2);
    /// The edge that holds the place at a fraction of the perimeter; 0 when none does.
    static std::size_t edgeIndexIn(const QVPointList& points, double fraction);
    /// The place at a fraction of the way from one point to another.
    static std::optional<QVPoint> pointIn(const QVPointList& points, std::size_t index1, std::size_t index2,
                                          double fraction);
    /// The place at a fraction of the perimeter; the last point when no edge holds it.
    static std::optional<QVPoint> pointIn(const QVPointList& points, double fraction);

    // Tests

    /// Whether the closed outline has more left turns than right turns.
    static bool isCounterClockWise(const QVPointList& points);
    /// Whether the closed outline turns, and one way only.
    static bool isConvex(const QVPointList& points);
    /// Where two segments cross or touch; none for parallel ones.
    static std::optional<QVPoint> intersection2D(const Segment& a, const Segment& b);
    static bool vertices2DAreIntersectingWith(const QVPointList& points, const QVPointList& others);
    /// The first and the last edge count as neighbours, and neighbours never as crossing.
    static bool isSelfIntersecting(const QVPointList& points);
    /// Whether a place is within the bounds of the points.
    static bool pointXYZIsInside(double x, double y, double z, const QVPointList& points);
    /// Whether a place is inside the closed outline, by the even-odd rule.
    static bool vertices2DContainsXY(const QVPointList& points, double x, double y);
    /// Whether `inner` starts inside `outer` and never crosses it.
    static bool vertices2DContain(const QVPointList& outer, const QVPointList& inner);

    // Transforms

    /// In the plane, about the centre of `about` or else of the points' own bounds. Drops z.
    static QVPointList rotate(const QVPointList& points, double angle, const std::optional<QVBounds>& about = {});
    /// About the origin's x axis, then y, then z.
    static QVPointList rotateXYZ(const QVPointList& points, double angleX, double angleY, double angleZ);
    /// The result is centred on the origin.
    static QVPointList scale(const QVPointList& points, double x, double y, double z);
    static QVPointList translate(const QVPointList& points, double x, double y, double z);
    /// The flips mirror about the centre of the bounds.
    static QVPointList flipHorizontal(const QVPointList& points);
    static QVPointList flipVertical(const QVPointList& points);
    static QVPointList flipDepth(const QVPointList& points);

    // Outlines

    /// A closed rectangle of `count` points, at least 5, counter-clockwise from the lower right corner.
    static QVPointList quadAtXYZ(double x, double y, double z, double width, double height, std::size_t count);
    /// A closed ellipse in single precision, with 2π / (count − 1) between its points.
    static QVPointList ellipseAtXYZ(double x, double y, double z, double radiusX, double radiusY, std::size_t count);
    /// Keeps the first of all points that agree in x and y to six decimals.
    static QVPointList removeDuplicates(const QVPointList& points);
    /// The positions of the points that `removeDuplicates` keeps.
    static std::vector<std::size_t> distinctIndices(const QVPointList& points);
    /// The part of an outline between two fractions of its perimeter.
    static QVPointList grown(const QVPointList& points, double fraction1, double fraction2);
    /// Moves each point towards its partner in `to`; a step outside 0 ≤ step < 1 arrives there.
    static QVPointList morph(const QVPointList& from, const QVPointList& to, double step);
    /// Puts `points`, without those in `rangeFrom`, in the place of `rangeTo` of `target`.
    static QVPointList insert(const QVPointList& points, const QVPointList& target, Range rangeFrom, Range rangeTo);
    /// Closed, counter-clockwise from a point of largest x, in single precision. Passes over points that aren't finite.
    static QVPointList convexHull2D(const QVPointList& points);
    /// Douglas–Peucker reduction with a quarter of the tolerance. Drops z.
    static QVPointList simplify2D(const QVPointList& points, double tolerance);

    // Smoothing

    /// For a curve over one edge that joins those over its neighbours smoothly. The outline counts as closed.
    static std::optional<ControlPoints> controlPointsIn(const QVPointList& points, std::size_t edge, double smoothness);
    /// The `steps` points of the curve between the ends of an edge.
    static QVPointList smoothEdge(const Segment& edge, const ControlPoints& control, int steps);
    /// The outline with the points of one edge's curve inserted.
    static QVPointList smoothEdgeIn(const QVPointList& points, std::size_t edge, double smoothness, int steps);
    /// The points of every edge's curve, without the outline's own.
    static QVPointList smooth(const QVPointList& points, double smoothness, int steps, bool close);

    // Clipping and triangulation

    /// Closed, counter-clockwise polygons, resolved to 0.001. None when an outline is missing; no polygon when a
    /// coordinate is not finite or too large.
    static std::optional<std::vector<QVPointList>> clip(const QVPointList* subject, const QVPointList* with,
                                                        ClipOperation operation, FillRule fill);
    /// Fills an outline that may cross itself, resolved to 0.001. Holes come out solid. U and V span its bounds.
    /// One that crosses itself more than `maxCrossings` times on the grid gives no triangles.
    static QVTriangleList triangulate(const QVPointList& outline);
    static constexpr int maxCrossings = 100'000;
    /// Which polygon lies inside which. Each is identified by its address in the list.
    static PolygonTree treeOfPolygons(const std::vector<QVPointList>& polygons);
    /// Fills the outermost polygons, resolved to 0.001, less all that the polygons inside them enclose, whether these
    /// touch or overlap.
    static QVTriangleList triangulateWithTree(const PolygonTree& tree);
};
