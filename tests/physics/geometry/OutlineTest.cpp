/*
 * Checks the planar geometry functions of QVGeom against results small enough to work out by hand,
 * and shuffle at the end. Four constant outlines serve as shared input, so the tests depend on no
 * order among themselves. Lists of points go through Are, which pairs them up and compares them
 * with IsClose, while single values mostly go through EXPECT_EQ. One test moves its work to a
 * thread with a small stack, where deep recursion would crash instead of passing unnoticed.
 */
#include "physics/geometry/Lists.h"
#include "physics/geometry/QVGeom.h"

#include <gmock/gmock.h>
#include <pthread.h>

#include <cmath>
#include <numbers>
#include <set>

// Stays outside the unnamed namespace, because GoogleTest finds it by argument-dependent lookup in
// the namespace of QVPoint.
void PrintTo(const QVPoint& point, std::ostream* out) {
    *out << '[' << point.x << ", " << point.y << ", " << point.z << "] of " << point.members;
}

namespace {

using std::numbers::pi;
using testing::IsEmpty;

// Coordinates may be off by a distance below 1e-6, but members must match exactly. A NaN
// coordinate fails, since the comparison is then false.
MATCHER(IsClose, "") {
    const auto& [a, b] = arg;
    return a.members == b.members && std::hypot(a.x - b.x, a.y - b.y, a.z - b.z) < 1e-6;
}

// Pointwise also demands equal lengths, so a missing or extra point fails too.
auto Are(const QVPointList& expected) {
    return testing::Pointwise(IsClose(), expected);
}

const QVPointList square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
const QVPointList closedSquare{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
const QVPointList arrowHead{{0, 0}, {2, 1}, {4, 0}, {2, 4}};
const QVPointList bowTie{{0, 0}, {2, 2}, {2, 0}, {0, 2}, {0, 0}};

TEST(Outline, Measures) {
    EXPECT_EQ(QVGeom::area(arrowHead), 6);
    EXPECT_EQ(QVGeom::area(reversedArray(closedSquare)), 1);
    EXPECT_EQ(QVGeom::area({}), 0);
    // No edge leads from the last point back to the first, so the open square measures 3, not 4.
    EXPECT_EQ(QVGeom::perimeter(square), 3);

    const QVPointList mixed{{0, 0}, {3, 4, 12}};
    // The direction matters: from the point without z the length is sqrt(9 + 16) = 5, from the
    // other it is sqrt(9 + 16 + 144) = 13.
    EXPECT_EQ(QVGeom::edgeLengthIn(mixed, 0, 1), 5);
    EXPECT_EQ(QVGeom::edgeLengthIn(mixed, 1, 0), 13);

    // x, y and z are the middle of the box, not its corner: (-1 + 3) / 2 = 1, (1 + 7) / 2 = 4, (0
    // + 4) / 2 = 2.
    for (const QVBounds& box :
         {QVGeom::bounds({{-1, 1}, {3, 7, 4}}), QVGeom::boundsOfKeyed({{"a", {-1, 1}}, {"b", {3, 7, 4}}}),
          QVGeom::trianglesBounds({{-1, 1}, {3, 7, 4}})}) {
        EXPECT_THAT((std::array{box.x(), box.y(), box.z(), box.width(), box.height(), box.depth()}),
                    testing::ElementsAre(1, 4, 2, 4, 6, 4));
    }
    EXPECT_EQ(QVGeom::bounds({}).minX, 1.7976931348623157e308);
    EXPECT_EQ(QVGeom::bounds({}).maxX, -1.7976931348623157e308);
}

TEST(Outline, PlacesAlongThePerimeter) {
    // Fractions are of the whole length, 4 here, so 0.625 is 2.5 along, halfway over edge 2. On a
    // corner either adjoining edge gives the same place: 0.5 still names edge 1.
    const struct {
        double fraction;
        std::size_t edge;
        QVPoint place;
    } cases[] = {{0, 0, {0, 0, 0}},       {0.125, 0, {0.5, 0, 0}}, {0.25, 1, {1, 0, 0}}, {0.5, 1, {1, 1, 0}},
                 {0.625, 2, {0.5, 1, 0}}, {1, 3, {0, 0, 0}},       {2, 0, {0, 0, 0}}};
    for (const auto& test : cases) {
        EXPECT_EQ(QVGeom::edgeIndexIn(closedSquare, test.fraction), test.edge) << test.fraction;
        EXPECT_EQ(QVGeom::pointIn(closedSquare, test.fraction), test.place) << test.fraction;
    }
    EXPECT_EQ(QVGeom::pointIn(square, -1), QVPoint(0, 1, 0));
    EXPECT_THAT(QVGeom::grown(closedSquare, 0.125, 0.625), Are({{0.5, 0, 0}, {1, 0}, {1, 1}, {0.5, 1, 0}}));
    EXPECT_THAT(QVGeom::grown(closedSquare, 0.125, 0.125), Are({{0.5, 0, 0}}));
    EXPECT_THAT(QVGeom::grown(closedSquare, 0.625, 0.125), IsEmpty());
}

// z plays no part in the comparison, and the first of equal points stays. The points at -1e308
// would overflow if scaled by a million, yet one of them must survive.
TEST(Outline, DuplicatesAgreeToSixDecimalsWhateverTheSignOfZero) {
    EXPECT_THAT(QVGeom::removeDuplicates(
                    {{0, 0, 3}, {1, 0}, {1e-7, 0}, {1, 0, 5}, {-1e-7, -0.0}, {-1e-6, 0}, {-1e308, 0}, {-1e308, 0}}),
                Are({{0, 0, 3}, {1, 0}, {-1e-6, 0}, {-1e308, 0}}));
}

// The lobes of the bow tie cancel to a signed area of 0, so it doesn't count as counterclockwise;
// neither do collinear points.
TEST(Outline, OrientationConvexityAndCrossing) {
    const struct {
        QVPointList points;
        bool isCounterClockWise, isConvex, isSelfIntersecting;
    } cases[] = {{closedSquare, true, true, false},
                 {reversedArray(square), false, true, false},
                 {arrowHead, true, false, false},
                 {bowTie, false, false, true},
                 {{{0, 0}, {1, 1}, {2, 2}}, false, false, false},
                 {{}, false, false, false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::PrintToString(test.points));
        EXPECT_EQ(QVGeom::isCounterClockWise(test.points), test.isCounterClockWise);
        EXPECT_EQ(QVGeom::isConvex(test.points), test.isConvex);
        EXPECT_EQ(QVGeom::isSelfIntersecting(test.points), test.isSelfIntersecting);
    }
}

TEST(Outline, IntersectionAndContainment) {
    const QVGeom::Segment diagonal{{{0, 0}, {4, 4}}};
    EXPECT_EQ(QVGeom::intersection2D(diagonal, {{{0, 2}, {2, 0}}}), QVPoint(1, 1, 0));
    EXPECT_EQ(QVGeom::intersection2D(diagonal, {{{4, 4}, {5, 0}}}), QVPoint(4, 4, 0));
    EXPECT_FALSE(QVGeom::intersection2D(diagonal, {{{0, 1}, {4, 5}}}));
    // The lines meet at (2, 2), but the second segment ends at (1, 3) before reaching it.
    EXPECT_FALSE(QVGeom::intersection2D(diagonal, {{{0, 4}, {1, 3}}}));

    EXPECT_TRUE(QVGeom::vertices2DContainsXY(arrowHead, 2, 2));
    EXPECT_TRUE(QVGeom::vertices2DContainsXY(arrowHead, 1, 1)); // Level with a corner.
    EXPECT_FALSE(QVGeom::vertices2DContainsXY(arrowHead, 2, 0.5));
    // This point lies in the notch, outside the outline, yet counts as inside because it is within
    // the bounds, 0 to 4 both ways.
    EXPECT_TRUE(QVGeom::pointXYZIsInside(2, 0.5, 0, arrowHead));
    EXPECT_FALSE(QVGeom::pointXYZIsInside(2, 0.5, 1, arrowHead));

    EXPECT_TRUE(QVGeom::vertices2DContain(square, {{0.2, 0.2}, {0.8, 0.2}, {0.5, 0.8}}));
    EXPECT_FALSE(QVGeom::vertices2DContain(square, {{0.2, 0.2}, {1.8, 0.2}, {0.5, 0.8}}));
    EXPECT_FALSE(QVGeom::vertices2DContain(square, {{2, 2}, {3, 2}, {3, 3}}));
}

TEST(Outline, Transforms) {
    EXPECT_THAT(QVGeom::rotate({{1, 0, 7}}, pi / 2, QVGeom::bounds({{0, 0}})), Are({{0, 1}}));
    // Without given bounds the points turn about their own middle, (2, 1): the offset (-1, 0)
    // becomes (0, -1), giving (2, 0).
    EXPECT_THAT(QVGeom::rotate({{1, 1}, {3, 1}}, pi / 2), Are({{2, 0}, {2, 2}}));
    // (1, 2, 3) becomes (1, -3, 2), then (2, -3, -1), then (3, 2, -1).
    EXPECT_THAT(QVGeom::rotateXYZ({{1, 2, 3}}, pi / 2, pi / 2, pi / 2), Are({{3, 2, -1}}));

    const QVPointList points{{1, 2, 4}, {3, 6}};
    // The middle (2, 4, 2) is taken off and not added back: (1, 2, 4) becomes (-1, -2, 2), then
    // (-2, -6, 8).
    EXPECT_THAT(QVGeom::scale(points, 2, 3, 4), Are({{-2, -6, 8}, {2, 6, 2}}));
    EXPECT_THAT(QVGeom::translate(points, 1, 2, 3), Are({{2, 4, 7}, {4, 8, 3}}));
    EXPECT_THAT(QVGeom::flipHorizontal(points), Are({{3, 2, 4}, {1, 6, 0}}));
    EXPECT_THAT(QVGeom::flipVertical(points), Are({{1, 6, 4}, {3, 2, 0}}));
    EXPECT_THAT(QVGeom::flipDepth(points), Are({{1, 2, 0}, {3, 6, 4}}));
}

TEST(Outline, QuadsAndEllipses) {
    EXPECT_THAT(QVGeom::quadAtXYZ(1, 0, 3, 2, 4, 0), Are({{2, -2, 3}, {2, 2, 3}, {0, 2, 3}, {0, -2, 3}, {2, -2, 3}}));
    EXPECT_THAT(QVGeom::quadAtXYZ(0, 0, 0, 2, 2, 7),
                Are({{1, -1, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {-1, 1, 0}, {-1, -1, 0}, {1, -1, 0}}));
    EXPECT_THAT(QVGeom::ellipseAtXYZ(1, 0, 3, 2, 1, 5), Are({{3, 0, 3}, {1, 1, 3}, {-1, 0, 3}, {1, -1, 3}, {3, 0, 3}}));
    // A single point leaves no step to divide the circle by, so the start comes back twice.
    EXPECT_THAT(QVGeom::ellipseAtXYZ(0, 0, 0, 2, 1, 1), Are({{2, 0, 0}, {2, 0, 0}}));
}

TEST(Outline, MorphAndInsert) {
    const QVPointList from{{0, 0, 0}, {9, 9}};
    EXPECT_THAT(QVGeom::morph(from, {{4, 8, 2}}, 0.25), Are({{1, 2, 0.5}, {9, 9}}));
    EXPECT_THAT(QVGeom::morph(from, {{4, 8, 2}}, -1), Are({{4, 8, 2}, {9, 9}}));
    // The range {1, 2} is cut out of the arrow head, and what remains, (0, 0) and (2, 4), replaces
    // the range {2, 1} of the square, its corner (1, 1).
    EXPECT_THAT(QVGeom::insert(arrowHead, square, {1, 2}, {2, 1}), Are({{0, 0}, {1, 0}, {0, 0}, {2, 4}, {0, 1}}));
}

TEST(Outline, SmoothingFollowsTheBezierCurve) {
    // Edges of 3, 1 and 3: the control points lie a quarter of (0.5, ±1.5) from the ends.
    const auto control = QVGeom::controlPointsIn({{0, 0}, {1, 0}, {1, 3}, {0, 3}, {0, 0}}, 0, 1);
    ASSERT_TRUE(control);
    EXPECT_THAT((QVPointList{{control->x1, control->y1}, {control->x2, control->y2}}),
                Are({{0.125, -0.375}, {0.875, -0.375}}));

    // Bernstein weights in 64ths: 27, 27, 9, 1 at a quarter.
    EXPECT_THAT(QVGeom::smoothEdge({{{0, 0, 5}, {64, 0}}}, {0, 64, 64, 128}, 3),
                Are({{10, 45, 5}, {32, 72, 5}, {54, 63, 5}}));

    // Control points lie 0.25 outside the unit edge and weigh 3/8 each at its middle: 2 * 3/8 *
    // 0.25 = 0.1875.
    const double out = 0.1875;
    EXPECT_THAT(QVGeom::smooth(closedSquare, 1, 1, true),
                Are({{0.5, -out, 0}, {1 + out, 0.5, 0}, {0.5, 1 + out, 0}, {-out, 0.5, 0}, {0.5, -out, 0}}));
    EXPECT_THAT(QVGeom::smoothEdgeIn({{0, 0, 4}, {1, 0}, {1, 1}, {0, 1}}, 1, 1, 1),
                Are({{0, 0, 4}, {1, 0}, {1 + out, 0.5, 2}, {1, 1}, {0, 1}}));
    // Edges without length must not turn into NaN through a division by zero.
    EXPECT_THAT(QVGeom::smooth({{1, 1}, {1, 1}, {1, 1}}, 1, 1, false), Are({{1, 1, 0}, {1, 1, 0}}));
}

TEST(Outline, AnIndexBeyondTheListGivesNothing) {
    // Adding 1 to this index wraps round to 0, so a check on the sum alone would let it through.
    constexpr std::size_t huge = std::numeric_limits<std::size_t>::max();
    EXPECT_FALSE(QVGeom::edgeLengthIn(square, 0, 4));
    EXPECT_FALSE(QVGeom::pointIn(square, huge, 0, 0.5));
    EXPECT_FALSE(QVGeom::pointIn({}, 0.5));
    EXPECT_FALSE(QVGeom::controlPointsIn(closedSquare, 4, 1));
    EXPECT_FALSE(QVGeom::vertices2DContain(square, {}));
    for (const QVPointList& result :
         {QVGeom::smoothEdgeIn(square, 3, 1, 2), QVGeom::smoothEdgeIn(square, huge, 1, 2),
          QVGeom::smooth({{1, 1}}, 1, 2, true), QVGeom::grown({}, 0, 1), QVGeom::morph(square, closedSquare, 0.5),
          QVGeom::insert(square, square, {1, huge}, {}), QVGeom::insert(square, square, {}, {5, 0}),
          QVGeom::convexHull2D({}), QVGeom::ellipseAtXYZ(0, 0, 0, 1, 1, 0)})
        EXPECT_THAT(result, IsEmpty());
}

TEST(Outline, HullKeepsTheCornersCounterClockwise) {
    // NaN has no place in a sort order, so that point must be left out. As 7 and 4 share no
    // factor, the loop below visits all 16 grid points, out of order.
    QVPointList grid{{NAN, 0}, {1, 1, 4}};
    for (int i = 0; i < 16; ++i)
        grid.emplace_back(i * 7 % 4, i / 4);
    EXPECT_THAT(QVGeom::convexHull2D(grid), Are({{3, 3, 2}, {0, 3, 2}, {0, 0, 2}, {3, 0, 2}, {3, 3, 2}}));
    EXPECT_THAT(QVGeom::convexHull2D(arrowHead), Are({{4, 0, 0}, {2, 4, 0}, {0, 0, 0}, {4, 0, 0}}));
    EXPECT_THAT(QVGeom::convexHull2D({{0, 0}, {1, 2}}), Are({{0, 0, 0}, {1, 2, 0}, {0, 0, 0}}));
}

TEST(Outline, SimplificationUsesAQuarterOfTheTolerance) {
    const QVPointList bump{{0, 0, 1}, {1, 0.5}, {2, 1}, {4, 0}};
    EXPECT_THAT(QVGeom::simplify2D(bump, 0), Are({{0, 0}, {1, 0.5}, {2, 1}, {4, 0}}));
    // (2, 1) lies 1 away from the line between the ends: more than 3.9 / 4 = 0.975, but not more
    // than 4 / 4.
    EXPECT_THAT(QVGeom::simplify2D(bump, 3.9), Are({{0, 0}, {2, 1}, {4, 0}}));
    EXPECT_THAT(QVGeom::simplify2D(bump, 4), Are({{0, 0}, {4, 0}}));
    // In a closed outline the ends coincide, so the first line has no length to measure distances
    // from.
    EXPECT_THAT(QVGeom::simplify2D({{0, 0}, {0.5, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 0.1), Are(closedSquare));
}

void reduceLongOutlines() {
    QVPointList sorted;
    for (int i = 0; i < 100'000; ++i)
        sorted.emplace_back(i, std::min(i, 99'998 - i));
    EXPECT_THAT(QVGeom::convexHull2D(sorted), Are({{99'999, -1, 0}, {49'999, 49'999, 0}, {0, 0, 0}, {99'999, -1, 0}}));
    EXPECT_THAT(QVGeom::simplify2D(sorted, 1), Are({{0, 0}, {49'999, 49'999}, {99'999, -1}}));

    // A widening zigzag splits off one point at a time.
    QVPointList zigzag;
    // The farthest point is next to the end of the range, so recursion would go thousands of
    // levels deep.
    for (int i = 0; i < 5'000; ++i)
        zigzag.emplace_back(i, i % 2 ? i : -i);
    EXPECT_EQ(QVGeom::simplify2D(zigzag, 0.01).size(), zigzag.size());
}

TEST(Outline, LongOutlinesNeedNoDeepStack) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // Shared among 5,000 nested calls this leaves about 26 bytes each, too little for a stack
    // frame.
    pthread_attr_setstacksize(&attributes, 128 * 1024);
    pthread_t thread;
    const auto run = [](void*) -> void* {
        reduceLongOutlines();
        return nullptr;
    };
    // Must stop the test on failure, as there would be no thread to join.
    ASSERT_EQ(pthread_create(&thread, &attributes, run, nullptr), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

TEST(Lists, ShuffleReachesEveryOrder) {
    std::set<std::vector<int>> orders;
    // With even odds, the chance that 300 rounds miss one of the 6 orders is about 1e-23.
    for (int i = 0; i < 300; ++i) {
        std::vector list{1, 2, 3};
        shuffle(list);
        ASSERT_THAT(list, testing::UnorderedElementsAre(1, 2, 3));
        orders.insert(list);
    }
    EXPECT_EQ(orders.size(), 6U);
}

} // namespace
