/*
 * Calls each force directly with a body's velocity and position and compares the result with
 * values worked out by hand. Few of the tests need a step, and none needs a scene: a force depends
 * on its own settings, location and age, and on the body it is asked about. Where noise or random
 * points are involved, the state is set to 1 and stateAfter() computes the same draws
 * independently. Further tests cover the limits of keys, bounding boxes and numbers at the ends of
 * the float range.
 */
#include "particles/engine/forces/ZEP_Boid.h"
#include "particles/engine/forces/ZEP_Damping.h"
#include "particles/engine/forces/ZEP_Explosion.h"
#include "particles/engine/forces/ZEP_Gravitate.h"
#include "particles/engine/forces/ZEP_Vortex.h"
#include "particles/engine/forces/ZEP_Wind.h"
#include "particles/engine/values/ZEP_ValueCarriers.h"
#include "tests/particles/engine/EngineTesting.h"

namespace {

constexpr Vector3f atRest;

// Repeats the engine's generator; the unsigned product wraps at 2^32, as the sequence requires.
std::uint32_t stateAfter(std::uint32_t state, int draws) {
    for (int i = 0; i < draws; ++i)
        state = state * 134695621u + 1;
    return state;
}

TEST(Gravitate, PullsBetweenEpsilonAndRangeUpToItsMaximum) {
    ZEP_Gravitate force;
    force.m_location = {0, 3, 0};
    // The pull is 1 / distance^2, thus 1 / 0.04 = 25 at 0.2. At 0.1 the body is within epsilon, at
    // 1.5 beyond the range, and a distance that is no number counts as neither.
    const std::pair<float, float> pulls[] = {{0.1f, 0}, {0.2f, 25}, {0.5f, 4}, {1, 1}, {1.5f, 0}, {notANumber, 0}};
    for (const auto& [distance, pull] : pulls)
        EXPECT_THAT(force.forceAt(atRest, {distance, 3, 0}), IsNear(-pull, 0, 0)) << distance;
    for (float sign : {1.0f, -1.0f}) {
        force.m_magnitude = 1000 * sign;
        // At distance 0.5 the pull would be 1000 / 0.25 = 4000. It is held to 500 and shared out
        // as 0.6 and 0.8, and a negative magnitude is limited just the same.
        EXPECT_THAT(force.forceAt(atRest, {0.3f, 3, 0.4f}), IsNear(-300 * sign, 0, -400 * sign));
    }
    force.m_epsilon = 0;
    // With epsilon 0 only a check of the distance itself prevents a division by zero here.
    EXPECT_EQ(force.forceAt(atRest, force.m_location), zepZeroVector);
    EXPECT_EQ(force.boundingBox(), (ZEP_BoundingBox{{-1, 2, -1}, {1, 4, 1}}));
}

TEST(Explosion, GrowsInPlaceAndDrivesBodiesOutwards) {
    ZEP_Explosion force;
    force.m_range = 2;
    force.m_magnitude = 3;
    force.m_velocity = {9, 9, 9};
    force.step(0.5f);
    // The force is what the body lacks to an outward velocity of 3: (3, 0, 0) - (0, 1, 0). After
    // half a second the shock has passed 0.8 but not 1.2.
    EXPECT_THAT(force.forceAt({0, 1, 0}, {0.8f, 0, 0}), IsNear(3, -1, 0));
    EXPECT_EQ(force.forceAt({0, 1, 0}, {1.2f, 0, 0}), zepZeroVector);
    EXPECT_EQ(force.forceAt({0, 1, 0}, {1e-6f, 0, 0}), zepZeroVector);
    // The box stays at the origin despite the velocity, and it covers the full range from the
    // start, not just the present shock.
    EXPECT_EQ(force.boundingBox(), (ZEP_BoundingBox{{-2, -2, -2}, {2, 2, 2}}));
    force.step(0.5f);
    EXPECT_EQ(force.m_currentShockRange, 2);
    // Exactly at the end of its life the explosion still counts; it is done only beyond that.
    EXPECT_FALSE(force.m_done);
    force.step(0.01f);
    EXPECT_TRUE(force.m_done);
}

TEST(Boid, FlocksAroundTheMiddleOfItsLife) {
    ZEP_Boid boid;
    boid.m_velocity = {0, 3, 0};
    boid.m_cohesion = 3;
    boid.m_alignment = 2;
    const auto force = [&](float distance) { return boid.forceAt({0, 1, 0}, {distance, 0, 0}); };
    EXPECT_EQ(force(0.5f), zepZeroVector);

    // At 0.5 the attraction is 3 / 0.25 - 1 / 0.125 = 4, times the offset of 0.5.
    boid.m_ageLimit = 2;
    boid.m_age = 1;
    // Cohesion pulls with 4 * 0.5 = 2 and alignment adds 2 * (3 - 1) = 4 along y. The length, the
    // root of 20, is above the default maximum of 1 and is scaled down to it.
    EXPECT_THAT(force(0.5f), IsNear(-2 / std::sqrt(20), 4 / std::sqrt(20), 0));
    boid.m_maxForce = 100;
    EXPECT_THAT(force(0.5f), IsNear(-2, 4, 0));
    EXPECT_THAT(force(1), IsNear(-2, 4, 0));
    // Closer in, repulsion wins: 3 / 0.0625 - 1 / 0.015625 = -16, times 0.25 gives a push of 4.
    EXPECT_THAT(force(0.25f), IsNear(4, 4, 0));
    EXPECT_EQ(force(1.01f), zepZeroVector);
    EXPECT_EQ(force(0.005f), zepZeroVector);
    boid.m_age = 2;
    // At the middle of its life the force is whole; at the end it has faded to 1 / e.
    EXPECT_THAT(force(0.5f), IsNear(-2 * std::exp(-1), 4 * std::exp(-1), 0));

    boid.m_epsilon = 0;
    EXPECT_EQ(force(0), zepZeroVector);
    // One over the cube of this distance would be 1e45, more than a float can hold.
    EXPECT_EQ(force(1e-15f), zepZeroVector);
}

TEST(Ellipsoid, HoldsItsInsideAndItsRandomPoints) {
    ZEP_VolumeEllipsoid volume({1, 4, 2});
    // The squares of the scaled coordinates add up to 0.75 here, to exactly 1 in the next line and
    // to 1.28 after that, so the surface itself is outside.
    EXPECT_EQ(volume.weight({0.5f, 2, 1}), 1);
    EXPECT_EQ(volume.weight({0, 4, 0}), 0);
    EXPECT_EQ(volume.weight({0.8f, 0, 1.6f}), 0);
    // The largest radius serves for all three axes, so the box is a cube.
    EXPECT_EQ(volume.boundingBox(), (ZEP_BoundingBox{{-4, -4, -4}, {4, 4, 4}}));

    volume.m_random = std::make_unique<ZEP_RandomUniform>(1);
    // Cloning before the first draw gives both volumes the same generator state, and so the same
    // point.
    const std::unique_ptr<ZEP_Volume> clone = volume.clone();
    const auto draw = [](int ordinal) { return stateAfter(1, ordinal) / 0x1p31 - 1; };
    // Three draws give a direction, brought to length one, and the fourth gives the distance along
    // it, possibly backwards. The radii stretch the result only at the end.
    const double scale = draw(4) / std::hypot(draw(1), draw(2), draw(3));
    for (ZEP_Volume* either : {static_cast<ZEP_Volume*>(&volume), clone.get()})
        EXPECT_THAT(either->randomPoint(), IsNear(draw(1) * scale, 4 * draw(2) * scale, 2 * draw(3) * scale));
}

TEST(Damping, BrakesInsideItsVolume) {
    ZEP_Damping force;
    force.setMagnitude(0.5f);
    force.m_location = {5000, 0, 0};
    // The body is 100 from the centre of a volume of radius 1000 that goes with the force, so half
    // its velocity is taken: -0.5 * 2 = -1.
    EXPECT_THAT(force.forceAt({2, 0, 0}, {5100, 0, 0}), IsNear(-1, 0, 0));
    EXPECT_EQ(force.forceAt({2, 0, 0}, {0, 0, 0}), zepZeroVector);
    EXPECT_EQ(force.forceAt({2, 0, 0}, force.m_location), zepZeroVector);
    EXPECT_EQ(force.boundingBox(), (ZEP_BoundingBox{{4000, -1000, -1000}, {6000, 1000, 1000}}));
    EXPECT_EQ(force.getForceType(), 1);
}

TEST(Wind, DrivesBodiesTowardsItsVelocityWithinItsVolume) {
    ZEP_Wind wind({0, 3, 4}, 10, 0, 0.5f);
    // Direction (0, 0.6, 0.8) times strength 10 is a wind of (0, 6, 8), and the body's own (1, 6,
    // 0) is subtracted from it.
    EXPECT_THAT(wind.forceAt({1, 6, 0}, {100, 0, 0}), IsNear(-1, 0, 8));
    wind.setVector3("direction", {2, 0, 0});
    wind.setFloat("strength", 5);
    wind.m_location = {100, 0, 0};

    const ZEP_VolumeEllipsoid ball({1, 1, 1});
    ZEP_ValuePtr<ZEP_Volume> volume(&ball), none(nullptr);
    EXPECT_TRUE(wind.setValue("volume", &volume));
    EXPECT_FALSE(wind.setFloat("volume", 1) || wind.setFloat("volume/radius", 1));
    // The volume is placed around the wind's location, so x = 100.5 is inside the ball of radius 1
    // and the origin is not.
    EXPECT_THAT(wind.forceAt(atRest, {100.5f, 0, 0}), IsNear(5, 0, 0));
    EXPECT_EQ(wind.forceAt(atRest, {0, 0, 0}), zepZeroVector);
    EXPECT_EQ(wind.boundingBox(), (ZEP_BoundingBox{{99, -1, -1}, {101, 1, 1}}));
    EXPECT_TRUE(wind.setValue("volume", &none));
    // Without a volume the wind blows everywhere, and the box becomes huge but stays finite.
    EXPECT_EQ(wind.boundingBox().m_high.x, 1e12f);

    // A direction of length zero cannot be normalised; the wind then falls still.
    wind.setVector3("direction", {0, 0, 0});
    wind.step(1);
    EXPECT_EQ(wind.m_force, zepZeroVector);
}

TEST(Wind, GustsAreFilteredNoiseAtAHundredStepsASecond) {
    // 25 Hz is half the Nyquist frequency, where the pole is 2 - sqrt 3.
    ZEP_Wind wind({1, 0, 0}, 2, 3, 25);
    wind.setFloat("gustfreq", 500); // Too high for a filter: the one before stays.
    EXPECT_EQ(wind.m_gustFrequency, 200);
    zepGustRandomState = 1;
    // 0.025 seconds are two and a half filter steps of 0.01. Three are taken, which leaves the
    // gust time at 0.025 - 0.03 = -0.005.
    wind.step(1.0f / 40);
    const double pole = 2 - std::sqrt(3);
    const auto noise = [](int ordinal) { return stateAfter(1, ordinal) / 0x1p31 - 1; };
    // Each filter step keeps the pole's share of the last gust and adds new noise. The factor 1 -
    // pole below keeps steady noise at its own size.
    const double gust = noise(3) + pole * (noise(2) + pole * noise(1));
    EXPECT_THAT(wind.m_force, IsNear(2 * (1 + gust * (1 - pole) * 3), 0, 0));
    EXPECT_NEAR(wind.m_gustTime, -0.005, 1e-7);

    wind.step(1e9f);
    // A huge step is cut to 10,000 draws and the rest of its time is dropped, so the loop stays
    // short.
    EXPECT_EQ(zepGustRandomState, stateAfter(1, 3 + 10'000));
    EXPECT_EQ(wind.m_gustTime, 0);

    const std::tuple<const char*, float, float> clamps[] = {
        {"gustiness", 30, 20}, {"gustiness", -1, 0}, {"gustfreq", 0, 0.1f}};
    for (const auto& [key, given, kept] : clamps) {
        wind.setFloat(key, given);
        EXPECT_EQ(wind.getVariable(key).m_float, kept);
    }
}

TEST(Wind, AndVortexBringAnyFiniteDirectionToLengthOne) {
    // Squares of these overflow or underflow a float.
    const std::pair<Vector3f, Vector3f> cases[] = {
        {{1e20f, 0, 0}, {1, 0, 0}},
        {{0, -3e30f, 4e30f}, {0, -0.6f, 0.8f}},
        {{3e38f, 3e38f, 0}, {std::sqrt(0.5f), std::sqrt(0.5f), 0}},
        {{0, 1e-23f, 0}, {0, 1, 0}},
        {{3e-30f, 0, -4e-30f}, {0.6f, 0, -0.8f}},
        {{1e-45f, 0, 0}, {1, 0, 0}},
        {{1, 1e-30f, 0}, {1, 0, 0}},
    };
    for (const auto& [given, unit] : cases) {
        ZEP_Wind wind({1, 0, 0}, 2, 0, 0.5f);
        wind.setVector3("direction", given);
        wind.step(0.01f);
        EXPECT_THAT(wind.m_force, IsNear(2 * unit.x, 2 * unit.y, 2 * unit.z)) << given.x << " " << given.y;
        // The constructor has the force ready before any step, and it needs the same care as the
        // key.
        EXPECT_THAT(ZEP_Wind(given, 2, 0, 0.5f).m_force, IsNear(2 * unit.x, 2 * unit.y, 2 * unit.z));

        ZEP_Vortex vortex;
        vortex.setVector3("axes", given);
        EXPECT_THAT(vortex.m_axes, IsNear(unit.x, unit.y, unit.z)) << given.x << " " << given.y;
    }
}

TEST(Vortex, SpinsBodiesAndHoldsThemInOrbit) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, float>> settings;
        Vector3f position, velocity, force;
    };
    // Along the spin these numbers fit 3 * magnitude * radius - 2 * speed: 1.5 at rest at radius
    // 0.5, and -2.5 at speed 2. Holding a body at speed 0.5 takes 0.25 / 0.5 = 0.5 inwards, and an
    // outward drift of 1 is braked by 1 more. At speed 2 it would take 8, but the pull stays at
    // 0.5. Fading halves 2.7 to 1.35.
    const Case cases[] = {
        {"at rest", {}, {0.5f, 0, -1}, {}, {0, 1.5f, 0}},
        {"beyond the range", {}, {1.1f, 0, 0}, {}, {}},
        {"beyond the height", {}, {0.5f, 0, -1.1f}, {}, {}},
        {"in orbit, drifting out", {}, {0.5f, 0, 0}, {1, 0.5f, 7}, {-0.5f - 1, 0.5f, 0}},
        {"too fast to be held", {}, {0.5f, 0, 0}, {0, 2, 0}, {-0.5f, -2.5f, 0}},
        {"within epsilon", {}, {0.1f, 0, 0}, {0, 0.1f, 0}, {-0.05f, 0.1f, 0}},
        {"fading", {{"faderange", 0.6f}}, {0.9f, 0, 0}, {}, {0, 3 * 0.45f, 0}},
        {"not fading, at the rim", {{"faderange", 1}}, {1, 0, 0}, {}, {0, 3, 0}},
        {"within the minimum radius", {{"minradius", 0.6f}}, {0.5f, 0, 0}, {0, 0.5f, 0}, {-3, 0.5f, 0}},
        {"scaled", {{"magnitude", 2}, {"gravitate", 3}, {"strength", 2}}, {0.5f, 0, 0}, {0, 1, 0}, {-12, 2, 0}},
        {"limited", {{"maxforce", 1}, {"strength", 0.1f}}, {0.5f, 0, 0}, {}, {0, 1, 0}},
        {"carried along", {{"updatevelocity", 1}}, {0.5f, 0, 0}, {4, 4, 4}, {0, 1.5f, 0}},
        {"on the axis", {}, {0, 0, 0.5f}, {1, 1, 0}, {}},
        {"on the axis, epsilon 0", {{"epsilon", 0}}, {0, 0, 0.5f}, {1, 1, 0}, {}},
    };
    for (const Case& c : cases) {
        ZEP_Vortex vortex;
        vortex.m_location = {0, 8, 0};
        // The vortex's own velocity matters only with "updatevelocity" set: a body moving along at
        // (4, 4, 4) then counts as at rest.
        vortex.m_velocity = {4, 4, 4};
        for (const auto& [key, number] : c.settings)
            vortex.setFloat(key, number);
        EXPECT_THAT(vortex.forceAt(c.velocity, vortex.m_location + c.position), IsNear(c.force.x, c.force.y, c.force.z))
            << c.what;
    }
}

TEST(Vortex, HeightFollowsTheRangeUntilItIsSet) {
    ZEP_Vortex vortex;
    vortex.setFloat("range", 2);
    EXPECT_EQ(vortex.m_height, 2);
    vortex.setFloat("height", 4);
    vortex.setFloat("range", 3);
    // The height stays at 4 when the range becomes 3. The axis may point anywhere, so the box
    // takes the distance to the cylinder's rim, the root of 9 + 16, on all sides.
    EXPECT_EQ(vortex.boundingBox(), (ZEP_BoundingBox{{-5, -5, -5}, {5, 5, 5}}));

    vortex.setVector3("axes", {0, 2, 0});
    // The axis now points along y, so 3.5 is a height within 4 and the radius is 1. The spin
    // around y drives a body at +x towards -z.
    EXPECT_THAT(vortex.forceAt(atRest, {1, 3.5f, 0}), IsNear(0, 0, -3));

    vortex.setFloat("vortexed", 1);
    vortex.m_magnitude = 4;
    vortex.step(0.5f);
    // The angle grows by magnitude times time: 1 + 4 * 0.5 = 3.
    EXPECT_EQ(vortex.getVariable("vortexed").m_float, 3);
}

} // namespace
