#include "physics/geometry/ConstrainedDelaunay.h"
#include "physics/geometry/Lists.h"
#include "physics/geometry/QVGeom.h"
#include "tests/physics/geometry/NoisyCircle.h"
#include "tests/physics/geometry/SpiralBand.h"
#include "tests/physics/geometry/TriangleArea.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

namespace {

using testing::IsEmpty;
using Operation = QVGeom::ClipOperation;
using Fill = QVGeom::FillRule;

QVPointList squareAt(double x, double y, double side) {
    return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
}

/// Points of whole grid steps as Clipper holds them.
ClipperLib::Path onSteps(const QVPointList& points) {
    ClipperLib::Path path;
    for (const QVPoint& point : points)
        path.emplace_back(ClipperLib::cInt(point.x), ClipperLib::cInt(point.y));
    return path;
}

/// What the non-zero rule fills inside an outline, counted apart from the code under test: along each of `lines`
/// horizontal lines, the length over which the outline winds around the line's points, times the lines' spacing.
double enclosedArea(const QVPointList& outline, int lines = 20'000) {
    const auto [lowest, highest] = std::minmax_element(outline.begin(), outline.end(),
                                                       [](const QVPoint& p, const QVPoint& q) { return p.y < q.y; });
    const double bottom = lowest->y;
    const double spacing = (highest->y - bottom) / lines;
    std::vector<std::vector<std::pair<double, int>>> crossings(static_cast<std::size_t>(lines));
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const QVPoint& a = outline[i];
        const QVPoint& b = outline[(i + 1) % outline.size()];
        const auto [low, high] = std::minmax(a.y, b.y);
        for (int k = std::max(0, int(std::ceil((low - bottom) / spacing - 0.5))); k < lines; ++k) {
            const double y = bottom + (k + 0.5) * spacing;
            if (y >= high)
                break;
            if (y >= low)
                crossings[std::size_t(k)].emplace_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y), a.y < b.y ? 1 : -1);
        }
    }
    double area = 0;
    for (std::vector<std::pair<double, int>>& line : crossings) {
        std::sort(line.begin(), line.end());
        int winding = 0;
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            winding += line[i].second;
            if (winding != 0)
                area += (line[i + 1].first - line[i].first) * spacing;
        }
    }
    return area;
}

TEST(Clipping, OperationsAndFillRules) {
    const QVPointList subject{{0, 0, 1}, {2, 0, 5}, {2, 2, 1}, {0, 2, 1}};
    const QVPointList twice{{1, 1}, {4, 1}, {4, 4}, {1, 4}, {1, 1}, {4, 1}, {4, 4}, {1, 4}};
    const struct {
        QVPointList with;
        Operation operation;
        Fill fill;
        double area;
    } cases[] = {{squareAt(1, 1, 3), Operation::unite, Fill::nonZero, 12},
                 {squareAt(1, 1, 3), Operation::intersect, Fill::nonZero, 1},
                 {squareAt(1, 1, 3), Operation::subtract, Fill::nonZero, 3},
                 {squareAt(1, 1, 3), Operation::exclusiveOr, Fill::nonZero, 11},
                 {twice, Operation{7}, Fill{9}, 1},
                 {twice, Operation::unite, Fill::evenOdd, 4},
                 {reversedArray(squareAt(1, 1, 3)), Operation::unite, Fill::negative, 9},
                 {reversedArray(squareAt(1, 1, 3)), Operation::unite, Fill::positive, 4},
                 {squareAt(1.0009, 1.0009, 3), Operation::intersect, Fill::nonZero, 1}};
    for (const auto& test : cases) {
        SCOPED_TRACE(&test - cases);
        const std::vector<QVPointList> polygons = QVGeom::clip(&subject, &test.with, test.operation, test.fill).value();
        double area = 0;
        for (const QVPointList& polygon : polygons) {
            EXPECT_EQ(polygon.front(), polygon.back());
            EXPECT_EQ(polygon.front().z, 3);
            EXPECT_TRUE(QVGeom::isCounterClockWise(polygon));
            area += QVGeom::area(polygon);
        }
        EXPECT_DOUBLE_EQ(area, test.area);
    }
    EXPECT_FALSE(QVGeom::clip(&subject, nullptr, Operation::unite, Fill::nonZero));
}

TEST(Clipping, UnusableCoordinatesGiveNothing) {
    const QVPointList square = squareAt(0, 0, 1);
    for (const double bad : {double(NAN), double(INFINITY), -5e15, 1e300}) {
        const QVPointList outline{{0, 0}, {1, 0}, {1, bad}};
        EXPECT_THAT(QVGeom::clip(&square, &outline, Operation::unite, Fill::nonZero).value(), IsEmpty()) << bad;
        EXPECT_THAT(QVGeom::triangulate(outline), IsEmpty()) << bad;
    }
}

TEST(Triangulation, FillsWhatTheOutlineWindsAround) {
    const struct {
        const char* name;
        QVPointList outline;
        std::size_t triangles;
        double area;
    } cases[] = {
        {"closed, clockwise", {{0, 0}, {0, 2}, {2, 2}, {2, 0}, {0, 0}}, 2, 4},
        {"concave", {{0, 0}, {2, 1}, {4, 0}, {2, 4}}, 2, 6},
        {"figure of eight", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 2, 2},
        {"touching itself", {{0, 0}, {2, 0}, {1, 1}, {2, 2}, {0, 2}, {1, 1}}, 2, 2},
        {"solid hole", {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {1, 1}, {1, 2}, {2, 2}, {2, 1}, {1, 1}}, 4, 17},
        {"collinear", {{0, 0}, {1, 1}, {2, 2}}, 0, 0},
        {"below the resolution", squareAt(-0.0009, -0.0009, 0.0018), 0, 0},
        {"empty", {}, 0, 0}};
    for (const auto& test : cases) {
        const QVTriangleList triangles = QVGeom::triangulate(test.outline);
        EXPECT_EQ(triangles.size(), 3 * test.triangles) << test.name;
        EXPECT_DOUBLE_EQ(areaOf(triangles), test.area) << test.name;
    }
}

TEST(Triangulation, AnOutlineThatCrossesItselfEverywhereGivesNothing) {
    // A star that joins every `step`th of n points on a circle has n * (step - 1) crossings.
    const auto star = [](int n, int step) {
        QVPointList points;
        for (int i = 0; i < n; ++i) {
            const double angle = 2 * std::numbers::pi * i * step / n;
            points.emplace_back(100 * std::cos(angle), 100 * std::sin(angle));
        }
        return points;
    };
    EXPECT_FALSE(QVGeom::triangulate(star(1001, 100)).empty());
    EXPECT_TRUE(QVGeom::triangulate(star(1001, 101)).empty());
    EXPECT_TRUE(QVGeom::triangulate(star(10'001, 5000)).empty());
}

TEST(Triangulation, APolygonThatCrossesItselfOnceRoundedIsFilledWhole) {
    // Clipper cuts each where its edges cross, rounds the cuts to the grid, and hands on a polygon that then touches or
    // crosses itself by a step.
    const QVPointList outlines[] = {
        {{0.991, 0.917}, {-0.256, -0.433}, {-0.82, 0.051}, {-0.702, -0.71}, {0.892, 0.281}, {-0.104, -0.089}},
        {{0.008, -0.02}, {-0.008, -0.015}, {-0.01, 0.02}, {-0.005, 0.014}, {-0.01, 0.015}}};
    for (const QVPointList& outline : outlines) {
        const auto polygons = QVGeom::clip(&outline, &outline, Operation::intersect, Fill::nonZero).value();
        double enclosed = 0;
        for (const QVPointList& polygon : polygons)
            enclosed += QVGeom::area(polygon);
        EXPECT_NEAR(areaOf(QVGeom::triangulate(outline)), enclosed, 1e-6) << outline.front().x;
    }
}

TEST(Triangulation, FillsEveryPolygonOfANoisyOutline) {
    // Spikes narrower than the grid step: at the smaller radius the largest polygon touches itself where a corner meets
    // an edge, and pinches off holes there, which are filled solid. The last outline, cut to the grid, crosses itself
    // a little off a vertex. Cutting an outline to the grid costs some of its area by itself, the more the smaller the
    // outline.
    const struct {
        const char* name;
        QVPointList outline;
        double tolerance;
    } cases[] = {
        {"4,000 points, radius 0.5", noisyCircle(4000, 0.5), 0.01},
        {"1,500 points, radius 0.05", noisyCircle(1500, 0.05), 0.04},
        {"a crossing a little off a vertex",
         {{0.013, 0.011}, {-0.013, -0.002}, {-0.007, -0.001}, {0.007, 0.008}, {0.006, 0.001}, {0.001, -0.013}},
         0.01},
    };
    for (const auto& test : cases) {
        const double filled = areaOf(QVGeom::triangulate(test.outline));
        const double enclosed = enclosedArea(test.outline);
        EXPECT_NEAR(filled, enclosed, test.tolerance * enclosed) << test.name;
        // Holes come out solid, so that the triangles cover at least what each polygon of the clipping encloses; the
        // count along lines is good to about 1e-5.
        const auto polygons = QVGeom::clip(&test.outline, &test.outline, Operation::intersect, Fill::nonZero).value();
        double clipped = 0;
        for (const QVPointList& polygon : polygons)
            clipped += enclosedArea(polygon);
        EXPECT_GE(filled, clipped * (1 - 1e-4)) << test.name;
    }
}

using GridSteps = std::vector<std::pair<int, int>>;

/// Points in whole grid steps, or in units when they are nudged away from zero by half a step so that truncation to
/// the grid keeps them.
QVPointList pointsAt(const GridSteps& steps, bool inUnits) {
    const auto place = [&](int step) {
        return inUnits ? (step + 0.5 * ((step > 0) - (step < 0))) / 1000 : double(step);
    };
    QVPointList points;
    for (const auto& [x, y] : steps)
        points.emplace_back(place(x), place(y));
    return points;
}

TEST(Triangulation, FillsRingsThatRunBackAlongThemselves) {
    // Rings whose edges overlap along rows of the grid, as Clipper hands them on: the first comes out of the piece of
    // a dense noisy circle below. A triangulation that took only simple rings searched them for ever.
    const GridSteps rings[] = {
        {{76, 6}, {74, 6}, {80, 5}, {73, 6}, {73, 7}, {78, 6}, {75, 6}, {70, 7}, {71, 7}, {69, 8}, {70, 8}},
        {{0, -36}, {10, -37}, {7, -37}, {-1, -36}, {2, -36}, {8, -37}, {3, -37}}};
    for (const GridSteps& ring : rings) {
        const QVPointList steps = pointsAt(ring, false);
        const QVPointList corners = constrainedDelaunay(onSteps(steps));
        ASSERT_EQ(corners.size() % 3, 0U) << ring.front().first;
        EXPECT_GE(areaOf(corners), enclosedArea(steps) * 0.99) << ring.front().first;
    }

    const struct {
        const char* name;
        QVPointList outline;
    } cases[] = {
        {"a piece of a dense noisy circle",
         {{-0.0019705811210932594, 0.049493454778311796}, {0.012629199103065723, 0.035125970891895675},
          {-0.006174805139027531, 0.047949999189064965},  {0.015058344932565783, 0.030234766030860227},
          {-0.001060893854358827, 0.043268611934797481},  {0.078651970606807758, 0.00032483704091685814},
          {0.074179335431145632, 0.0039174456409136124},  {0.081749909875236476, 0.0017541784746624954},
          {0.048816990094395184, 0.011750969496780068},   {0.069573057436043168, 0.0063136489667542772},
          {0.051837052774103637, 0.010985031579489674},   {0.086473932332469056, 0.0020761327260374798},
          {0.087491518698323778, 0.0036305119102612807},  {0.066197703817714088, 0.0084714916542941582},
          {0.084003537583335036, 0.0044945703155207951},  {0.072971227890577556, 0.0070035468121847893},
          {0.057856412186130218, 0.010408212391160132},   {0.082891880686894487, 0.0048546274313890896},
          {0.071093981719177315, 0.0075087665503904676},  {0.068491307884351038, 0.008112518739692787},
          {0.080916286733841408, 0.0054707191422757873},  {0.065093435875763356, 0.00895939115425619},
          {0.086916964861900925, 0.00423582648676522},    {0.052119607727513062, 0.011820047419916999},
          {0.062749104676531831, 0.0096260899996835226},  {0.078350850979339082, 0.0063327045283678163},
          {0.081680239564809631, 0.0057679069786824595},  {0.070626847235045531, 0.008223738184267854},
          {0.086610627381629557, 0.0049692657773481221}}},
        {"the first ring", pointsAt(rings[0], true)},
        {"the second ring", pointsAt(rings[1], true)},
    };
    for (const auto& test : cases) {
        const auto polygons = QVGeom::clip(&test.outline, &test.outline, Operation::intersect, Fill::nonZero).value();
        double clipped = 0;
        for (const QVPointList& polygon : polygons)
            clipped += enclosedArea(polygon);
        ASSERT_GT(clipped, 0) << test.name;
        EXPECT_GE(areaOf(QVGeom::triangulate(test.outline)), clipped * 0.99) << test.name;
    }
}

TEST(Triangulation, ARingThatIsNotSimpleIsFilledWhereItWinds) {
    // Each fills what its ring winds around, a hole solid, and nothing twice.
    const struct {
        const char* name;
        QVPointList ring;
        double area;
    } cases[] = {
        {"a spike", {{0, 0}, {4, 0}, {4, 4}, {2, 4}, {2, 8}, {2, 4}, {0, 4}}, 16},
        {"there and back", {{0, 0}, {4, 0}, {8, 0}, {4, 0}}, 0},
        {"a point twice", {{0, 0}, {4, 0}, {4, 0}, {4, 4}, {0, 4}}, 16},
        {"a pinch", {{0, 0}, {4, 0}, {2, 2}, {4, 4}, {0, 4}, {2, 2}}, 8},
        {"a corner on an edge", {{0, 0}, {4, 0}, {4, 4}, {2, 0}, {0, 4}}, 8},
        {"back along an edge", {{0, 0}, {6, 0}, {6, 1}, {4, 0}, {2, 0}, {2, 2}, {0, 2}}, 5},
        {"round twice", {{0, 0}, {6, 0}, {6, 2}, {0, 2}, {0, 0}, {6, 0}, {6, 2}, {0, 2}}, 12},
        {"a lobe turned inward", {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 2}, {1, 3}, {1, 1}, {0, 2}}, 16},
    };
    for (const auto& test : cases) {
        const QVPointList corners = constrainedDelaunay(onSteps(test.ring));
        ASSERT_EQ(corners.size() % 3, 0U) << test.name;
        for (std::size_t i = 0; i < corners.size(); i += 3)
            EXPECT_GT(turn(corners[i], corners[i + 1], corners[i + 2]), 0) << test.name;
        EXPECT_NEAR(areaOf(corners), test.area, 1e-9) << test.name;
    }
}

TEST(Triangulation, TrianglesAreDelaunayWithinTheOutline) {
    // No corner of a triangle lies inside the circle through the triangle across an edge that they share: a lens
    // between two arcs, whose sweep gives fans of slivers, and a spiral band. Both are simple polygons on the grid.
    QVPointList lens;
    for (int i = 0; i <= 200; ++i)
        lens.emplace_back(i * 0.01, 0.0001 * i * (200 - i));
    for (int i = 199; i > 0; --i)
        lens.emplace_back(i * 0.01, 8 - 0.0001 * i * (200 - i));
    for (const QVPointList& outline : {lens, spiralBand(5)}) {
        const QVTriangleList triangles = QVGeom::triangulate(outline);
        ASSERT_FALSE(triangles.empty());
        // In grid steps, where the products below are whole numbers well within a double's.
        std::vector<std::pair<long long, long long>> corners;
        for (const QVVertex& corner : triangles)
            corners.emplace_back(std::llround(corner.x * 1000), std::llround(corner.y * 1000));
        std::map<std::pair<std::pair<long long, long long>, std::pair<long long, long long>>, std::size_t> across;
        for (std::size_t i = 0; i < corners.size(); ++i)
            across[{corners[i], corners[i - i % 3 + (i + 1) % 3]}] = i - i % 3 + (i + 2) % 3;
        std::size_t shared = 0;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const auto &a = corners[i], &b = corners[i - i % 3 + (i + 1) % 3], &c = corners[i - i % 3 + (i + 2) % 3];
            const auto twin = across.find({b, a});
            if (twin == across.end())
                continue;
            ++shared;
            const auto& d = corners[twin->second];
            const auto lift = [&](const auto& p) {
                const double x = double(p.first - d.first), y = double(p.second - d.second);
                return std::array{x, y, x * x + y * y};
            };
            const auto [ax, ay, al] = lift(a);
            const auto [bx, by, bl] = lift(b);
            const auto [cx, cy, cl] = lift(c);
            EXPECT_LE(al * (bx * cy - by * cx) + bl * (cx * ay - cy * ax) + cl * (ax * by - ay * bx), 0)
                << "(" << a.first << ", " << a.second << ") (" << b.first << ", " << b.second << ")";
        }
        EXPECT_GT(shared, corners.size() / 2);
    }
}

TEST(Triangulation, TextureSpansTheOutlinesBounds) {
    EXPECT_THAT(
        QVGeom::triangulate({{1, 2, 0}, {5, 2, 6}, {2, 4, 0}}),
        testing::UnorderedElementsAre(QVVertex{1, 2, 3, 0, 0}, QVVertex{5, 2, 3, 1, 0}, QVVertex{2, 4, 3, 0.25, 1}));
}

TEST(Triangulation, TreeCutsHolesWhateverTheOrder) {
    // A frame with two holes, an island in the first of them, and a square apart.
    const std::vector<QVPointList> polygons{squareAt(0, 0, 10), squareAt(1, 1, 4), squareAt(6, 6, 2), squareAt(2, 2, 1),
                                            squareAt(20, 0, 3)};
    const QVGeom::PolygonTree tree = QVGeom::treeOfPolygons(polygons);
    EXPECT_THAT(tree[0].contains, testing::ElementsAre(tree[1].identifier, tree[2].identifier, tree[3].identifier));
    EXPECT_THAT(tree[4].contains, IsEmpty());
    EXPECT_DOUBLE_EQ(areaOf(QVGeom::triangulateWithTree(tree)), 100 - 16 - 4 + 9);
    EXPECT_DOUBLE_EQ(areaOf(QVGeom::triangulateWithTree(reversedArray(tree))), 100 - 16 - 4 + 9);
}

TEST(Triangulation, TreeHolesTakeAwayAllThatTheyCover) {
    // Two holes that overlap by 2 x 2, one that touches both along edges and one that touches the second at a corner:
    // together 16 + 16 - 4 + 4 + 4. A polygon with a point that isn't a number is left out, and so is a single point;
    // the square apart is filled all the same.
    const std::vector<QVPointList> polygons{squareAt(0, 0, 10),
                                            squareAt(1, 1, 4),
                                            squareAt(3, 3, 4),
                                            {{7, 1}, {7, 3}, {5, 3}, {5, 1}},
                                            {{9, 9}, {7, 9}, {7, 7}, {9, 7}},
                                            {{30, 0}, {NAN, 0}, {31, 1}},
                                            {{40, 0}},
                                            squareAt(20, 0, 3)};
    const QVGeom::PolygonTree tree = QVGeom::treeOfPolygons(polygons);
    ASSERT_THAT(tree[0].contains,
                testing::ElementsAre(tree[1].identifier, tree[2].identifier, tree[3].identifier, tree[4].identifier));
    for (const QVGeom::PolygonTree& order : {tree, reversedArray(tree)}) {
        const QVTriangleList triangles = QVGeom::triangulateWithTree(order);
        EXPECT_DOUBLE_EQ(areaOf(triangles), 100 - 36 + 9);
        for (std::size_t i = 0; i < triangles.size(); i += 3) {
            const QVVertex &a = triangles[i], &b = triangles[i + 1], &c = triangles[i + 2];
            EXPECT_GT((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y), 0);
        }
    }
}

TEST(Triangulation, FillsALongSpiralBand) {
    // 16,002 points, 80 turns of a band 0.02 wide. On the grid it is still a simple polygon, whose area is the shoelace
    // sum of its points truncated to the grid. The triangulation once took time that grew with the cube of the points.
    const QVPointList band = spiralBand(80);
    ASSERT_EQ(band.size(), 16'002U);
    double twice = 0;
    for (std::size_t i = 0; i < band.size(); ++i) {
        const QVPoint& p = band[i];
        const QVPoint& q = band[(i + 1) % band.size()];
        twice += std::trunc(p.x * 1000) * std::trunc(q.y * 1000) - std::trunc(q.x * 1000) * std::trunc(p.y * 1000);
    }
    const double enclosed = std::abs(twice) / 2 / 1e6;
    const QVTriangleList triangles = QVGeom::triangulate(band);
    EXPECT_NEAR(areaOf(triangles), enclosed, 1e-9 * enclosed);
    EXPECT_NEAR(enclosed, 0.02 * 2 * std::numbers::pi * (80 * 0.1 / 2 + 0.11) * 80, 0.01 * enclosed);
}

} // namespace
