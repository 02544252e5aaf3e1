/*
 * Moves the ribbon patch's input point from frame to frame and compares the triangle strip it
 * draws. Each frame appends a point, even while clear is on, so the number of frames drawn decides
 * what a strip holds. A ramp that starts at 0 for the oldest point scales colour, half width and
 * s. A strip needs two points, so the first frame after a start draws nothing.
 */
#include "strokes/noise/SimplexNoise.h"
#include "strokes/ribbon/Vertex.h"
#include "tests/strokes/StrokeTest.h"

using testing::IsEmpty;
using testing::SizeIs;

namespace {

class Ribbon : public StrokeTest {
protected:
    Ribbon() { stage.add("ribbon", "_Halvo_RibbonPlugIn", {{"inputThickness", 0.3}}); }

    /// One frame at each x; answers with the last.
    Vertices moveThrough(std::initializer_list<double> xs) {
        Vertices strip;
        // Every x needs a frame of its own, because setting the input alone adds no point.
        for (const double x : xs) {
            stage.set("ribbon.inputX", x);
            strip = drawStrips();
        }
        return strip;
    }
};

TEST_F(Ribbon, RampsUpToItsNewestPointWhileItGrows) {
    stage.set("ribbon.inputColor", Color{1, 0.5, 0.25, 0.8});
    EXPECT_THAT(moveThrough({-0.5}), IsEmpty());
    // A single point gives no triangle, so the colour it leaves in the GL state is its only trace,
    // and the ramp of 0 makes that colour black.
    GLfloat onlyPointsColour[4];
    glGetFloatv(GL_CURRENT_COLOR, onlyPointsColour);
    EXPECT_THAT(onlyPointsColour, testing::Each(0));

    moveThrough({0});
    stage.set("ribbon.inputThickness", 0.1);
    const Vertices strip = moveThrough({0.5});
    // The ramp is the index over 2, the count before the newest point came: 0, 0.5 and 1. The
    // middle point keeps the thickness 0.3 it was born with and gets 0.15; the newest has the new
    // thickness 0.1.
    ASSERT_THAT(strip, areAt({{-0.5, 0}, {-0.5, 0}, {0, 0.15}, {0, -0.15}, {0.5, 0.1}, {0.5, -0.1}}));
    EXPECT_THAT(strip[0], HasColour(0, 0, 0, 0));
    EXPECT_THAT(strip[3], HasColour(0.5, 0.25, 0.125, 0.4));
    EXPECT_THAT(strip[4], HasColour(1, 0.5, 0.25, 0.8));
    EXPECT_EQ(std::pair(strip[3].s, strip[3].t), std::pair(0.5f, 1.0f));
    EXPECT_EQ(std::pair(strip[4].s, strip[4].t), std::pair(1.0f, 0.0f));
}

TEST_F(Ribbon, KeepsOneMoreThanItsLengthAndRampsByTheCountOfBefore) {
    moveThrough({-0.5, -0.4, -0.3, -0.2, -0.1, 0});
    stage.set("ribbon.inputLength", 2);
    // Six points were there before this frame, so the three that stay have the half widths 0.3 * i
    // / 6: 0, 0.05 and 0.1. In the next frame the divisor is 3, and the newest point gets 0.2.
    EXPECT_THAT(moveThrough({0.1}), areAt({{-0.1, 0}, {-0.1, 0}, {0, 0.05}, {0, -0.05}, {0.1, 0.1}, {0.1, -0.1}}));
    EXPECT_THAT(moveThrough({0.2}), areAt({{0, 0}, {0, 0}, {0.1, 0.1}, {0.1, -0.1}, {0.2, 0.2}, {0.2, -0.2}}));
}

TEST_F(Ribbon, GravityAccumulatesAndJitterIsDrawnForZFirst) {
    srand48(3);
    double jitter[6];
    for (double& each : jitter)
        each = (drand48() - 0.5) * 0.2;
    srand48(3);
    for (const auto& [key, value] : Stage::Inputs{{"inputThickness", 0},
                                                  {"inputNoiseAmount", 0.2},
                                                  {"inputY", 0.1},
                                                  {"inputZ", -0.2},
                                                  {"inputGravX", 0.01},
                                                  {"inputGravY", -0.02},
                                                  {"inputGravZ", 0.03}})
        stage.set("ribbon." + key, value);
    // Gravity is a fixed step per frame, taken in the frame of birth too: the older point is at
    // -0.5 + 2 * 0.01, the newer at 0.5 + 0.01. Jitter is drawn once per point, in the order z, y,
    // x, so the newer point starts at jitter[3].
    const Vec3d older{-0.48 + jitter[2], 0.06 + jitter[1], -0.14 + jitter[0]};
    const Vec3d newer{0.51 + jitter[5], 0.08 + jitter[4], -0.17 + jitter[3]};
    EXPECT_THAT(moveThrough({-0.5, 0.5}), areAt({older, older, newer, newer}));
}

TEST_F(Ribbon, NoiseMovesItsPointsAndEitherWidensOrLiftsThem) {
    for (const auto& [key, value] : Stage::Inputs{{"inputY", 0.1},
                                                  {"inputNoiseRatioX", 0.1},
                                                  {"inputNoiseRatioY", 0.2},
                                                  {"inputNoiseRatioZ", 0.3},
                                                  {"inputNoiseThicknessAmount", 0.05},
                                                  {"inputOctaves", 2},
                                                  {"inputPersistence", 0.5},
                                                  {"inputScale", 1.5}})
        stage.set("ribbon." + key, value);
    const Vertices strip = moveThrough({-0.5, 0.3, 0.6});
    ASSERT_THAT(strip, SizeIs(6));
    const double noise = simplexNoise(2, 0.5f, 1.5f, 0.3f, 0.1f, 1);
    // With a noise near 0, wrong ratios would go unnoticed below.
    ASSERT_GT(std::abs(noise), 0.05);
    // The middle point has its centre at 0.1 + 0.025 * noise and the half width 0.15 + 0.1 *
    // noise, so the upper edge gets 0.125 and the lower one -0.075 of the noise.
    EXPECT_THAT((Vertices{strip[2], strip[3]}), areAt({{0.3 + 0.1 * noise, 0.25 + 0.125 * noise, 0.3 * noise},
                                                       {0.3 + 0.1 * noise, -0.05 - 0.075 * noise, 0.3 * noise}}));
}

TEST_F(Ribbon, ProgressiveStartTapersTheTwoNewestPoints) {
    stage.set("ribbon.inputProgressive", true);
    const Vertices strip = moveThrough({-0.4, -0.2, 0, 0.2, 0.4});
    ASSERT_THAT(strip, SizeIs(10));
    // The plain ramp would be 0.5, 0.75 and 1 here. The taper makes it 0.5, 0.42 and 0.34, which
    // times 0.3 gives these half widths, while s keeps the plain ramp.
    EXPECT_THAT((Vertices{strip[4], strip[6], strip[8]}), areAt({{0, 0.15}, {0.2, 0.126}, {0.4, 0.102}}));
    EXPECT_THAT(strip[8], HasColour(0.34, 0.34, 0.34, 0.34));
    EXPECT_EQ(strip[8].s, 1);
}

TEST_F(Ribbon, StartsAfreshWhileClearIsOnAndAfterARestart) {
    moveThrough({0, 0.1});
    stage.set("ribbon.inputClear", true);
    EXPECT_THAT(moveThrough({0.2, 0.3}), IsEmpty());
    stage.set("ribbon.inputClear", false);
    // The point of a cleared frame is added after the clearing, so the one at 0.3 is still there
    // and starts this strip.
    EXPECT_THAT(moveThrough({0.4}), areAt({{0.3, 0}, {0.3, 0}, {0.4, 0.3}, {0.4, -0.3}}));
    stage.restart("ribbon");
    EXPECT_THAT(moveThrough({0.5}), IsEmpty());
}

TEST_F(Ribbon, AVertexDrawsItselfAsAPoint) {
    stage.frame();
    const auto points = drawnBy([] {
        Vertex(0.1, 0.2, 0.3).draw();
        Vertex(0.4, 0.5).draw();
    });
    EXPECT_THAT(points, testing::ElementsAre(areAt({{0.1, 0.2, 0.3}}), areAt({{0.4, 0.5, 0}})));
}

} // namespace
