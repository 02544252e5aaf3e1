#include "tests/strokes/StrokeTest.h"

namespace {

using StrokeBundles = StrokeTest;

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
        EXPECT_EQ(factorsAfterFrame(), menu[isRibbon ? 2 : 1]);
        EXPECT_EQ(glIsEnabled(GL_BLEND), isRibbon);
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
        glLineWidth(-1);
        EXPECT_EQ(stage.frame(), each.succeeds) << each.className;
        EXPECT_EQ(stage.log, each.log);
        stage.remove("patch");
    }
}

} // namespace
