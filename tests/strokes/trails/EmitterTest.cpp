/*
 * Checks where, when and how many particles the emitter patch creates, and what drawing them
 * leaves in the GL state. An image emits once when it arrives, whereas the structure and the point
 * emit on each frame while switched on. All three fill one pool with a limit. With a life of one
 * frame a picture shows just that frame's births, so tests that need a population raise the life.
 */
#include "tests/strokes/StrokeTest.h"

using testing::IsEmpty;
using testing::SizeIs;

namespace {

/// Its particles live for one frame, so a frame shows what it emitted.
class Emitter : public StrokeTest {
protected:
    Emitter() { stage.add("emitter", "_Halvo_P_EmitterPlugIn", {{"inputLife", 1}}); }

    void set(const Stage::Inputs& inputs) {
        for (const auto& [key, value] : inputs)
            stage.set("emitter." + key, value);
    }

    Vertices drawWith(const Stage::Inputs& inputs) {
        set(inputs);
        return drawStrips();
    }

    // Birth scatters a particle by up to 0.01 along each axis, and the tolerance is just above
    // that.
    static auto areBornAt(const Points& points) { return areAt(points, 0.0101); }
};

TEST_F(Emitter, EmitsFromTheImageTheStructureAndThePointInThatOrder) {
    set({{"inputRate", 2},
         {"inputMouseX", 0.7},
         {"inputStructure", fromJson(R"([[0.1, 0.2, 0.3], {"b": -0.4, "a": 0.5}, 7])")}});
    EXPECT_THAT(drawStrips(), IsEmpty());
    // The white pixel is in column 1 and row 1 of a 2 by 2 image, which is the point (0, 0), and
    // it emits once, while the rate of 2 holds for the other sources. An object's values are taken
    // in the order of the text, so "b" gives x, and the bare 7 gives the origin.
    EXPECT_THAT(
        drawWith(
            {{"inputEmit", true}, {"inputStructureEmit", true}, {"inputImage", imageOf(2, {{}, {}, {}, {1, 1, 1}})}}),
        areBornAt(
            {{0, 0}, {0.1, 0.2, 0.3}, {0.1, 0.2, 0.3}, {-0.4, 0.5}, {-0.4, 0.5}, {0, 0}, {0, 0}, {0.7, 0}, {0.7, 0}}));
}

TEST_F(Emitter, AStructureNeedsMoreThanOneMemberAndFewerThanTheLimit) {
    set({{"inputStructureEmit", true}, {"inputMaxParticles", 1000}});
    EXPECT_THAT(drawWith({{"inputStructure", xyzStructure(Points(1))}}), IsEmpty());
    // With a limit of 1000, 999 members are already too many.
    EXPECT_THAT(drawWith({{"inputStructure", xyzStructure(Points(999))}}), IsEmpty());
    EXPECT_THAT(drawWith({{"inputStructure", xyzStructure(Points(998))}}), SizeIs(998));
}

TEST_F(Emitter, LinesAreMeasuredWithoutZAndStopShortOfTheirEnds) {
    set({{"inputStructureEmit", true}, {"inputOnLine", true}, {"inputDensity", 10}});
    set({{"inputStructure", fromJson("[[0, 0, 0], [0.3, 0.4, -1], [0.3, 0.15, -1], [0.2, 0.15, -1]]")}});
    // The last line is a shade shorter than 0.1 in double precision, but not in single.
    Points expected{{0, 0, 0},          {0.06, 0.08, -0.2}, {0.12, 0.16, -0.4}, {0.18, 0.24, -0.6},
                    {0.24, 0.32, -0.8}, {0.3, 0.4, -1},     {0.3, 0.3, -1},     {0.3, 0.15, -1}};
    // The first line is 0.5 long in x and y, so a density of 10 puts five particles on it, each
    // 0.2 further down in z. The second is 0.25 long: 2.5 is cut to 2, still 0.1 apart. The third
    // gets one, at its start.
    EXPECT_THAT(drawStrips(), areBornAt(expected));
    // Style 1 joins the points in pairs, 0 to 1 and 2 to 3, so the two particles of the middle
    // line go.
    expected.erase(expected.begin() + 5, expected.begin() + 7);
    EXPECT_THAT(drawWith({{"inputLineStyle", 1}}), areBornAt(expected));
}

TEST_F(Emitter, AnImageEmitsOnceWhenItArrives) {
    const auto image = imageOf(4, {{0, 0, 0, 0},
                                   {0, 0, 0, 0},
                                   {0, 0, 0, 0},
                                   {0, 0, 0, 0}, //
                                   {0, 0, 0, 0},
                                   {0.7f, 0, 0, 0},
                                   {0, 0, 0, 0.2f},
                                   {0, 0.25f, 0.5f, 1}});
    set({{"inputThreshold", 0.25}, {"inputVelY", 0.8}});
    // Column 3 of 4 lies at -1 + 2 * 3 / 4 = 0.5 and row 1 of 2 at 0, to which the velocity adds
    // 0.8 / 8 = 0.1. The red pixel, whose alpha is 0, emits nothing in this mode.
    EXPECT_THAT(drawWith({{"inputImage", image}}), areBornAt({{0.5, 0.1}}));
    EXPECT_THAT(drawStrips(), IsEmpty());
    EXPECT_FALSE(image->isLocked());
    EXPECT_THAT(drawWith({{"inputImage", std::make_shared<RefusingImage>()}}), IsEmpty());

    // A birth takes five draws, so the second particle's offset starts at draws[5].
    const std::vector<double> draws = drawsAfterSeeding(10);
    const auto offset = [&](std::size_t first) {
        return Vec3d{std::cos(draws[first]), std::sin(draws[first]), std::sin(draws[first + 1])} * 0.01;
    };
    // Another image came in between, so this one counts as new again. In mode 1 the red pixel
    // emits too, and the colour replaces inputVelY as the velocity: red / 80 to the right, green /
    // 80 to the left and blue / 80 upwards.
    EXPECT_THAT(drawWith({{"inputImage", image}, {"inputImageMode", 1}}),
                areAt({Vec3d{-0.5 + 0.7 / 80, 0} + offset(0), Vec3d{0.5 - 0.25 / 80, 0.5 / 80} + offset(5)}));
}

TEST_F(Emitter, MaxParticlesIsComparedOnceAFrame) {
    set({{"inputLife", 50}, {"inputMaxParticles", 1000}, {"inputRate", 250}, {"inputEmit", true}});
    // 750 + 250 would not stay below 1000, so the fourth frame adds nothing.
    for (const GLuint expected : {250, 500, 750, 750})
        EXPECT_EQ(countFrame(), expected);
    stage.restart("emitter");
    set({{"inputStructureEmit", true}, {"inputStructure", xyzStructure(Points(10))}});
    // The pool is empty when the limit is compared, so all of the frame's births come in: 10
    // members times 250, and 250 at the point. The next frame finds the pool over the limit and
    // adds none.
    EXPECT_EQ(countFrame(), 2750U);
    EXPECT_EQ(countFrame(), 2750U);
}

TEST_F(Emitter, NeverHoldsMoreThanHalfAMillion) {
    set({{"inputStructureEmit", true}, {"inputOnLine", true}, {"inputRate", 7}});
    // The square of 1e200 overflows even a double, so none of these lengths is finite and nothing
    // is emitted. The square of 1e100 still fits, which is why the line to it further down fills
    // the pool.
    for (const double end : {double{INFINITY}, double{NAN}, 1e200}) {
        set({{"inputStructure", xyzStructure(Points{{0, 0}, {end, 0}})}});
        EXPECT_EQ(countFrame(), 0U) << end;
    }
    set({{"inputStructure", xyzStructure(Points{{5, 0}, {1e100, 0}, {5, 0}})}, {"inputEmit", true}});
    EXPECT_EQ(countFrame(), 500'000U);

    stage.restart("emitter");
    set({{"inputStructure", {}},
         {"inputVelX", 100},
         {"inputImage", imageOf(1000, std::vector(501'000, PixelRGBAf{1, 1, 1}))}});
    EXPECT_EQ(countFrame(), 500'000U);
}

TEST_F(Emitter, TwoPatchesKeepTheirOwnLifetimeAndTrailLength) {
    set({{"inputEmit", true},
         {"inputRenderingMode", 1},
         {"inputLife", 2},
         {"inputTrailLength", 4},
         {"inputMouseX", -0.5}});
    stage.add("other", "_Halvo_P_EmitterPlugIn",
              {{"inputEmit", true},
               {"inputRenderingMode", 1},
               {"inputLife", 5},
               {"inputTrailLength", 8},
               {"inputMouseX", 0.5}});
    stage.frames(10);
    const std::vector<DrawnPrimitive> lines = drawFrame();
    // A trail of n points is drawn as n - 1 lines, and at one birth per frame there are as many
    // particles as frames of life: 2 with 3 lines on the left, 5 with 7 on the right.
    EXPECT_EQ(std::ranges::count_if(lines, [](const DrawnPrimitive& line) { return line[0].x < 0; }), 2 * 3);
    EXPECT_THAT(lines, SizeIs(2 * 3 + 5 * 7));
}

TEST_F(Emitter, BlendsSmoothsAndTestsDepthAndThenSwitchesAllThatOff) {
    // The near particle is drawn first, and both have a tenth of their colour.
    set({{"inputStructureEmit", true}, {"inputStructure", fromJson("[[0, 0, 0], [0, 0, -0.5]]")}, {"inputSize", 20}});
    const auto redAt = [this](double xy) { return static_cast<double>(stage.pixelAt(xy, xy)[0]); };
    ASSERT_TRUE(stage.frame());
    // Without the depth test both tenths add up, 0.2 * 255 = 51, even at the corner of the square
    // point. With it the near particle hides the far one, and 25.5 remains.
    EXPECT_NEAR(redAt(0), 51, 1);
    EXPECT_NEAR(redAt(0.21), 51, 1);

    set({{"inputDepthTest", true}, {"inputSmooth", true}});
    ASSERT_TRUE(stage.frame());
    EXPECT_NEAR(redAt(0), 25.5, 1);
    EXPECT_EQ(redAt(0.21), 0) << "a smooth point is round";
    for (const GLenum capability :
         {GL_BLEND, GL_DEPTH_TEST, GL_LINE_SMOOTH, GL_POINT_SMOOTH, GL_VERTEX_ARRAY, GL_COLOR_ARRAY})
        EXPECT_FALSE(glIsEnabled(capability)) << capability;
    // The line width is not put back: it stays at inputSize.
    EXPECT_EQ(currentEnum(GL_LINE_WIDTH), 20U);
}

} // namespace
