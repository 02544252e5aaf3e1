/*
 * Checks a spline through four points against weights worked out by hand, then feeds it knots and
 * times out of range. Each test gets its spline from one helper, which sets the points, then the
 * number of knots, and recomputes last. The points lie one step apart along x, y and z in turn, so
 * each component of a derivative shows the weight of one step.
 */
#include "particles/render/shapes/ZEP_TCBSpline3.h"

#include "tests/particles/render/Checks.h"

namespace {

ZEP_TCBSpline3 splineThrough(const Points& points, float tension, float continuity, float bias) {
    ZEP_TCBSpline3 spline(8, tension, continuity, bias);
    for (int knot = 0; knot < std::ssize(points); ++knot)
        spline.setPoint(knot, points[knot]);
    spline.setKnots(int(points.size()));
    spline.recompute();
    return spline;
}

/// One step along each axis, so that the weights of the steps show as components.
const Points stairs{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}};

TEST(ZEP_TCBSpline3, IsCatmullRomWithoutTensionContinuityAndBias) {
    // Midway, Catmull-Rom weighs its four points -1, 9, 9, -1 sixteenths.
    EXPECT_THAT(splineThrough(stairs, 0, 0, 0).position(1.5f), IsAt({17 / 16.f, 0.5f, -1 / 16.f}));
}

TEST(ZEP_TCBSpline3, WeighsTheTangentsAtAKnot) {
    const ZEP_TCBSpline3 spline = splineThrough(stairs, 0.5f, 0.2f, 0.6f);
    for (int knot = 0; knot < 4; ++knot)
        EXPECT_THAT(spline.position(knot), IsAt(stairs[knot]));
    // At knot 1 the step before runs along x and the step after along y. The factor 0.25 is (1 -
    // 0.5) / 2.
    EXPECT_THAT(spline.firstDerivative(1), IsAt({0.25f * 1.2f * 1.6f, 0.25f * 0.8f * 0.4f, 0}));
    // Just before the knot the signs of the continuity swap: 1.2 and 0.8 change places.
    EXPECT_THAT(spline.firstDerivative(0.999999f), IsAt({0.25f * 0.8f * 1.6f, 0.25f * 1.2f * 0.4f, 0}));
    // Beyond the ends there is no step.
    EXPECT_THAT(spline.firstDerivative(0), IsAt({0.08f, 0, 0}));
    EXPECT_THAT(spline.firstDerivative(3), IsAt({0, 0, 0.32f}));
}

TEST(ZEP_TCBSpline3, NeverLeavesItsKnots) {
    ZEP_TCBSpline3 spline = splineThrough(stairs, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(reportsOf([&] { spline.setKnots(9); }), errorReport("ZEP_TCBSpline3::setKnots # 9 > 8"));
    EXPECT_EQ(reportsOf([&] { spline.setPoint(8, {}), spline.setPoint(-1, {}); }),
              errorReport("ZEP_TCBSpline3::setPoint # knot 8 out of range (8)") +
                  errorReport("ZEP_TCBSpline3::setPoint # knot -1 out of range (8)"));
    spline.recompute();
    // The refused call left four knots in place, so 3.5 lies past the last one, knot 3.
    EXPECT_THAT(spline.position(3.5f), IsAt(stairs[3]));
    EXPECT_THAT(spline.position(infinite), IsAt(stairs[3]));
    EXPECT_THAT(spline.position(-1), IsAt(stairs[0]));
    EXPECT_THAT(spline.position(notANumber), IsAt(stairs[0]));

    spline.setKnots(0);
    spline.recompute();
    EXPECT_THAT(spline.position(0.5f), IsAt(stairs[0]));
}

} // namespace
