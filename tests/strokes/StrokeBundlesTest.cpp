/*
 * Checks what the stroke patches have in common: the OpenGL state they leave behind, how they fail
 * without OpenGL, and how they report an error that was pending before their frame. Patches are
 * added to the stage one at a time and removed again, so the state read after a frame comes from a
 * single patch. The last test loads a further bundle and compares two patches with the noise class
 * called directly.
 */
#include "strokes/noise/Perlin.h"
#include "tests/strokes/StrokeTest.h"

namespace {

using StrokeBundles = StrokeTest;

// The three names that begin with "_Halvo_Ribbon" are treated as ribbons below, so a new name also
// chooses the defaults it is tested against.
const std::string patchClasses[] = {"_Halvo_RibbonPlugIn", "_Halvo_Ribbon_StructurePlugIn",
                                    "_Halvo_RibbonicParticlesPlugIn", "_Halvo_P_EmitterPlugIn",
                                    "_Halvo_KinectPrimitivePlugIn"};

TEST_F(StrokeBundles, NewPatchesRunAndSetTheBlendFunctionOfTheMenu) {
    using Factors = std::pair<GLenum, GLenum>;
    const Factors menu[] = {{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}, {GL_ONE, GL_ONE}, {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}};
    const auto factorsAfterFrame = [this] {
        EXPECT_TRUE(stage.frame());
        return Factors{currentEnum(GL_BLEND_SRC), currentEnum(GL_BLEND_DST)};
    };
    for (const std::string& className : patchClasses) {
        SCOPED_TRACE(className);
        const bool isRibbon = className.starts_with("_Halvo_Ribbon");
        stage.add("patch", className);
        // A new ribbon starts with the third item of the menu, the others with the second, which
        // adds colours.
        EXPECT_EQ(factorsAfterFrame(), menu[isRibbon ? 2 : 1]);
        EXPECT_EQ(glIsEnabled(GL_BLEND), isRibbon);
        // A depth of 1 shows that each matrix the patch pushed was popped again.
        EXPECT_EQ(currentEnum(GL_MODELVIEW_STACK_DEPTH), 1U);
        for (int item = 0; item < 3; ++item) {
            stage.set("patch.inputBlendMode", item);
            EXPECT_EQ(factorsAfterFrame(), menu[item]);
        }
        stage.remove("patch");
    }
    EXPECT_THAT(stage.log, testing::IsEmpty());
}

TEST(StrokeBundlesWithoutOpenGL, FailTheFrame) {
    for (const std::string& className : patchClasses) {
        // This stage is given no picture size, unlike the fixture's, and so has no OpenGL to draw
        // with.
        Stage stage({"_Halvo_Ribbon", "_Halvo_Particle_Tempest", "_Halvo_KinectPrimitive"});
        stage.add("patch", className);
        EXPECT_FALSE(stage.frame()) << className;
    }
}

TEST_F(StrokeBundles, ReportAPendingOpenGLErrorEachInItsOwnWay) {
    const struct {
        std::string className;
        std::vector<std::string> log;
        bool succeeds;
    } cases[] = {
        {"_Halvo_RibbonPlugIn", {"_Halvo_Ribbon: OpenGL error 0501"}, true},
        {"_Halvo_Ribbon_StructurePlugIn", {"_Halvo_Ribbon_Structure: OpenGL error 0501"}, true},
        {"_Halvo_RibbonicParticlesPlugIn", {"_Halvo_RibbonicParticles: OpenGL error 0501"}, true},
        {"_Halvo_P_EmitterPlugIn", {}, true},
        {"_Halvo_KinectPrimitivePlugIn", {"OpenGL error 0501"}, false},
    };
    for (const auto& each : cases) {
        stage.log.clear();
        stage.add("patch", each.className);
        // A negative width raises GL_INVALID_VALUE, 0501 in hexadecimal, and the error stays
        // pending until something asks for it.
        glLineWidth(-1);
        EXPECT_EQ(stage.frame(), each.succeeds) << each.className;
        EXPECT_EQ(stage.log, each.log);
        stage.remove("patch");
    }
}

TEST_F(StrokeBundles, TheEmitterAndLattiqKeepTheirOwnPerlinSampleSizesInOneProcess) {
    // The noise patch comes with this bundle, so both sizes of the Perlin template are in use in
    // the same process.
    stage.bundles().load(bundlePath("Lattiq"));
    // The emitter's own octaves, frequency and seed, with the range that leaves the noise as it is.
    stage.add("noise", "_Halvo_Structure_NoisePlugIn",
              {{"inputOctaves", 3}, {"inputFreq", 2}, {"inputSeed", 12345}, {"inputMin", -0.5}, {"inputMax", 0.5}});
    stage.add("emitter", "_Halvo_P_EmitterPlugIn",
              {{"inputEmit", true},
               {"inputMouseX", 0.3},
               {"inputMouseY", 0.2},
               {"inputPerlinMode", 1},
               {"inputNoiseForce", 10}});
    const DrawnVertex born = drawStrips().at(0);
    // The first frame shows where the particle is born, the second where one step of noise has
    // taken it.
    const DrawnVertex steered = drawStrips().at(0);

    const auto noiseOf = [](auto perlin, double x, double y) {
        float point[] = {static_cast<float>(x), static_cast<float>(y)};
        return perlin.perlin_noise_2D(point);
    };
    // The noise at the birthplace gives the direction, and the step is 0.011 long. The emitter
    // matches a table of 4 samples and the noise patch one of 1024. If they shared a size, one of
    // the comparisons would fail.
    const double angle = 5 * noiseOf(Perlin<4>(3, 2, 2, 12345), born.x, born.y);
    EXPECT_NEAR(steered.x - born.x, 0.011 * std::cos(angle), 3e-4);
    EXPECT_NEAR(steered.y - born.y, 0.011 * std::sin(angle), 3e-4);
    EXPECT_NEAR(pointByKey(stage.structure("noise.outputStructure"), 0).x,
                noiseOf(Perlin<1024>(3, 2, 1, 12345), 3.141516, 3.141516), 1e-6);
}

} // namespace
