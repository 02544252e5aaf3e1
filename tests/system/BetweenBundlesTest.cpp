// What one bundle makes, another takes: all six in one process.

#include "host/api/graphics/OpenGL.h"
#include "host/api/values/VertexStructure.h"
#include "tests/support/Feedback.h"
#include "tests/support/Stage.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

class BetweenBundles : public testing::Test {
protected:
    /// A scene whose one particle sets out from (-0.5, 0.25) to the right, at 6 units a second.
    void addScene(const Stage::Inputs& particle = {{"inputX", -0.5}, {"inputY", 0.25}, {"inputVx", 6}}) {
        stage.add("particle", "ParticleParticlePatch", particle);
        stage.add("scene", "ParticleScenePatch").setState(fromJson(R"({"objectArrayCount": 2})").structure());
        stage.wire("particle.outputObject", "scene.Object 1");
    }

    void addStructureRenderer() {
        stage.add("vertices", "ParticleRenderToStructurePatch");
        stage.wire("scene.outputScene", "vertices.inputScene");
    }

    std::vector<DrawnPrimitive> nextFrame() {
        return drawnBy([&] { EXPECT_TRUE(stage.frame()); });
    }

    void TearDown() override { EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR}); }

    Stage stage{productBundles, {.width = 80, .height = 60}};
};

TEST_F(BetweenBundles, ParticlesPassThroughAStructurePatchIntoRibbons) {
    addScene();
    addStructureRenderer();
    stage.add("lower", "_Halvo_Structure_TransformPlugIn", {{"inputOffsetY", -0.5}});
    stage.add("ribbon", "_Halvo_Ribbon_StructurePlugIn", {{"inputThickness", 0.01}});
    stage.wire("vertices.outputStructure", "lower.inputStructure");
    stage.wire("lower.outputStructure", "ribbon.inputStructure");
    ASSERT_TRUE(stage.frames(10));

    const std::vector<DrawnVertex> vertices = verticesOf(nextFrame());
    ASSERT_FALSE(vertices.empty());
    EXPECT_NEAR(std::ranges::min(vertices, {}, &DrawnVertex::x).x, -0.5, 1e-4);
    EXPECT_NEAR(std::ranges::max(vertices, {}, &DrawnVertex::x).x, 0.5, 1e-4);
    for (const DrawnVertex& vertex : vertices)
        EXPECT_NEAR(vertex.y, -0.25, 0.0101);
}

TEST_F(BetweenBundles, AGeneratedCircleHoldsABallAndEmitsTrailParticles) {
    stage.load(R"({
        "patches": [
            {"id": "circle", "class": "_Halvo_Structure_CirclePlugIn", "inputs": {"inputRadius": 0.5, "inputSubdivisions": 64}},
            {"id": "cage", "class": "QVBox2DBodyWithLineStructurePlugIn", "inputs": {"inputFill": false}},
            {"id": "ball", "class": "QVBox2DBodySimplePlugIn", "inputs": {"inputType": 1, "inputWidthOrRadius": 0.1}},
            {"id": "world", "class": "QVBox2DWorldPlugIn", "state": {"objectsInputs": 2}},
            {"id": "info", "class": "QVBox2DBodyInfoPlugIn"},
            {"id": "sparks", "class": "_Halvo_P_EmitterPlugIn", "inputs": {"inputStructureEmit": true}}],
        "wires": [["circle.outputStructure", "cage.inputVertices"], ["circle.outputStructure", "sparks.inputStructure"],
                  ["cage.outputBody", "world.object_0"], ["ball.outputBody", "world.object_1"],
                  ["ball.outputBody", "info.inputObject"]]})");
    const std::vector<DrawnVertex> sparks = verticesOf(nextFrame());
    EXPECT_EQ(sparks.size(), 64U);
    for (const DrawnVertex& spark : sparks)
        EXPECT_NEAR(std::hypot(spark.x, spark.y), 0.5, 0.0101);

    stage.remove("sparks");
    ASSERT_TRUE(stage.frames(240));
    EXPECT_NEAR(stage.number("info.outputY"), -0.4, 0.01);
}

TEST_F(BetweenBundles, ANumberStructureIsATriangleThatParticlesBounceOff) {
    addScene({{"inputY", 0.5}, {"inputVy", -3}});
    addStructureRenderer();
    // The sums are text; the triangle lies in the plane y = 0.
    stage.add("sums", "_Halvo_Structure_MATH_1DPlugIn",
              {{"inputStructureA", fromJson("[-1, -2, -1, 1, -2, -1, 0, -2, 1]")},
               {"inputStructureB", fromJson("[0, 2, 0, 0, 2, 0, 0, 2]")}});
    stage.add("floor", "ParticleColliderPatch");
    stage.wire("sums.outputStructure", "floor.inputFaces");
    stage.wire("floor.outputObject", "scene.Object 2");

    double height = 0;
    for (int frame = 0; frame < 30; ++frame) {
        ASSERT_TRUE(stage.frame());
        height = pointByKey(stage.structure("vertices.outputStructure"), 0).y;
        ASSERT_GT(height, 0);
    }
    EXPECT_GT(height, 1);
}

TEST_F(BetweenBundles, ClientArraysDrawAfterTheBufferObjectRenderer) {
    addScene();
    stage.add("buffers", "ParticleRendererVBOPatch", {{"inputRenderType", 0}, {"inputSize", 2}});
    stage.wire("scene.outputScene", "buffers.inputScene");
    stage.add("sparks", "_Halvo_P_EmitterPlugIn", {{"inputEmit", true}, {"inputMouseX", 0.5}});
    const auto depth = std::make_shared<QCImage>(2, 2, std::vector<PixelRGBAf>{{}, {}, {}, {0.5, 0.5, 0.5}});
    stage.add("cloud", "_Halvo_KinectPrimitivePlugIn", {{"inputImage", depth}, {"inputZmax", 1}});

    const auto at = [](double x, double y) {
        return testing::AllOf(testing::Field(&DrawnVertex::x, testing::DoubleNear(x, 0.011)),
                              testing::Field(&DrawnVertex::y, testing::DoubleNear(y, 0.011)));
    };
    EXPECT_THAT(verticesOf(nextFrame()), testing::ElementsAre(at(-0.5, 0.25), at(0.5, 0), at(0, 0)));
}

} // namespace
