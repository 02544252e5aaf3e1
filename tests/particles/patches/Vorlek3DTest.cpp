#include "particles/engine/collision/ZEP_OpcodeCollision.h"
#include "tests/particles/patches/Drawn.h"
#include "tests/particles/patches/Matchers.h"
#include "tests/particles/patches/ParticleStage.h"

#include <numbers>

namespace {

using testing::ElementsAre;

/// A triangle around the origin in the plane y = 0.
const Stage::Inputs floorMesh{{"inputVertices", fromJson("[-1, 0, -1,  0, 0, 1,  1, 0, -1]")},
                              {"inputFaces", fromJson("[0, 1, 2]")}};
/// The ends of the three axes, 0.1, 0.2 and 0.3 long.
const Stage::Inputs axesMesh{{"inputVertices", fromJson("[0.1, 0, 0,  0, 0.2, 0,  0, 0, 0.3]")},
                             {"inputFaces", fromJson("[0, 1, 2]")}};

TEST(Vorlek3D, TheBundlesCollideAndDrawTogetherInEitherOrder) {
    // Loading the bundles both ways round shows that neither relies on the other being there
    // first.
    for (const auto& order : {std::vector<std::string>{"Vorlek3D", "Sparkwerk"}, {"Sparkwerk", "Vorlek3D"}}) {
        Stage stage(order, {.width = 64, .height = 64});
        stage.add("floor", "MeshSourcePatch", floorMesh);
        stage.add("shape", "MeshSourcePatch", axesMesh);
        // The wires name floor and shape, so those two have to be on the stage before this loads.
        stage.load(R"({
            "patches": [
                {"id": "p", "class": "ParticleParticlePatch", "inputs": {"inputY": 0.5, "inputVy": -1, "inputColor": [0, 1, 0, 1]}},
                {"id": "collider", "class": "ParticleColliderVorlek3DPatch", "inputs": {"inputBounce": 0.5}},
                {"id": "scene", "class": "ParticleScenePatch", "state": {"objectArrayCount": 2}},
                {"id": "draw", "class": "ParticleRenderAsVorlek3DObjectsPatch"}],
            "wires": [
                ["floor.outputObject", "collider.inputObject"], ["shape.outputObject", "draw.inputObject"],
                ["p.outputObject", "scene.Object 1"], ["collider.outputObject", "scene.Object 2"],
                ["scene.outputScene", "draw.inputScene"]]})");
        ASSERT_TRUE(stage.frames(60));

        // It turned within 0.17 of the floor and has risen since, at 0.5 for about 0.65 seconds.
        const std::vector<DrawnVertex> drawn = verticesOf(drawnBy([&] { stage.frame(); }));
        ASSERT_EQ(drawn.size(), 3U);
        EXPECT_NEAR(drawn[0].y, 0.48, 0.05);
        // The mesh's y axis follows the velocity, so its end lies 0.2 above the end of the x axis
        // only while the particle rises; a falling one would turn it downwards.
        EXPECT_NEAR(drawn[1].y - drawn[0].y, 0.2, nearEnough);
        EXPECT_THAT((std::array{drawn[0].red, drawn[0].green}), ElementsAre(0, 1));
        // Both ports carry objects, but a particle is no mesh, so the wire is refused.
        EXPECT_THROW(stage.wire("p.outputObject", "draw.inputObject"), Unusable);
    }
}

TEST(Vorlek3D, TheColliderSkipsBrokenFacesAndKeepsItsLastMesh) {
    ParticleStage stage({}, {"Vorlek3D"});
    stage.add("mesh", "MeshSourcePatch", floorMesh);
    // With three vertices, the first face fails on index 3 and the third on -1, which leaves the
    // second and the fourth.
    stage.set("mesh.inputFaces", fromJson("[0, 1, 3,  2, 1, 0,  -1, 1, 2,  0, 1, 2]"));
    stage.add("collider", "ParticleColliderVorlek3DPatch");
    stage.wire("mesh.outputObject", "collider.inputObject");
    const auto trianglesWithCount = [&](int faceCount) {
        stage.set("mesh.inputFaceCount", faceCount);
        EXPECT_TRUE(stage.frame());
        return stage.object<ZEP_OpcodeCollision>("collider").m_triangles.size();
    };
    // A count of 1000 is cut to the four faces that exist, two of them usable. A count of 3 leaves
    // out the last face, so just (2, 1, 0) remains.
    EXPECT_EQ(trianglesWithCount(1000), 2U);
    EXPECT_EQ(trianglesWithCount(3), 1U);

    stage.unwire("collider.inputObject");
    // Changes another input while no mesh is wired, so that the patch has work to do with the mesh
    // it kept.
    stage.set("collider.inputBackfaceCulling", true);
    ASSERT_TRUE(stage.frame());
    const auto& collider = stage.object<ZEP_OpcodeCollision>("collider");
    // These are the corners in the order of the face (2, 1, 0), not in that of the mesh's vertex
    // list. The box below is the one the mesh reports, far larger than the triangle.
    EXPECT_EQ(collider.m_vertices, (std::vector<Vector3f>{{1, 0, -1}, {0, 0, 1}, {-1, 0, -1}}));
    EXPECT_EQ(collider.m_commitBox, (ZEP_BoundingBox{{-1, -2, -3}, {4, 5, 6}}));
}

class MeshRenderer : public testing::Test {
protected:
    MeshRenderer() {
        // The size of 9 is there to be ignored: the tests expect the mesh at its own scale around
        // x = 0.5.
        stage.place("p", "ParticleParticlePatch", {{"inputX", 0.5}, {"inputSize", 9}});
        stage.add("mesh", "MeshSourcePatch", axesMesh);
        stage.render("ParticleRenderAsVorlek3DObjectsPatch");
        stage.wire("mesh.outputObject", "draw.inputObject");
    }

    std::vector<std::string> callsOfFrame() {
        EXPECT_TRUE(stage.frameAt(0));
        // Takes the log and leaves it empty, so each call returns just what was logged since the
        // last one.
        return std::exchange(stage.log, {});
    }

    ParticleStage stage{{.width = 64, .height = 64}, {"Vorlek3D"}};
};

// Moving along +z, the heading is -90 degrees and the tilt 90: x goes to +y, y to +z and z to +x. A quarter turn about
// the x axis then takes +y to +z, and +z to -y.
TEST_F(MeshRenderer, TurnsTheMeshAlongTheVelocityAndThenAboutX) {
    stage.set("p.inputVz", 2);
    stage.set("p.inputTheta", std::numbers::pi / 2);
    const std::vector<DrawnVertex> drawn = stillFrame(stage);
    ASSERT_EQ(drawn.size(), 3U);
    // The x end goes 0.1 to +y and then to +z. The y end goes 0.2 to +z and then to -y. The z end
    // goes 0.3 to +x, which the second turn leaves alone, giving 0.5 + 0.3 = 0.8.
    EXPECT_THAT(positionOf(drawn[0]), IsAt(0.5, 0, 0.1));
    EXPECT_THAT(positionOf(drawn[1]), IsAt(0.5, -0.2, 0));
    EXPECT_THAT(positionOf(drawn[2]), IsAt(0.8, 0, 0));
}

TEST_F(MeshRenderer, SelectsANewMeshInTheNextFrameThatDrawsAndWorksOnNormalsInEach) {
    EXPECT_THAT(callsOfFrame(), ElementsAre("setObject"));
    stage.set("draw.inputNormals", 1);
    // No setObject appears, since the renderer already holds this mesh.
    EXPECT_THAT(callsOfFrame(), ElementsAre("calculateNormals"));
    stage.set("draw.inputNormals", 2);
    EXPECT_THAT(callsOfFrame(), ElementsAre("smoothNormals"));

    stage.unwire("draw.inputScene");
    // The mesh is renewed while nothing is drawn. The change must not get lost: the next frame
    // with a scene hands it over, after the work on its normals.
    stage.restart("mesh");
    EXPECT_THAT(callsOfFrame(), ElementsAre());
    stage.wire("scene.outputScene", "draw.inputScene");
    EXPECT_THAT(callsOfFrame(), ElementsAre("smoothNormals", "setObject"));
    // A restarted drawing patch has to select the mesh again, although the mesh is the same.
    stage.restart("draw");
    EXPECT_THAT(callsOfFrame(), ElementsAre("smoothNormals", "setObject"));

    stage.unwire("draw.inputObject");
    EXPECT_TRUE(stillFrame(stage).empty());
}

} // namespace
