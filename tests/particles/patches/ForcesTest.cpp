/*
 * Each force patch is added with a set of inputs, run for a frame, and judged by the fields of the
 * engine object it gives out. The helper made() does those steps and returns a reference to the
 * object, which later lines read again after more frames, so the patches must update their force
 * in place. The tests cover the plain passing of inputs, values that arrive altered, and
 * directions, which are brought to length one from inputs of extreme size.
 */
#include "particles/engine/forces/ZEP_Boid.h"
#include "particles/engine/forces/ZEP_Damping.h"
#include "particles/engine/forces/ZEP_Explosion.h"
#include "particles/engine/forces/ZEP_Gravitate.h"
#include "particles/engine/forces/ZEP_Gravity.h"
#include "particles/engine/forces/ZEP_Vortex.h"
#include "particles/engine/forces/ZEP_Wind.h"
#include "tests/particles/patches/Matchers.h"
#include "tests/particles/patches/ParticleStage.h"

namespace {

using testing::ElementsAre;

class ForcePatches : public testing::Test {
protected:
    /// Also checks that the inputs of the patch's base get through.
    template <class Force>
    const Force& made(const std::string& id, const std::string& className, const Stage::Inputs& inputs) {
        stage.add(id, className, inputs);
        stage.set(id + ".inputAgeLimit", 77);
        // Some of these patches have no port for the mass. Their force must then keep a mass of 1
        // and be invisible, while one with the port takes the 88 and is visible.
        const bool hasBody = stage.patch(id).portForKey("inputMass");
        if (hasBody)
            stage.set(id + ".inputMass", 88);
        EXPECT_TRUE(stage.frame());
        // The reference belongs to the patch's object and is good for as long as the patch keeps
        // it.
        const Force& force = stage.object<Force>(id);
        EXPECT_EQ(force.m_ageLimit, 77) << id;
        EXPECT_EQ(force.m_mass, hasBody ? 88 : 1) << id;
        EXPECT_EQ(force.m_visible, hasBody) << id;
        return force;
    }

    ParticleStage stage;
};

TEST_F(ForcePatches, GiveTheirInputsToTheirForces) {
    // `inputGy` isn't given, so -9.8 is the patch's own default.
    EXPECT_THAT(made<ZEP_Gravity>("gravity", "ParticleForceGravityPatch", {{"inputGx", 1}, {"inputGz", 3}}).m_gravity,
                IsAt(1, -9.8, 3));
    // Not every value passes unchanged: -9 arrives as -5.
    EXPECT_EQ(made<ZEP_Damping>("damping", "ParticleForceDampingPatch", {{"inputMagnitude", -9}}).m_magnitude, -5);

    // Each input gets a different number, so two fields swapped by the patch would show.
    const auto& blast =
        made<ZEP_Explosion>("blast", "ParticleForceExplosionPatch", {{"inputRange", 2}, {"inputMagnitude", 3}});
    EXPECT_THAT((std::array{blast.m_range, blast.m_magnitude}), ElementsAre(2, 3));

    const auto& wind = made<ZEP_Wind>("wind", "ParticleForceWindPatch",
                                      {{"inputStrength", 2}, {"inputGustStrength", 30}, {"inputGustFrequency", 4}});
    // The gust strength of 30 arrives as 20; the other two pass unchanged.
    EXPECT_THAT((std::array{wind.m_strength, wind.m_gustiness, wind.m_gustFrequency}), ElementsAre(2, 20, 4));

    const auto& pull = made<ZEP_Gravitate>(
        "pull", "ParticleForceGravitatePatch",
        {{"inputEpsilon", 3}, {"inputMagnitude", 4}, {"inputRange", 5}, {"inputDecayPower", 6}, {"inputMaxForce", 7}});
    EXPECT_THAT((std::array{pull.m_epsilon, pull.m_magnitude, pull.m_range, pull.m_decayPower, pull.m_maxForce}),
                ElementsAre(3, 4, 5, 6, 7));

    const auto& boid = made<ZEP_Boid>("boid", "ParticleForceBoidPatch",
                                      {{"inputEpsilon", 2},
                                       {"inputRange", 3},
                                       {"inputSeparation", 4},
                                       {"inputAlignment", 5},
                                       {"inputCohesion", 6},
                                       {"inputMaxForce", 7}});
    EXPECT_THAT((std::array{boid.m_epsilon, boid.m_range, boid.m_separation, boid.m_alignment, boid.m_cohesion,
                            boid.m_maxForce}),
                ElementsAre(2, 3, 4, 5, 6, 7));
}

TEST_F(ForcePatches, TheVortexUsesItsRotationSpinAndSizeTwice) {
    const auto& v = made<ZEP_Vortex>("vortex", "ParticleForceVortexPatch",
                                     {{"inputEpsilon", 0.125},
                                      {"inputRange", 2},
                                      {"inputStrength", 0.5},
                                      {"inputFadeRange", 0.25},
                                      {"inputMaxForce", 3},
                                      {"inputRadialForce", 4},
                                      {"inputMinRadius", 5},
                                      {"inputTheta", 6},
                                      {"inputOmega", 7},
                                      {"inputSize", 8}});
    // The strength given as 0.5 reads 1 here, while the other inputs arrive as they are.
    EXPECT_THAT(
        (std::array{v.m_epsilon, v.m_range, v.m_strength, v.m_fadeRange, v.m_maxForce, v.m_gravitate, v.m_minRadius}),
        ElementsAre(0.125, 2, 1, 0.25, 3, 4, 5));
    EXPECT_THAT((std::array{v.m_rotation, v.m_omega, v.m_size}), ElementsAre(6, 7, 8));
    // The second use of the three inputs: theta 6 gives 24 and omega 7 gives 28, both times four,
    // and the size 8 is also the height.
    EXPECT_THAT((std::array<double, 3>{v.m_vortexed, v.m_magnitude, v.m_height}), ElementsAre(24, 28, 8));
    EXPECT_TRUE(v.m_heightSet);
}

TEST_F(ForcePatches, DirectionsChangeByComponentAndHaveLengthOne) {
    const Vector3f& axis = made<ZEP_Vortex>("vortex", "ParticleForceVortexPatch", {{"inputNz", 2}}).m_axes;
    EXPECT_THAT(axis, IsAt(0, 0, 1));
    // The frame inside the next made() brings this to the vortex. A direction of length zero must
    // stay zero and not turn into NaN by division.
    stage.set("vortex.inputNz", 0);
    const Vector3f& direction = made<ZEP_Wind>("wind", "ParticleForceWindPatch", {{"inputNx", 5}}).m_direction;
    EXPECT_THAT(axis, IsAt(0, 0, 0));

    stage.set("wind.inputNy", 1);
    ASSERT_TRUE(stage.frame());
    // The new component joins the direction already brought to length one, (1, 0, 0), and not the
    // input 5: (1, 1, 0) becomes two equal parts.
    EXPECT_THAT(direction, IsAt(std::sqrt(0.5), std::sqrt(0.5), 0));

    stage.set("wind.inputNy", NAN);
    ASSERT_TRUE(stage.frame());
    // NaN would spread to every component if the old direction were built upon. After it the
    // direction comes from the inputs themselves: 5 and 12 have the length 13.
    stage.set("wind.inputNy", 12);
    ASSERT_TRUE(stage.frame());
    EXPECT_THAT(direction, IsAt(5 / 13.0, 12 / 13.0, 0));
}

TEST_F(ForcePatches, DirectionsOfAnyFiniteSizeHaveLengthOne) {
    const Vector3f& axis = made<ZEP_Vortex>("vortex", "ParticleForceVortexPatch", {}).m_axes;
    const Vector3f& direction = made<ZEP_Wind>("wind", "ParticleForceWindPatch", {}).m_direction;
    // The last is beyond the range of a float.
    for (const double size : {1e20, 1e-23, 1e39, -1e300}) {
        // Squaring is what fails first: 1e20 squared exceeds a float and 1e-23 squared vanishes in
        // one, 1e39 doesn't fit a float at all, and -1e300 squared exceeds even a double.
        stage.set("vortex.inputNz", size);
        stage.set("wind.inputNx", size);
        stage.set("wind.inputNy", 0.75 * size);
        ASSERT_TRUE(stage.frames(2));
        EXPECT_THAT(axis, IsAt(0, 0, std::copysign(1, size))) << size;
        // The parts 1 and 0.75 have the length 1.25, which gives 0.8 and 0.6 at any scale, with
        // the sign of the input.
        EXPECT_THAT(direction, IsAt(std::copysign(0.8, size), std::copysign(0.6, size), 0)) << size;
    }
}

} // namespace
