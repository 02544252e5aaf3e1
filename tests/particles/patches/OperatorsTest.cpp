/*
 * Checks which engine key and patch name each menu index selects, how often a random operator
 * draws, and how the image operator turns pixels into locations. The fixture owns a stage. A test
 * adds its patch under the id "op", runs frames, and reads results from the engine side, either
 * through the operator behind the output port or through the objects it acts on. An input set on
 * the stage is judged only after a further frame.
 */
#include "particles/patches/operators/ParticleOperatorVectorImagePatch.h"
#include "tests/particles/patches/Matchers.h"
#include "tests/particles/patches/ParticleStage.h"

namespace {

class OperatorPatches : public testing::Test {
protected:
    // Looks the operator up afresh on each call and dereferences it, so "op" must exist and its
    // port must already hold an operator.
    ZEP_ValueOperator& op() { return stage.engineValue<ParticleOperatorPort>("op.outputOperator"); }

    /// Pairs of the patch's name and the operator's key.
    void expectMenu(const std::string& className, const std::vector<std::pair<std::string, std::string>>& items) {
        stage.add("op", className);
        ASSERT_TRUE(stage.frame());
        // Held from the first frame on. The key may change with the menu, but the output has to go
        // on carrying an equal wrapper value, which is compared after the whole menu has been
        // walked.
        const Value wrapper = stage.value("op.outputOperator");
        for (std::size_t type = 0; type < items.size(); ++type) {
            stage.set("op.inputType", type);
            ASSERT_TRUE(stage.frame());
            // The pair is compared because the key alone is ambiguous: "strength" belongs to index
            // 11, the vortex, and to index 17, the wind.
            EXPECT_EQ(std::pair(stage.patch("op").attributes().name, op().m_key.text()), items[type]);
        }
        EXPECT_EQ(stage.value("op.outputOperator"), wrapper);
        // Frees the id, so that a test can call this helper again for another class.
        stage.remove("op");
    }

    ParticleStage stage;
};

TEST_F(OperatorPatches, TheMenuChoosesTheKeyAndTheName) {
    expectMenu("ParticleOperatorNumberRandomPatch", {{"Random Object Age Limit", "agelimit"},
                                                     {"Random Object Age", "age"},
                                                     {"Random Object θ", "rotation"},
                                                     {"Random Object ω", "omega"},
                                                     {"Random Object Size", "size"},
                                                     {"Random Object Mass", "mass"},
                                                     {"Random Object Area", "area"},
                                                     {"Random Emitter Rate", "rate"},
                                                     {"Random Emitter Max Child Count", "maxcount"},
                                                     {"Random Vortex ε", "epsilon"},
                                                     {"Random Vortex Range", "range"},
                                                     {"Random Vortex Strength", "strength"},
                                                     {"Random Vortex Fade Range", "faderange"},
                                                     {"Random Vortex Max Force", "maxforce"},
                                                     {"Random Vortex Radial Force", "gravitate"},
                                                     {"Random Vortex Min Radius", "minradius"},
                                                     {"Random Damping Magnitude", "magnitude"},
                                                     {"Random Wind Strength", "strength"},
                                                     {"Random Wind Gust Strength", "gustiness"},
                                                     {"Random Wind Gust Frequency", "gustfreq"}});
    expectMenu("ParticleOperatorVectorRandomPatch", {{"Add Random Object Location", "addlocation"},
                                                     {"Add Random Object Velocity", "addvelocity"},
                                                     {"Random Object Color", "color"},
                                                     {"Random Object Location", "location"},
                                                     {"Random Object Velocity", "velocity"},
                                                     {"Random Gravity", "gravity"},
                                                     {"Random Vortex Axis", "axes"},
                                                     {"Random Wind Direction", "direction"}});
}

TEST_F(OperatorPatches, ASelfOperatorDrawsAnewForEachObjectInEachStep) {
    // Type 4 is the size in the number menu. The bounds are given in reverse, 5 to 3, and the
    // draws must still lie between 3 and 5.
    stage.add("op", "ParticleOperatorNumberRandomPatch", {{"inputType", 4}, {"inputMin", 5}, {"inputMax", 3}});
    for (const std::string id : {"a", "b"}) {
        stage.place(id, "ParticleParticlePatch");
        stage.wire("op.outputOperator", id + ".Self Operator 1");
    }
    std::set<float> sizes;
    for (int frame = 0; frame < 100; ++frame) {
        ASSERT_TRUE(stage.frame());
        sizes.insert({stage.object("a").m_size, stage.object("b").m_size});
    }
    // Two objects over 100 frames make 200 draws, and the set drops repeats. One draw shared by
    // both objects in a frame would give at most 100 sizes, while 190 leaves room for a few equal
    // floats.
    EXPECT_GT(sizes.size(), 190U);
    EXPECT_NEAR(*sizes.begin(), 3.1, 0.1);
    EXPECT_NEAR(*sizes.rbegin(), 4.9, 0.1);
}

TEST_F(OperatorPatches, TheImageOperatorWalksThePixelsFromTheFirstInEachFrame) {
    // The plug-in's own registration does not include this class, so it has to be registered
    // before it can be added by name.
    stage.bundles().manager().registerNodes<ParticleOperatorVectorImagePatch>();
    const PixelRGBAf blue{0, 0, 1};
    const PixelRGBAf red{1, 0, 0};
    // The walk takes one pixel per application. Blue pixels 0, 1 and 3 give (-0.5, -0.5), (0,
    // -0.5) and (0, 0), that is x / 2 - 0.5 and y / 2 - 0.5 in this 2 by 2 image. Red pixel 2
    // gives (100, 100, 100).
    stage.add("op", "ParticleOperatorVectorImagePatch",
              {{"inputType", 3}, {"inputImage", std::make_shared<QCImage>(2, 2, std::vector{blue, blue, red, blue})}});
    EXPECT_EQ(stage.patch("op").attributes().name, "Image Object Location");

    ZEP_Particle2 particle;
    const auto nextLocation = [&](ZEP_Operator& applied) {
        // No pixel of this image yields this location, so an operator that writes nothing shows up
        // as (9, 9, 9).
        particle.m_location = {9, 9, 9};
        applied.apply(&particle, 0);
        return particle.m_location;
    };
    ASSERT_TRUE(stage.frame());
    EXPECT_THAT(nextLocation(op()), IsAt(-0.5, -0.5, 0));
    ASSERT_TRUE(stage.frame());
    // The frame in between has put the walk back to pixel 0. Without one, the next call moves on
    // to pixel 1.
    EXPECT_THAT(nextLocation(op()), IsAt(-0.5, -0.5, 0));
    EXPECT_THAT(nextLocation(op()), IsAt(0, -0.5, 0));

    // An emitted copy's operator still has the pixels when the patch has let go of them.
    const std::unique_ptr<ZEP_Operator> copy = op().clone();
    stage.set("op.inputImage", {});
    ASSERT_TRUE(stage.frame());
    EXPECT_THAT(nextLocation(op()), IsAt(9, 9, 9));
    // The clone also took over the position of the walk. Two pixels were used up before it was
    // made, so it continues with pixel 2, the red one, and then pixel 3.
    EXPECT_THAT(nextLocation(*copy), IsAt(100, 100, 100));
    EXPECT_THAT(nextLocation(*copy), IsAt(0, 0, 0));
}

} // namespace
