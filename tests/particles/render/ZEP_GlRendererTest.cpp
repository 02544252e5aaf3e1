/*
 * Covers the renderer's settings, the drawing of single particle records, the order in which a
 * scene's objects are painted, and its behaviour on errors. Settings go in through string keys or
 * straight into the fields. Single records are then drawn inside a frame opened by the fixture,
 * while whole scenes go through a full paint. Results are read from captured primitives, from
 * OpenGL's current state or from pixels, so a test that changes a setting affects the draws after
 * it.
 */
#include "particles/engine/ZEP_Emitter.h"
#include "particles/engine/forces/ZEP_Gravitate.h"
#include "particles/engine/support/Diagnostics.h"
#include "particles/engine/values/ZEP_ValueCarriers.h"
#include "tests/particles/render/RendererTest.h"
#include "tests/support/AllocationCount.h"

namespace {

using namespace testing;

/// The corners of a rectangle around the origin of the x-y plane.
Points rectangle(float width, float height) {
    const float x = width / 2;
    const float y = height / 2;
    return {{-x, -y, 0}, {-x, y, 0}, {x, y, 0}, {x, -y, 0}};
}

class ZEP_GlRendererTest : public RendererTest {
protected:
    // Stores the alignment in the renderer's own render class, where it stays for later draws. A
    // record that brings its own class ignores it.
    Drawn draw(ZEP_ParticleVisualInfo record, int align = 2) {
        renderer.m_renderClass.m_align = align;
        return drawnBy([&] { inFrame([&] { renderer.renderVisualInfo(&record); }); });
    }

    // A point is one vertex per object, so the captured positions spell out the drawing sequence.
    Points paintAsPoints(Order order) {
        renderer.m_particlePrimitive = Primitive::points;
        renderer.m_renderOrder = order;
        return positionsOf(paint());
    }
};

TEST_F(ZEP_GlRendererTest, NumbersAreClampedAndNotANumberBecomesTheLowerBound) {
    const struct {
        const char* key;
        // References into the renderer, so each comparison sees what the latest call stored.
        const float& field;
        float low, high;
    } cases[]{
        {"size", renderer.m_size, 1e-5f, 1000},
        {"alphamul", renderer.m_alphaMul, 1e-5f, 10},
        {"fov", renderer.m_fov, 5, 175},
        {"fade", renderer.m_fade, 0, 10},
        {"fixedfade", renderer.m_fixedFade, 0, 1},
        {"lengthscale", renderer.m_renderClass.m_lengthScale, 0, 100},
        {"maxlengthscale", renderer.m_renderClass.m_maxLengthScale, 1, 1e30f},
    };
    for (const auto& [key, field, low, high] : cases) {
        // Below the range, inside it, not a number, and above it or at its top. The last value
        // leaves the field at its upper bound, which the refused calls further down must not
        // disturb.
        for (const auto& [given, stored] :
             {std::pair(-1.f, low), {low + 0.5f, low + 0.5f}, {notANumber, low}, {1e30f, high}}) {
            EXPECT_TRUE(renderer.setFloat(key, given)) << key;
            EXPECT_EQ(field, stored) << key;
        }
        EXPECT_FALSE(renderer.setVector3(key, {}) || renderer.setValue(key, nullptr)) << key;
        EXPECT_EQ(field, high) << key;
    }
    // Keys are case-sensitive.
    EXPECT_FALSE(renderer.setFloat("Size", 1));
}

TEST_F(ZEP_GlRendererTest, TakesItsOtherKeys) {
    // Orders are clamped to 0 to 3.
    for (const auto& [given, stored] : {std::pair(7, 3), {-2, 0}, {1, 1}}) {
        EXPECT_TRUE(renderer.setInt("renderorder", given));
        EXPECT_EQ(renderer.m_renderOrder, Order(stored));
    }
    renderer.m_atlasColumns = 4;
    EXPECT_TRUE(renderer.setInt("subtexture", 9));
    EXPECT_EQ(std::pair(renderer.m_subTextureRow, renderer.m_subTextureColumn), std::pair(2U, 1U));
    // The index is split as an unsigned number: 0xffffffff / 4 = 0x3fffffff, remainder 3.
    EXPECT_TRUE(renderer.setInt("subtexture", -1));
    EXPECT_EQ(std::pair(renderer.m_subTextureRow, renderer.m_subTextureColumn), std::pair(0x3fffffffU, 3U));

    ZEP_ValueRgba color({0.1f, 0.2f, 0.3f, 0.4f, 0.9f});
    EXPECT_TRUE(renderer.setValue("bgcolor", &color));
    EXPECT_FALSE(renderer.setFloat("bgcolor", 1) || renderer.setValue("bgcolor", nullptr));
    EXPECT_EQ(renderer.m_bgColor, color.m_value);
    // A vector has three components, so alpha becomes 1 and the fifth component 0.5.
    EXPECT_TRUE(renderer.setVector3("bgcolor", {1, 2, 3}));
    EXPECT_EQ(renderer.m_bgColor, (ZEP_Rgba{1, 2, 3, 1, 0.5f}));

    // Neither a colour nor null is accepted as a file name, and the default name stays in place.
    EXPECT_FALSE(renderer.setValue("config", &color) || renderer.setValue("config", nullptr));
    EXPECT_EQ(renderer.m_configFile, "zep-gl.config");
}

TEST_F(ZEP_GlRendererTest, FovTakesEffectOnceThereIsAViewport) {
    // The value is stored but the projection matrix stays as it was, because no aspect ratio is
    // known before resizeGL.
    renderer.setFloat("fov", 90);
    EXPECT_EQ(glNumber(GL_PROJECTION_MATRIX), 1 / 16.f);

    renderer.m_useDepthTexture = true;
    renderer.resizeGL(40, 20);
    // For 90 degrees and an aspect of 40 / 20 this is 1 / 2. At 60 degrees below, cot(30 degrees)
    // / 2 = sqrt(3) / 2.
    EXPECT_FLOAT_EQ(glNumber(GL_PROJECTION_MATRIX), 0.5f); // cot(fov / 2) / aspect
    // The viewport's 40 pixels are rounded up to a power of two.
    EXPECT_EQ(renderer.m_depthTexture.m_width, 64);
    EXPECT_EQ(glNumber(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    EXPECT_EQ(glNumber(GL_TEXTURE_BINDING_2D), 0);

    renderer.setFloat("fov", 60);
    EXPECT_FLOAT_EQ(glNumber(GL_PROJECTION_MATRIX), std::sqrt(3.f) / 2);
    // Changing the projection must switch the matrix mode back, or later transformations would go
    // to the wrong matrix.
    EXPECT_EQ(glNumber(GL_MATRIX_MODE), GL_MODELVIEW);
}

TEST_F(ZEP_GlRendererTest, ColoursFollowTheBlendType) {
    // The current colour is not clamped by OpenGL, as those in feedback are.
    const auto sent = [&](const ZEP_Rgba& color) {
        draw({.m_color = color});
        std::vector<float> current(4);
        glGetFloatv(GL_CURRENT_COLOR, current.data());
        return current;
    };
    renderer.setFloat("alphamul", 2);
    // Alpha is 0.25 * 2 = 0.5 and multiplies the colour. The fifth component then reduces only the
    // alpha that is sent: 0 keeps 0.5, 1 leaves 0.
    EXPECT_THAT(sent({1, 0.5f, 0, 0.25f, 0}), ElementsAre(0.5f, 0.25f, 0, 0.5f));
    EXPECT_THAT(sent({1, 0.5f, 0, 0.25f, 1}), ElementsAre(0.5f, 0.25f, 0, 0));
    // Alpha reaches 2 before it multiplies, so red 2 and blue -2 are clamped to 1 and 0, and the
    // sent alpha is 2 * (1 - 0.75) = 0.5.
    EXPECT_THAT(sent({1, 0.25f, -1, 1, 0.75f}), ElementsAre(1, 0.5f, 0, 0.5f));
    renderer.setInt("blendtype", 7);
    // This type sends the colour as given, without multiplying or clamping, and ignores the fifth
    // component; alpha is still 1 * 2.
    EXPECT_THAT(sent({3, 0.25f, -1, 1, 0.75f}), ElementsAre(3, 0.25f, -1, 2));
}

TEST_F(ZEP_GlRendererTest, SizesMultiplyExceptAboutTheVelocity) {
    renderer.setFloat("size", 0.5f);
    const Vector3f slow{0.1f, 0, 0};
    // Sizes multiply to 2 * 0.5 = 1, and a record of size 0 takes the renderer's 0.5 alone. With
    // alignment 4 the record's size replaces the renderer's unless it is 0.
    EXPECT_THAT(cornersOf(draw({.m_velocity = slow, .m_size = 2})), AreInAnyOrderAt(rectangle(1, 1)));
    EXPECT_THAT(cornersOf(draw({.m_velocity = slow, .m_size = 0})), AreInAnyOrderAt(rectangle(0.5f, 0.5f)));
    EXPECT_THAT(cornersOf(draw({.m_velocity = slow, .m_size = 2}, 4)), AreInAnyOrderAt(rectangle(2, 2)));
    EXPECT_THAT(cornersOf(draw({.m_velocity = slow, .m_size = 0}, 4)), AreInAnyOrderAt(rectangle(0.5f, 0.5f)));
}

TEST_F(ZEP_GlRendererTest, ARecordsOwnRenderClassWins) {
    // Speed 1 times length scale 10 gives 10, which the maximum cuts to 6. The renderer's own
    // class stretches the same record to 2.
    const ZEP_RenderClass own{.m_lengthScale = 10, .m_maxLengthScale = 6, .m_align = 3};
    EXPECT_THAT(cornersOf(draw({.m_velocity = {1, 0, 0}})), AreInAnyOrderAt(rectangle(2, 1)));
    EXPECT_THAT(cornersOf(draw({.m_velocity = {1, 0, 0}, .m_renderClass = &own})), AreInAnyOrderAt(rectangle(6, 1)));
}

TEST_F(ZEP_GlRendererTest, WithoutSidewaysMotionAParticleIsABillboardOrNothing) {
    // At rest, straight along the view, and with sideways motion just too small to count.
    for (const Vector3f& velocity : Points{{}, {0, 0, 5}, {0.0004f, 0, -5}}) {
        for (const int align : {0, 2, 3, 4, 9})
            EXPECT_THAT(cornersOf(draw({.m_velocity = velocity}, align)), AreInAnyOrderAt(rectangle(1, 1))) << align;
        // Alignment 1 has no billboard to fall back on, so the particle vanishes.
        EXPECT_THAT(draw({.m_velocity = velocity}, 1), IsEmpty());
    }
    // Slightly more sideways motion crosses the threshold: the streak appears, and the unknown
    // alignment 9 loses its billboard.
    EXPECT_THAT(draw({.m_velocity = {0.0006f, 0, -5}}, 1), Not(IsEmpty()));
    EXPECT_THAT(draw({.m_velocity = {0.0006f, 0, -5}}, 9), IsEmpty());
}

TEST_F(ZEP_GlRendererTest, DrawsPointsLinesOrNothing) {
    const ZEP_ParticleVisualInfo record{.m_location = {1, 2, 3}, .m_velocity = {5, 0, 0}};
    renderer.setFloat("size", 0.19f);
    renderer.m_particlePrimitive = Primitive::points;
    EXPECT_THAT(positionsOf(draw(record)), AreAt({{1, 2, 3}}));
    EXPECT_FLOAT_EQ(glNumber(GL_POINT_SIZE), 2.85f);

    renderer.m_particlePrimitive = Primitive::lines;
    // The line trails backwards from the location, against the velocity.
    EXPECT_THAT(positionsOf(draw(record)), AreAt({{1, 2, 3}, {-2, 2, 3}}));
    EXPECT_EQ(glNumber(GL_LINE_WIDTH), 3);
    // The width does not drop below 1, however small the particle.
    renderer.setFloat("size", 0);
    draw(record);
    EXPECT_EQ(glNumber(GL_LINE_WIDTH), 1);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

    renderer.m_particlePrimitive = Primitive::none;
    EXPECT_THAT(draw(record), IsEmpty());

    renderer.m_particlePrimitive = Primitive::triangles;
    EXPECT_THAT(draw(record), SizeIs(2));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(ZEP_GlRendererTest, TheModelMatrixMovesRecordsButScalesOnlyThoseAboutTheVelocity) {
    renderer.m_useModelMatrix = true;
    // A quarter turn about z, a scale of 3 and a shift of -3 along y. The location {1, 0, 0} maps
    // to {0, 3 - 3, 0}, the origin.
    renderer.m_modelMatrix = {{{0, -3, 0, 0}, {3, 0, 0, -3}, {0, 0, 3, 0}, {0, 0, 0, 1}}};
    const ZEP_ParticleVisualInfo record{.m_location = {1, 0, 0}, .m_velocity = {1, 0, 0}};
    // The velocity is turned to y but keeps its speed of 1, hence a streak of 2 and not a longer
    // one. Alignment 4 takes the scale as well and becomes 3 by 3.
    EXPECT_THAT(cornersOf(draw(record, 1)), AreInAnyOrderAt(rectangle(1, 2)));
    EXPECT_THAT(cornersOf(draw(record, 4)), AreInAnyOrderAt(rectangle(3, 3)));
}

TEST_F(ZEP_GlRendererTest, EachOrderHasItsSequence) {
    // One to an octant, in the octants' order; they are 4.2, 2, 5.2, 3.3 and 1.7 from the eye.
    const Vector3f far{-1, -1, -2}, force{-1, -1, 0.6f}, farthest{-1, 1, -3}, emitter{1, -1, -1}, near{1, 1, 1};
    add(near);
    add(far);
    add(farthest);
    // Invisible, so it appears in none of the sequences.
    add({1, -1, 1}).m_visible = false;
    add<ZEP_Gravitate>(force);
    add<ZEP_Emitter>(emitter, nullptr, 1.f);
    scene.step(1, 0, 2, 0);

    EXPECT_THAT(paintAsPoints(Order::octreeWalk), AreAt({far, force, farthest, emitter, near}));
    EXPECT_THAT(paintAsPoints(Order::objectsFarToNear), AreAt({farthest, far, emitter, force, near}));
    for (int frame = 0; frame < 2; ++frame) { // Nothing is left over from the frame before.
        // Gathering keeps the particles in the order they were added, puts the force after them
        // and leaves the emitter out.
        EXPECT_THAT(paintAsPoints(Order::gathered), AreAt({far, farthest, near, force}));
        // Only the particles are sorted. The force comes first although it is nearer than two of
        // them.
        EXPECT_THAT(paintAsPoints(Order::recordsFarToNear), AreAt({force, farthest, far, near}));
    }
    // From the other side the distances reverse: near is now about 10.1 away and farthest about
    // 6.2.
    renderer.m_eye = {0, 0, -9};
    EXPECT_THAT(paintAsPoints(Order::objectsFarToNear), AreAt({near, force, emitter, far, farthest}));
    EXPECT_THAT(paintAsPoints(Order::recordsFarToNear), AreAt({force, near, far, farthest}));
}

// The gathered order draws a lone force, whereas the sorted one draws nothing at all when there is
// no particle to sort.
TEST_F(ZEP_GlRendererTest, SortedRecordsShowNoForcesWithoutParticles) {
    add<ZEP_Gravitate>({});
    EXPECT_THAT(paintAsPoints(Order::gathered), SizeIs(1));
    EXPECT_THAT(paintAsPoints(Order::recordsFarToNear), IsEmpty());
}

TEST_F(ZEP_GlRendererTest, ANullSceneDrawsNothing) {
    renderer.m_scene = nullptr;
    for (int order = 0; order < 4; ++order) {
        renderer.setInt("renderorder", order);
        EXPECT_THAT(paint(true), IsEmpty());
    }
}

TEST_F(ZEP_GlRendererTest, TheWalkOutlinesEveryBoxAndRestoresBlending) {
    scene.m_bounds = {{-1, -2, -3}, {1, 2, 3}};
    EXPECT_THAT(paint(true), IsEmpty()) << "only the walk shows boxes";
    renderer.m_renderOrder = Order::octreeWalk;
    EXPECT_THAT(paint(false), IsEmpty());

    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const Drawn edges = paint(true);
    // An edge's middle is the same whichever end is drawn first, so the twelve edges can be
    // compared without fixing their direction.
    Points middles;
    for (const DrawnPrimitive& edge : edges)
        middles.push_back((positionOf(edge.at(0)) + positionOf(edge.at(1))) / 2);
    EXPECT_THAT(middles, AreInAnyOrderAt({{0, -2, -3},
                                          {0, -2, 3},
                                          {0, 2, -3},
                                          {0, 2, 3},
                                          {-1, 0, -3},
                                          {-1, 0, 3},
                                          {1, 0, -3},
                                          {1, 0, 3},
                                          {-1, -2, 0},
                                          {-1, 2, 0},
                                          {1, -2, 0},
                                          {1, 2, 0}}));
    EXPECT_THAT(verticesOf(edges), Each(HasColor(1, 0, 0, 0.1f)));
    EXPECT_FALSE(glIsEnabled(GL_BLEND) || glIsEnabled(GL_LINE_SMOOTH));
    EXPECT_EQ(glNumber(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);

    add({-0.5f, -1, -1});
    scene.step(1, 0, 2, 0);
    // With a particle in the tree there are nine boxes of twelve edges, the outer one and its
    // eight octants. Filtering by two vertices leaves out the particle's triangles.
    EXPECT_THAT(withVertexCount(paint(true), 2), SizeIs(9 * 12));
}

TEST_F(ZEP_GlRendererTest, ReportsErrorsAndGoesOn) {
    add({});
    // A negative width raises an OpenGL error that stays pending until somebody asks for it. The
    // renderer reports it when preparing the frame and still draws the particle.
    glLineWidth(-1);
    EXPECT_EQ(reportsOf([&] { renderer.paintGL(false); }),
              errorReport("ZEP_GlRenderer::prepareGlMode # GL ERROR invalid value"));
    EXPECT_THAT(pixelAt(0, 0), ElementsAre(255, 255, 255));

    const ZEP_ParticleVisualInfo record;
    // The mode is printed as a hexadecimal number, which the pattern leaves open.
    EXPECT_THAT(reportsOf([&] { inFrame([&] { glLineWidth(-1), renderer.renderVisualInfo(&record); }); }),
                ContainsRegex("ZEP_GlRenderer::newMode 0x[0-9a-f]+ # GL ERROR invalid value"));

    // Written straight to the field, because the key would clamp it to 3.
    renderer.m_renderOrder = Order(4);
    EXPECT_EQ(reportsOf([&] { renderer.paintGL(false); }),
              errorReport("ZEP_GlRenderer::paintGL # Render Order 4 is unknown"));
}

TEST_F(ZEP_GlRendererTest, AFatalErrorEndsTheFrameInOrder) {
    struct Failing : ZEP_Particle {
        void render(ZEP_Renderer*) const override { zepFatal("failed"); }
    };
    add({0, 0, -1});
    auto& failing = add<Failing>({});
    // The exception leaves in the middle of a frame. If that frame were not ended properly, the
    // next paint could not deliver the remaining particle's two triangles.
    reportsOf([&] { EXPECT_THROW(renderer.paintGL(false), ZEP_FatalError); });
    scene.removeObject(&failing);
    EXPECT_THAT(paint(), SizeIs(2));
}

TEST_F(ZEP_GlRendererTest, DrawingARecordAllocatesNothing) {
    const ZEP_ParticleVisualInfo record{.m_velocity = {1, 2, 3}, .m_rotation = 1};
    const auto drawEveryAlignment = [&] {
        for (int align = 0; align < 5; ++align) {
            renderer.m_renderClass.m_align = align;
            renderer.renderVisualInfo(&record);
        }
    };
    inFrame(drawEveryAlignment); // The driver compiles its shaders.
    glFinish();
    // Counting happens inside the frame, so allocations made by opening and closing it are not
    // included.
    inFrame([&] { EXPECT_EQ(allocationsOf(drawEveryAlignment), 0U); });
}

} // namespace
