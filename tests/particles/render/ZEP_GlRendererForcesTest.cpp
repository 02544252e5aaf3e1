/*
 * Checks how the renderer draws forces: vortices, explosions, and the plain point that stands for
 * others. Each test puts forces into the fixture's scene, paints it and examines the captured
 * primitives, sorted by vertex count into lines and triangles. Some also read the OpenGL state
 * that painting leaves behind, or a pixel of the canvas.
 */
#include "particles/engine/forces/ZEP_Explosion.h"
#include "particles/engine/forces/ZEP_Gravitate.h"
#include "particles/engine/forces/ZEP_Vortex.h"
#include "particles/engine/forces/ZEP_Wind.h"
#include "tests/particles/render/RendererTest.h"
#include "tests/particles/render/textures/Images.h"

#include <numbers>

namespace {

using namespace testing;
using ForceSymbols = RendererTest;

TEST_F(ForceSymbols, AVortexIsACylinderWithVanesAroundItsAxis) {
    const Vector3f centre{1, 2, 3};
    auto& vortex = add<ZEP_Vortex>(centre);
    vortex.m_range = 2;
    vortex.m_height = 3;
    vortex.m_color = {0.2f, 0.4f, 0.6f, 0.8f};
    for (const Vector3f& axis : Points{{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {0, -0.6f, 0.8f}}) {
        SCOPED_TRACE(axis);
        // The factor of 5 shows that only the direction of the axis counts; the height comes from
        // m_height.
        vortex.m_axes = axis * 5;
        const Drawn drawn = paint();
        // The axis line is drawn last. For the axis +z it runs from (1, 2, 0) to (1, 2, 6).
        EXPECT_THAT(positionsOf({drawn.back()}), AreAt({centre - axis * 3, centre + axis * 3}));
        EXPECT_THAT(verticesOf(drawn), Each(HasColor(0.2f, 0.4f, 0.6f, 0.8f)));

        // As (distance from the axis, distance along it, 0).
        const auto profileOf = [&](const Drawn& part) {
            // Measuring from the axis lets one expectation serve for each direction, and the
            // absolute value folds both ends of the cylinder together.
            Points profile;
            for (const Vector3f& point : cornersOf(part))
                profile.push_back({length(cross(point - centre, axis)), std::abs(dot(point - centre, axis)), 0});
            return profile;
        };
        // The vanes reach from 0.8 of the range, 1.6, out to 2, and have 8 corners at each end.
        EXPECT_THAT(profileOf(withVertexCount(drawn, 3)),
                    AllOf(SizeIs(16), Each(AnyOf(IsAt({2, 3, 0}), IsAt({1.6f, 3, 0})))));
        // Three rings of 8 points, at both ends and in the middle, plus the two ends of the axis.
        EXPECT_THAT(profileOf(withVertexCount(drawn, 2)),
                    AllOf(SizeIs(3 * 8 + 2), Each(AnyOf(IsAt({2, 3, 0}), IsAt({2, 0, 0}), IsAt({0, 3, 0})))));
    }
    EXPECT_EQ(glNumber(GL_LINE_WIDTH), 2);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glNumber(GL_DEPTH_WRITEMASK));
}

TEST_F(ForceSymbols, AVortexTurnsAQuarterAsFastHoweverOldItIs) {
    auto& vortex = add<ZEP_Vortex>({});
    const float cos30 = std::sqrt(3.f) / 2;
    for (const double turns : {0.0, 4e6}) {
        // A third of a turn, taken at a quarter, is 30 degrees. The 4e6 extra turns become 1e6
        // whole ones and must change nothing, though the angle is then about 2.5e7, where
        // neighbouring floats are 2 radians apart.
        vortex.m_vortexed = (turns + 1.0 / 3) * 2 * std::numbers::pi;
        vortex.m_axes = {0, 0, 1};
        EXPECT_THAT(cornersOf(withVertexCount(paint(), 3)), Contains(IsAt({cos30, 0.5f, 1})));
        // Reversing the axis reverses the sense of the turn, hence the negative y.
        vortex.m_axes = {0, 0, -1};
        EXPECT_THAT(cornersOf(withVertexCount(paint(), 3)), Contains(IsAt({cos30, -0.5f, 1})));
    }
}

TEST_F(ForceSymbols, AVortexWithATextureHasAWall) {
    auto& vortex = add<ZEP_Vortex>({});
    vortex.m_axes = {0, 1, 0};
    vortex.m_range = vortex.m_height = 8;
    ZEP_GlTexture2D texture;
    texture.genTexture(imageOf(1, 1, 3, {0, 50, 0}), false);
    // Unbinds the texture, so that the wall has to get it through the material set below.
    glBindTexture(GL_TEXTURE_2D, 0);
    renderer.m_materials.set(2, {texture.m_glId});

    EXPECT_THAT(withVertexCount(paint(), 3), SizeIs(2 * (4 + 32 * 2)));
    renderer.paintGL(false);
    // The view crosses the wall twice, and 50 + 50 gives 100. The point lies clear of the axis,
    // which runs along x = 0.
    EXPECT_THAT(pixelAt(3, 3), ElementsAre(0, 100, 0)) << "front and back add up";
    EXPECT_EQ(glNumber(GL_TEXTURE_BINDING_2D), 0);
}

TEST_F(ForceSymbols, AnExplosionsSpikesReachItsShockFront) {
    const Vector3f centre{1, 2, 3};
    auto& explosion = add<ZEP_Explosion>(centre);
    explosion.m_currentShockRange = 5;
    explosion.m_color = {1, 0.5f, 0, 0.25f};

    const Drawn spikes = paint();
    ASSERT_THAT(spikes, AllOf(SizeIs(18), Each(SizeIs(3))));
    for (const DrawnPrimitive& spike : spikes) {
        const auto reach = [&](int corner) { return length(positionOf(spike[corner]) - centre); };
        // Two corners form the base near the centre, and the third is the tip at the current shock
        // range.
        EXPECT_THAT((Vector3f{reach(0), reach(1), reach(2)}), IsAt({0.3f, 0.3f, 5}));
        EXPECT_THAT(spike, Each(HasColor(1, 0.5f, 0, 0.25f)));
    }
    EXPECT_EQ(glNumber(GL_BLEND_SRC), GL_ONE);

    // The spikes take the shared generator's first numbers, as z, y and x.
    std::uint32_t state = 1;
    // The unsigned state wraps at 2^32, and the division maps it to the range from -1 up to 1. The
    // first state is 134695622, which gives z as about -0.937.
    const auto next = [&] { return float((state = state * 134695621 + 1) / 2147483648.0 - 1); };
    const float z = next(), y = next(), x = next();
    EXPECT_THAT(positionOf(spikes[0][0]), IsAt(centre + normalised(Vector3f{x, y, z}) * 0.3f));
}

TEST_F(ForceSymbols, AnyOtherForceButWindIsAPointWithItsLinks) {
    scene.m_bounds = {{0, 0, 0}, {8, 8, 8}};
    const Vector3f location{1, 2, 3};
    auto& force = add<ZEP_Gravitate>(location);
    // The wind adds nothing to any of the expected lists below.
    add<ZEP_Wind>({}, Vector3f{1, 0, 0}, 1.f, 0.f, 0.5f);
    EXPECT_THAT(positionsOf(paint()), AreAt({location}));
    EXPECT_EQ(glNumber(GL_POINT_SIZE), 15);

    renderer.m_showForceLinks = true;
    // Red is set beforehand to show that the link brings its own white. It ends at (4, 4, 4), the
    // middle of the scene's bounds.
    glColor3f(1, 0, 0);
    const Drawn linked = paint();
    EXPECT_THAT(positionsOf(linked), AreAt({location, location, {4, 4, 4}}));
    EXPECT_THAT(linked.back(), Each(HasColor(1, 1, 1, 1)));

    renderer.m_drawForces = false;
    EXPECT_THAT(paint(), IsEmpty());

    // Drawing of forces is still off here, so the four corners show that the switch does not apply
    // to a force drawn this way.
    force.m_renderAsForce = false;
    EXPECT_THAT(cornersOf(paint()), SizeIs(4)) << "drawn like a particle";
}

TEST_F(ForceSymbols, AnInvisibleForceIsGatheredButNotDrawn) {
    add<ZEP_Vortex>({}).m_visible = false;
    // Gathering is a separate route to the screen, and it has to respect visibility too.
    renderer.m_renderOrder = Order::gathered;
    EXPECT_THAT(paint(), IsEmpty());
}

} // namespace
