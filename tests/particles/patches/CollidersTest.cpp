/*
 * Each test builds a small scene around a collider patch, sends a particle at it where motion
 * matters, and compares the velocity that comes out with the expected one. The flight helper
 * restarts the particle for every shot, so one test can fire several times at a collider whose
 * inputs change in between. The engine object behind the patch is read directly for what a flight
 * can't show: its vertices, its box and whether it was committed. Inputs reach that object with
 * the next frame, so a frame has to run between a change and its check.
 */
#include "particles/engine/collision/ZEP_OpcodeCollision.h"
#include "tests/particles/patches/Matchers.h"
#include "tests/particles/patches/ParticleStage.h"

namespace {

class ColliderPatches : public testing::Test {
protected:
    ZEP_OpcodeCollision& collider() { return stage.object<ZEP_OpcodeCollision>("collider"); }

    /// The velocity of a new particle, a second after it set out towards the plane y = 0 from the height `y`.
    Vector3f velocityAfterFlightFrom(double y) {
        stage.set("p.inputY", y);
        // At twice the height per second the plane is reached after half a second from either
        // side: 1 gives -2 and -1 gives 2.
        stage.set("p.inputVy", -2 * y);
        stage.restart("p");
        EXPECT_TRUE(stage.frames(60));
        return stage.object("p").m_velocity;
    }

    ParticleStage stage;
};

TEST_F(ColliderPatches, ParticlesBounceOffAQuadAndPassItsCulledBack) {
    stage.place("collider", "ParticleColliderQuadPatch", {{"inputBounce", 0.5}, {"inputDrag", 0.25}});
    stage.place("p", "ParticleParticlePatch", {{"inputVx", 0.4}});
    // The bounce of 0.5 turns -2 into 1, and the drag of 0.25 leaves 0.75 * 0.4 = 0.3 along the
    // plane.
    EXPECT_THAT(velocityAfterFlightFrom(1), IsAt(0.3, 1, 0));
    EXPECT_THAT(velocityAfterFlightFrom(-1), IsAt(0.3, -1, 0));

    stage.set("collider.inputBackfaceCulling", true);
    EXPECT_THAT(velocityAfterFlightFrom(1), IsAt(0.3, 1, 0));
    EXPECT_THAT(velocityAfterFlightFrom(-1), IsAt(0.4, 2, 0));
}

TEST_F(ColliderPatches, TheQuadIsRebuiltOnlyWhenItsShapeChanges) {
    stage.add("collider", "ParticleColliderQuadPatch");
    ASSERT_TRUE(stage.frame());
    EXPECT_EQ(collider().m_commitBox, (ZEP_BoundingBox{{-1.5, -1, -1.5}, {1.5, 1, 1.5}}));
    EXPECT_TRUE(collider().m_visible);
    EXPECT_EQ(collider().m_color, (ZEP_Rgba{0.8f, 1, 0.8f, 0.5f, 0.5f}));

    // The emptied box is a marker: it stays empty unless the patch builds the shape again.
    collider().m_commitBox = {};
    stage.set("collider.inputBounce", 2);
    stage.set("collider.inputVisible", false);
    ASSERT_TRUE(stage.frame());
    EXPECT_EQ(collider().m_commitBox, ZEP_BoundingBox{});
    EXPECT_FALSE(collider().m_visible);

    stage.set("collider.inputY4", 3);
    ASSERT_TRUE(stage.frame());
    EXPECT_EQ(collider().m_vertices,
              (std::vector<Vector3f>{{-0.5, 0, -0.5}, {-0.5, 0, 0.5}, {0.5, 0, 0.5}, {0.5, 3, -0.5}}));
    stage.set("collider.inputRange", 0.5);
    ASSERT_TRUE(stage.frame());
    // The box is the corners grown by the range: 0.5 + 0.5 = 1 sideways and 3 + 0.5 = 3.5 at the
    // raised corner.
    EXPECT_EQ(collider().m_commitBox, (ZEP_BoundingBox{{-1, -0.5, -1}, {1, 3.5, 1}}));
}

TEST_F(ColliderPatches, TrianglesAreReadByKeyWithZeroForWhatIsMissing) {
    stage.place(
        "collider", "ParticleColliderPatch",
        {{"inputBounce", 0.5},
         {"inputFaces",
          fromJson(R"({"9": 7, "0": -1, "1": 0, "2": -1, "3": 0, "4": 0, "5": "2.5", "6": 1, "7": 0, "8": -1})")}});
    stage.place("p", "ParticleParticlePatch");
    EXPECT_THAT(velocityAfterFlightFrom(1), IsAt(0, 1, 0));
    // Ten numbers fill three vertices and the x of a fourth; zeros complete the second triangle.
    // Order in the JSON doesn't matter, and the text "2.5" counts as a number.
    EXPECT_EQ(collider().m_vertices, (std::vector<Vector3f>{{-1, 0, -1}, {0, 0, 2.5}, {1, 0, -1}, {7, 0, 0}, {}, {}}));
    EXPECT_EQ(collider().m_commitBox, (ZEP_BoundingBox{{-1e10, -1e10, -1e10}, {1e10, 1e10, 1e10}}));

    stage.set("collider.inputFaces", {});
    EXPECT_THAT(velocityAfterFlightFrom(1), IsAt(0, -2, 0));
    EXPECT_TRUE(collider().m_committed);
}

} // namespace
