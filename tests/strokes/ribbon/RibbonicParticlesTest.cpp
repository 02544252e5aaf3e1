/*
 * Gives the trails patch a structure of heads and checks the lines it draws, one or more for each
 * member. A new structure adds a point to every trail, while the points drift on each frame,
 * whether or not one arrives. Expected places are worked out from the same random numbers the
 * patch will take, so the seeding has to come before the trails are built, and the draws are
 * indexed in the order they are taken.
 */
#include "strokes/noise/SimplexNoise.h"
#include "tests/strokes/StrokeTest.h"

using testing::IsEmpty;
using testing::SizeIs;

namespace {

class RibbonicParticles : public StrokeTest {
protected:
    RibbonicParticles() { stage.add("trails", "_Halvo_RibbonicParticlesPlugIn"); }

    Vertices drawWith(const Points& heads) {
        stage.set("trails.inputStructure", xyzStructure(heads));
        return drawStrips();
    }
};

TEST_F(RibbonicParticles, EachTrailStartsAtItsMemberAndGetsScatteredParticles) {
    stage.set("trails.inputParticleSpread", 0.1);
    stage.set("trails.inputColor", Color{1, 0.5, 0.25, 0.8});
    const Points heads{{-0.5, 0.1, 0.2}, {0.5, -0.1, 0}};
    const std::vector<double> draws = drawsAfterSeeding(16); // Four decays, then two angles and a decay per trail.
    Points expected;
    // Two trails belong to each member: trail 2 starts at heads[1] and takes its angles from
    // draws[10] and draws[11].
    for (std::size_t trail = 0; trail < 4; ++trail) {
        const double a1 = draws[4 + 3 * trail], a2 = draws[5 + 3 * trail];
        expected.push_back(heads[trail / 2]);
        expected.push_back(heads[trail / 2] + Vec3d{std::cos(a1), std::sin(a1), std::cos(a2)} * 0.1);
    }
    const Vertices lines = drawWith(heads);
    ASSERT_THAT(lines, areAt(expected));
    EXPECT_THAT(lines[0], HasColour(0, 0, 0, 0));
    EXPECT_THAT(lines[1], HasColour(0.5, 0.25, 0.125, 0.4));
    EXPECT_EQ(std::pair(lines[1].s, lines[1].t), std::pair(0.5f, 0.0f));
    EXPECT_THAT(drawStrips(), areAt(expected)) << "at rest without noise";
}

TEST_F(RibbonicParticles, AreSteeredAndThenMovedOnEveryFrame) {
    stage.set("trails.inputPAmount", 1);
    stage.set("trails.inputNoiseRatio", 40);
    // The first draw is the decay of the trail's first point and gives a factor between 0.95 and
    // 0.97. The second point has a decay of its own, so only line[0] is followed below.
    const double decay = 0.97 - drawsAfterSeeding(1)[0] / 0x1p31 / 50;
    Vec3d position{0.3, 0.2, 0}, velocity;
    stage.set("trails.inputStructure", xyzStructure(Points{position}));
    for (int frame = 0; frame < 3; ++frame) {
        const double a = 5 * simplexRawNoise(static_cast<float>(position.x), static_cast<float>(position.y));
        // The angle comes from the position before the move, and the decay acts after it; another
        // order would drift away from the patch within these three frames. The factor is 40 * 0.11
        // * 0.01 = 0.044.
        velocity = velocity + Vec3d{std::cos(a), std::sin(a), std::sin(a) * std::cos(a)} * 0.044;
        position = position + velocity;
        velocity = velocity * decay;
        const Vertices line = drawStrips();
        ASSERT_THAT(line, SizeIs(2));
        EXPECT_THAT(Vertices{line[0]}, areAt({position})) << frame;
    }
}

TEST_F(RibbonicParticles, LengthActsAtOnceAndParticleAmountAndClearRebuild) {
    stage.set("trails.inputLength", 4);
    for (const double x : {0.1, 0.2, 0.3, 0.4})
        drawWith({{x, 0}});
    EXPECT_THAT(drawWith({{0.5, 0}}), SizeIs(8));
    stage.set("trails.inputLength", 2);
    EXPECT_THAT(drawStrips(), areAt({{0.4, 0}, {0.5, 0}, {0.4, 0}, {0.5, 0}}));

    stage.set("trails.inputPAmount", 3);
    // The rebuild does not wait for a new structure, but it leaves one point per trail, at the
    // last head 0.5. That makes no line until 0.6 follows.
    EXPECT_THAT(drawStrips(), IsEmpty());
    EXPECT_THAT(drawWith({{0.6, 0}}), areAt({{0.5, 0}, {0.6, 0}, {0.5, 0}, {0.6, 0}, {0.5, 0}, {0.6, 0}}));
    stage.set("trails.inputClear", true);
    EXPECT_THAT(drawStrips(), IsEmpty());
}

TEST_F(RibbonicParticles, RefusesMoreThanAMillionTrailsWithOneLine) {
    drawWith({{0, 0}, {0.5, 0}});
    for (const int amount : {500'001, INT32_MAX}) {
        stage.set("trails.inputPAmount", amount);
        EXPECT_THAT(drawnBy([&] { EXPECT_FALSE(stage.frame()); }), IsEmpty());
    }
    // Two members times 500,001 are refused with a line. The second refusal, whose product does
    // not fit an int, adds none.
    EXPECT_THAT(stage.log, testing::ElementsAre(testing::HasSubstr("1000002 trails")));

    EXPECT_THAT(drawWith({}), IsEmpty());
    stage.set("trails.inputPAmount", 1);
    EXPECT_THAT(drawWith({{0, 0}, {0.5, 0}}), SizeIs(4));
    stage.set("trails.inputPAmount", 500'001);
    EXPECT_FALSE(stage.frame());
    // After frames that succeeded, a refusal is logged again.
    EXPECT_THAT(stage.log, SizeIs(2));
}

} // namespace
