/*
 * Follows particles from birth to death: the random numbers they take, their motion, steering,
 * fading and trails. Life is fixed at birth, so tests change that input afterwards to show that
 * living particles ignore it. Expected places come from the global generator's numbers after a
 * seeding, so nothing may draw between drawsAfterSeeding and the birth. As a point, a particle is
 * drawn after the frame's move; as a trail, the picture is one move behind.
 */
#include "strokes/common/DriftingPoint.h"
#include "strokes/noise/Perlin.h"
#include "strokes/noise/SimplexNoise.h"
#include "tests/strokes/StrokeTest.h"
#include "tests/support/AllocationCount.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

class TrailParticle : public StrokeTest {
protected:
    TrailParticle() { stage.add("emitter", "_Halvo_P_EmitterPlugIn"); }

    void set(const Stage::Inputs& inputs) {
        for (const auto& [key, value] : inputs)
            stage.set("emitter." + key, value);
    }

    /// Emits one particle, and answers with its first frame.
    Vertices emitOne(double time = 0) {
        set({{"inputEmit", true}});
        // The switch is on for this frame only, so later frames show how this particle goes on
        // without new ones.
        const Vertices vertices = verticesOf(drawFrame(time));
        set({{"inputEmit", false}});
        return vertices;
    }

    static Vec3d birthOffset(const std::vector<double>& draws) {
        return Vec3d{std::cos(draws[0]), std::sin(draws[0]), std::sin(draws[1])} * 0.01;
    }
};

TEST(DriftingPoint, AnAccelerationActsInOneUpdate) {
    DriftingPoint point({}, {1, 0, 0});
    point.decay = 0.5f;
    point.acceleration = {1, 4, 0};
    // The first update makes the velocity (2, 4), moves the point there and halves the velocity to
    // (1, 2). The second adds just that, which gives (3, 6): the acceleration was spent in the
    // first.
    point.update();
    point.update();
    EXPECT_EQ(point.position, (Vec3f{3, 6, 0}));
}

TEST(DriftingPoint, SteersAlongZByAProductInDoublePrecision) {
    for (int step = 1; step < 32; ++step) {
        DriftingPoint point({}, {});
        // A multiple of 1/32 is exact in a float, so both sides start from the same angle.
        // Rounding the sine and the cosine to float before multiplying could change the last bit,
        // and the exact comparison is there to notice.
        point.steer(static_cast<float>(step) / 32, 1);
        const double angle = 5.0 * step / 32;
        EXPECT_EQ(point.velocity.z, static_cast<float>(std::sin(angle) * std::cos(angle)) * 0.11f * 0.01f) << step;
    }
}

TEST_F(TrailParticle, TakesFiveDrawsAndCoasts) {
    set({{"inputMouseX", 0.1}, {"inputMouseY", 0.2}, {"inputMouseZ", -0.3}, {"inputInitialForce", 5}});
    set({{"inputVelX", 0.8}, {"inputVelY", -0.4}, {"inputVelZ", 0.16}});
    const std::vector<double> draws = drawsAfterSeeding(6);
    const Vec3d birth = Vec3d{0.1, 0.2, -0.3} + birthOffset(draws);
    // The velocity is an eighth of the inputs, 0.8 giving 0.1, and the initial force of 5 adds a
    // push of 0.05 in a random direction.
    const Vec3d velocity =
        Vec3d{0.1, -0.05, 0.02} + Vec3d{std::cos(draws[2]), std::sin(draws[2]), std::cos(draws[3])} * 0.05;
    const double decay = 0.97 - draws[4] / 0x1p31 / 50;

    EXPECT_THAT(emitOne(), areAt({birth + velocity}));
    EXPECT_THAT(drawStrips(), areAt({birth + velocity * (1 + decay)}));
    EXPECT_THAT(drawStrips(), areAt({birth + velocity * (1 + decay + decay * decay)}));
    // The sixth number comes next, so the birth and the three frames took five in all.
    EXPECT_EQ(static_cast<float>(std::rand()), draws[5]);
}

TEST_F(TrailParticle, FadesInAndOutOverTheLifeItWasBornWith) {
    set({{"inputColor", Color{1, 0.5, 0.25, 0}}, {"inputLife", 50}});
    EXPECT_THAT(emitOne(), ElementsAre(HasColour(0.1, 0.05, 0.025, 0.1)));
    set({{"inputLife", 1}});
    for (int frame = 2; frame <= 50; ++frame) {
        // The fade rises over ten frames and then follows the life that is left: 1 in frame 10, 40
        // / 50 = 0.8 in frame 11 and 0.02 in frame 50. The drawn alpha is the fade itself,
        // although the input colour has an alpha of 0.
        const double alpha = frame <= 10 ? frame / 10.0 : (51 - frame) / 50.0;
        ASSERT_THAT(drawStrips(), ElementsAre(HasColour(alpha, alpha / 2, alpha / 4, alpha))) << frame;
    }
    EXPECT_THAT(drawStrips(), IsEmpty());

    EXPECT_THAT(emitOne(), SizeIs(1));
    EXPECT_THAT(drawStrips(), IsEmpty());
}

TEST_F(TrailParticle, EachNoiseModeSteersByItsOwnFieldOneFrameLater) {
    constexpr float time = 0.7f;
    Perlin<4> perlin(3, 2, 2, 12345);
    set({{"inputMouseX", 0.3}, {"inputMouseY", 0.2}, {"inputNoiseForce", 10}, {"inputLife", 2}});
    for (int mode = 1; mode <= 5; ++mode) {
        set({{"inputPerlinMode", mode}});
        // A Perlin reseeds the global generator at its first use, so each mode has to seed again
        // just before its birth.
        const Vec3d birth = Vec3d{0.3, 0.2, 0} + birthOffset(drawsAfterSeeding(2));
        ASSERT_THAT(emitOne(time), areAt({birth}));

        const float x = static_cast<float>(birth.x), y = static_cast<float>(birth.y);
        // The Perlin sums scale the array they are given, so each gets its own, and the other
        // fields read x and y.
        float xy[] = {x, y}, xyTime[] = {x, y, time};
        const float noises[] = {perlin.perlin_noise_2D(xy), perlin.perlin_noise_3D(xyTime), simplexRawNoise(x, y),
                                simplexRawNoise(x, y, time), perlin.perlin_noise_1D((x + y - time) * time)};
        const double a = 5 * noises[mode - 1];
        // The noise was taken at the birthplace but moves the particle only in this frame, by 10 *
        // 0.11 * 0.01 = 0.011. A life of 2 then ends it before the next mode's birth.
        EXPECT_THAT(drawStrips(),
                    areAt({birth + Vec3d{std::cos(a), std::sin(a), std::sin(a) * std::cos(a)} * 0.011}, 1e-4))
            << mode;
    }
}

TEST_F(TrailParticle, ATrailHoldsEarlierPositionsAndTheBirthplaceWhereItHasNone) {
    set({{"inputVelX", 0.4}, {"inputRenderingMode", 1}, {"inputTrailLength", 3}});
    const std::vector<double> draws = drawsAfterSeeding(5);
    const double decay = 0.97 - draws[4] / 0x1p31 / 50;
    const auto after = [&](int updates) {
        // The moves 0.05 * (1 + decay + decay^2 + ...) summed as a geometric series; after(0) is
        // the birthplace.
        return birthOffset(draws) + Vec3d{0.05 * (1 - std::pow(decay, updates)) / (1 - decay), 0, 0};
    };
    emitOne();
    EXPECT_THAT(drawStrips(), areAt({after(1), after(0), after(0)}));
    stage.frames(2);
    EXPECT_THAT(drawStrips(), areAt({after(4), after(3), after(2)}));

    set({{"inputTrailLength", 5}});
    // Position 1 fell off while the length was 3 and does not come back, so the new last place
    // shows the birthplace.
    EXPECT_THAT(drawStrips(), areAt({after(5), after(4), after(3), after(2), after(0)}));
    set({{"inputTrailLength", 1}});
    EXPECT_THAT(drawStrips(), IsEmpty());
    set({{"inputRenderingMode", 0}, {"inputTrailLength", 4}});
    EXPECT_THAT(drawStrips(), areAt({after(8)}));
    set({{"inputRenderingMode", 1}});
    // Positions 5 and 6 are missing: the trail did not grow in the frame with length 1 or in the
    // one drawn as points.
    EXPECT_THAT(drawStrips(), areAt({after(8), after(7), after(4), after(3)})) << "it stood still meanwhile";
}

TEST_F(TrailParticle, ThousandsKeepTheirOwnTrailsWhileOthersDieAroundThem) {
    set({{"inputEmit", true}, {"inputRate", 300}, {"inputRenderingMode", 1}, {"inputTrailLength", 30}});
    for (const auto& [x, life] : {std::pair{-0.6, 9}, {-0.2, 1}, {0.2, 9}}) {
        set({{"inputMouseX", x}, {"inputLife", life}});
        ASSERT_TRUE(stage.frame());
    }
    set({{"inputMouseX", 0.6}}); // These are born into the trails of the second burst.
    const std::vector<DrawnPrimitive> lines = drawFrame();
    ASSERT_THAT(lines, SizeIs(3 * 300 * 29));
    // The fade-in shows each burst's age: the first is in its fourth frame, hence 0.4, the third
    // in its second and the newest in its first. The burst at -0.2 lived one frame and is gone,
    // and the others keep their order of birth.
    const std::pair<double, double> bursts[] = {{-0.6, 0.4}, {0.2, 0.2}, {0.6, 0.1}};
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const auto [x, alpha] = bursts[line / (300 * 29)];
        ASSERT_NEAR(lines[line][1].x, x, 0.0101) << line;
        // These particles have no velocity, so the points of a trail coincide; a position left
        // over from the second burst would show here.
        ASSERT_EQ(lines[line][1].x, lines[line][0].x) << line;
        ASSERT_NEAR(lines[line][1].alpha, alpha, 1e-6) << line;
    }
}

TEST_F(TrailParticle, ASteadyStreamAllocatesNothing) {
    set({{"inputEmit", true}, {"inputRate", 50}, {"inputLife", 5}, {"inputPerlinMode", 3}});
    for (const int mode : {0, 1}) {
        set({{"inputRenderingMode", mode}});
        // Births and deaths balance after five frames, at 250 particles, so these 15 let the
        // storage reach its full size before the counting starts.
        stage.frames(15);
        EXPECT_EQ(allocationsOf([&] { stage.frames(10); }), 0U) << mode;
    }
}

} // namespace
