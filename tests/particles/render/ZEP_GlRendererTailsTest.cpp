/*
 * Checks how particle trails are drawn, both from a recorded ring of past positions and from a
 * spline through given points. The fixture adds one particle of each kind, and a test fills in the
 * one it needs, picks a primitive and inspects what a painted frame sent to OpenGL. Much of the
 * checking concerns limits: lengths, masks and counts that disagree with the storage behind them
 * must shorten the trail instead of reading outside it.
 */
#include "particles/render/shapes/ZEP_ShapedParticles.h"
#include "tests/particles/render/RendererTest.h"

namespace {

using namespace testing;

class Tails : public RendererTest {
protected:
    /// Lays the positions, newest first, across the seam of the ring. Red falls by a quarter with each entry.
    void record(const Points& positions) {
        // Unused slots sit at {9, 9, 9}, so a read of a wrong entry shows up as a stray position.
        tail.m_history.assign(8, {.position = {9, 9, 9}});
        tail.m_historyMask = 7;
        // The head keeps counting past the ring's size: 17 % 8 = 1, so the newest entry is in slot
        // 1, the next in slot 0 and the third in slot 7.
        tail.m_historyHead = 17;
        tail.m_historyLength = unsigned(positions.size());
        for (unsigned age = 0; age < positions.size(); ++age)
            tail.m_history[(17 - age) % 8] = {positions[age], {0, 0.1f, 0}, {1 - 0.25f * age, 1, 0, 0.5f, 1}};
    }

    void setSplinePoints(const Points& points) {
        spline.m_tailPoints = points;
        spline.m_tailPointCount = unsigned(points.size());
    }

    ZEP_TailParticle& tail = add<ZEP_TailParticle>({});
    ZEP_SplineTailParticle& spline = add<ZEP_SplineTailParticle>({});
};

TEST_F(Tails, AsALineOrAsPoints) {
    const Vector3f a{0, 0, 0}, b{1, 0, 0}, c{1, 1, 0};
    record({a, b, c});
    tail.m_color.m_a = 0.5f;
    tail.m_size = 0.16f;
    renderer.setFloat("alphamul", 0.8f);

    renderer.m_particlePrimitive = Primitive::lines;
    const Drawn line = paint();
    EXPECT_THAT(positionsOf(line), AreAt({a, b, b, c}));
    // The alphas multiply: 0.5 of the entry, 0.5 of the tail and 0.8 of the renderer give 0.2. Red
    // 0.75 belongs to entry 1.
    EXPECT_THAT(vertexAt(line, b), HasColor(0.75f, 1, 0, 0.2f));
    EXPECT_EQ(glNumber(GL_LINE_WIDTH), 3);

    renderer.m_particlePrimitive = Primitive::points;
    const Drawn points = paint();
    EXPECT_THAT(positionsOf(points), AreAt({a, b, c}));
    // Points carry premultiplied colour: 0.5 * 0.8 = 0.4 scales red 0.75 to 0.3. The tail's own
    // alpha plays no part here, and the entry's fifth component of 1 brings the sent alpha to 0.
    EXPECT_THAT(vertexAt(points, b), HasColor(0.3f, 0.4f, 0, 0));
}

TEST_F(Tails, DrawNoMoreThanWasRecordedAndTheRingHolds) {
    renderer.m_particlePrimitive = Primitive::points;
    record({});
    // A length of 100 is cut to the 8 slots. With the head at 2 just two entries can have been
    // written, and a mask of 15 would index beyond the 8 slots, so nothing is drawn.
    tail.m_historyLength = 100;
    EXPECT_THAT(paint(), SizeIs(8));
    tail.m_historyHead = 2;
    EXPECT_THAT(paint(), SizeIs(2));
    tail.m_historyMask = 15;
    EXPECT_THAT(paint(), IsEmpty());
}

TEST_F(Tails, ARibbonFacesTheEyeAndShowsItsAtlasCell) {
    record({{2, 0, 0}, {0, 0, 0}, {0, -3, 0}});
    tail.m_size = 0.5f;
    // The cell is the index modulo the atlas's 16 cells: 22 becomes 6, which is row 1, column 2.
    tail.m_texture = 16 + 6;
    renderer.m_atlasColumns = 4;
    renderer.m_cellSize = 0.25f;
    // The column count has to be set first, since the key is split into row and column when it is
    // stored: 12 becomes row 3, column 0.
    renderer.setInt("subtexture", 12);

    // At the right-angled bend the offset runs along the diagonal, so each axis gets 0.5 / sqrt(2)
    // and the half-width stays 0.5.
    const float mitre = 0.5f / std::sqrt(2.f);
    const Drawn drawn = paint();
    EXPECT_THAT(
        cornersOf(drawn),
        AreInAnyOrderAt(
            {{2, -0.5f, 0}, {2, 0.5f, 0}, {mitre, -mitre, 0}, {-mitre, mitre, 0}, {0.5f, -3, 0}, {-0.5f, -3, 0}}));
    EXPECT_THAT(vertexAt(drawn, {2, -0.5f, 0}), AllOf(HasTexCoord(2.05f / 4, 1.95f / 4), HasColor(1, 1, 0, 0.5f)));
    // Texture runs by entry, not by distance: the middle one of three gets 2.5 although it lies 2
    // units along a path of 5. The 0.05 margins keep coordinates inside the cell.
    EXPECT_THAT(vertexAt(drawn, {mitre, -mitre, 0}), HasTexCoord(2.5f / 4, 1.95f / 4));
    EXPECT_THAT(vertexAt(drawn, {-0.5f, -3, 0}), AllOf(HasTexCoord(2.95f / 4, 1.05f / 4), HasColor(0.5f, 1, 0, 0.5f)));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

    // A negative texture selects the renderer's own cell, row 3, column 0.
    tail.m_texture = -1;
    EXPECT_THAT(vertexAt(paint(), {2, -0.5f, 0}), HasTexCoord(0.05f / 4, 3.95f / 4));
}

TEST_F(Tails, ARibbonSkipsEntriesNearTheLastDrawnButNeverItsEnds) {
    // 0.3 is too near to 0 and is skipped, 0.6 is drawn, 0.9 is too near to 0.6, and 1 is drawn
    // because it is the end.
    record({{0, 0, 0}, {0.3f, 0, 0}, {0.6f, 0, 0}, {0.9f, 0, 0}, {1, 0, 0}});
    EXPECT_THAT(cornersOf(paint()),
                AreInAnyOrderAt({{0, 1, 0}, {0, -1, 0}, {0.6f, 1, 0}, {0.6f, -1, 0}, {1, 1, 0}, {1, -1, 0}}));

    record({{0, 0, 0}}); // Two vertices make no surface, but their texture coordinate stays behind.
    EXPECT_THAT(paint(), IsEmpty());
    EXPECT_FLOAT_EQ(glNumber(GL_CURRENT_TEXTURE_COORDS), 0.05f);
}

TEST_F(Tails, SpritesAreSampledAlongTheHistoryAndEndOnItsLastEntry) {
    record({{0, 0, 0}, {0, 0, -4}});
    tail.m_size = 0.25f;
    renderer.setInt("continuoustails", 0);
    const auto depthsAt = [&](float dispersion) {
        renderer.setFloat("taildispersion", dispersion);
        std::vector<int> depths;
        const Drawn triangles = paint();
        // A sprite is two triangles, so every second one gives a new depth.
        for (std::size_t index = 0; index < triangles.size(); index += 2)
            depths.push_back(int(std::lround(triangles[index][0].z)));
        return depths;
    };
    EXPECT_THAT(depthsAt(3), ElementsAre(0, -3, -4));
    // Three quarters of the way to the second entry red is 1 - 0.75 * 0.25 = 0.8125, and the
    // entry's alpha of 0.5 halves it to 0.40625.
    EXPECT_THAT(vertexAt(paint(), {0.5f, 0.5f, -3}), HasColor(0.40625f, 0.5f, 0, 0.25f));
    // An infinite step leaves just the newest sprite, without the closing one. Zero, negative and
    // not-a-number steps fall back to one sprite per entry.
    EXPECT_THAT(depthsAt(infinite), ElementsAre(0));
    for (const float noStep : {0.f, -1.f, notANumber})
        EXPECT_THAT(depthsAt(noStep), ElementsAre(0, -4));

    // So small a step would ask for a vast number of sprites. The cap must spread them over the
    // whole trail, so the last one still reaches -4.
    renderer.setFloat("taildispersion", 1e-30f);
    const Drawn dense = drawnBy([&] { renderer.paintGL(false); }, 6 * ZEP_GlRenderer::maxTailSprites);
    ASSERT_EQ(dense.size(), 2U * ZEP_GlRenderer::maxTailSprites);
    EXPECT_NEAR(dense.back()[0].z, -4, 1e-3);
}

TEST_F(Tails, ASplineRibbonHasTenStepsToASegment) {
    // Five points make four segments, hence 40 steps and 41 pairs of corners.
    setSplinePoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    spline.m_size = 0.5f;
    spline.m_color = {1, 0.5f, 0, 0.5f};
    renderer.setFloat("alphamul", 0.5f);

    const Drawn drawn = paint();
    EXPECT_THAT(cornersOf(drawn), SizeIs(2 * 41)); // Forty tenths add up to just under 4 in single precision.
    EXPECT_THAT(verticesOf(drawn), Each(HasColor(1, 0.5f, 0, 0.25f)));
    EXPECT_THAT(vertexAt(drawn, {0, -0.5f, 0}), HasTexCoord(0.05f, 0.95f));
    // Tension, continuity and bias 0.5 leave a knot at speed 5/8 and arrive at 3/8: midway, 1/32 ahead.
    EXPECT_THAT(vertexAt(drawn, {1.53125f, 0.5f, 0}), HasTexCoord(0.05f + 0.9f * 1.5f / 4, 0.05f));

    renderer.m_eye = {0, 0, 0.2f};
    EXPECT_THAT(paint().at(0), Each(HasColor(1, 0.5f, 0, 0.25f * 0.75f)))
        << "a quarter of the fade range beyond the near plane";
}

TEST_F(Tails, AShortSplineEndsOnItsLastRealPoint) {
    renderer.m_particlePrimitive = Primitive::lines;
    setSplinePoints({{0, 0, 0}, {1, 0, 0}, {0, 9, 0}, {0, 9, 0}});
    // The two points at y = 9 lie beyond the count, so they must not bend the line. Below, the
    // count exceeds the two points stored, and the points set the limit.
    spline.m_tailPointCount = 2;
    const Points line = positionsOf(paint());
    EXPECT_THAT(line, Each(Field(&Vector3f::y, FloatNear(0, 1e-4f))));
    EXPECT_THAT(line.back(), IsAt({1, 0, 0}));

    spline.m_tailPoints = {{0, 0, 0}, {1, 0, 0}};
    spline.m_tailPointCount = 1000;
    EXPECT_THAT(positionsOf(paint()), AreAt(line));
}

TEST_F(Tails, AnOverlongSplineKeepsThePreviousKnotCount) {
    renderer.m_particlePrimitive = Primitive::lines;
    Points points;
    for (int index = 0; index < 1001; ++index)
        points.push_back({0.01f * index, 1, 0});
    // This first paint leaves five knots behind. The rejected count of 1001 then keeps those five,
    // and as both lists begin with the same five points, the line comes out unchanged.
    setSplinePoints({points.begin(), points.begin() + 5});
    const Points before = positionsOf(paint());

    setSplinePoints(points);
    Drawn drawn;
    EXPECT_EQ(reportsOf([&] { drawn = drawnBy([&] { renderer.paintGL(false); }); }),
              errorReport("ZEP_TCBSpline3::setPoint # knot 1000 out of range (1000)") +
                  errorReport("ZEP_TCBSpline3::setKnots # 1001 > 1000"));
    EXPECT_THAT(positionsOf(drawn), AreAt(before));
}

} // namespace
