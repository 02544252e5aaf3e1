/*
 * Checks the mesh collider from its faces up to its effect on bodies in a scene. A mesh is filled,
 * committed together with a region, and from then on each step of the collider looks for bodies in
 * the boxes that the region reaches and turns back those about to hit a face. The last tests skip
 * the scene and put rays straight to ZEP_TriangleTree, comparing it with a slow but simple
 * calculation in double precision. Random numbers come from a fixed seed, so a failure can be
 * repeated.
 */
#include "particles/engine/collision/ZEP_OpcodeCollision.h"
#include "tests/particles/engine/EngineTesting.h"

#include <random>

namespace {

constexpr float frame = 1.0f / 60;

/// A square of side 2 in the plane z = 0, facing +z.
void makeFloor(ZEP_OpcodeCollision& collider, bool culling,
               const ZEP_BoundingBox& region = ZEP_BoundingBox::around({}, 100)) {
    // Committing an already committed mesh keeps the old region, so a collider used again has to
    // be cleared first. The corners run anticlockwise seen from +z, which makes the normal point
    // there.
    collider.clearMesh();
    collider.addQuad({-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0});
    EXPECT_TRUE(collider.meshCommit(culling, region));
}

// Remembers the normal it was given; the vector stays zero as long as nothing was hit.
struct Body final : ZEP_Particle2 {
    void onCollision(const Vector3f& normal) override { hitNormal = normal; }
    Vector3f hitNormal;
};

TEST(Collider, ReflectsWhatWouldReachItWithinFourSteps) {
    struct Case {
        const char* what;
        Vector3f offset, velocity, after;
        bool culling = false;
        float bounce = 1, drag = 0;
    };
    // At speed 10 four steps cover 4 * 10 / 60 = 0.667, and the limit between 0.76 and 0.77 fits
    // that plus 0.1. The same margin lets the creeping body hit from 0.09 away. Bounce scales the
    // part along the normal, 10 * 0.5 = 5, and drag takes its share of the part along the face, 4
    // * (1 - 0.25) = 3.
    const Case cases[] = {
        {"just too far", {0, 0, 0.77f}, {0, 0, -10}, {0, 0, -10}},
        {"just in reach, over the diagonal", {0, 0, 0.76f}, {0, 0, -10}, {0, 0, 10}},
        {"creeping", {0.5f, -0.5f, 0.09f}, {0, 0, -1e-3f}, {0, 0, 1e-3f}},
        {"at rest", {0, 0, 0}, {}, {}},
        {"leaving", {0, 0, 0.1f}, {0, 0, 10}, {0, 0, 10}},
        {"passing beside", {1.1f, 0, 0.5f}, {0, 0, -10}, {0, 0, -10}},
        {"with bounce and drag", {-0.5f, 0.5f, 0.5f}, {4, 0, -10}, {3, 0, 5}, true, 0.5f, 0.25f},
        {"from behind", {0, 0, -0.5f}, {0, 0, 10}, {0, 0, -10}},
        {"from behind, culled", {0, 0, -0.5f}, {0, 0, 10}, {0, 0, 10}, true},
    };
    for (const Case& c : cases) {
        ZEP_SceneBox scene;
        ZEP_OpcodeCollision collider;
        makeFloor(collider, c.culling);
        // The vertices are relative to the collider, so the floor moves with it to y = 4.
        collider.m_location = {0, 4, 0};
        collider.m_bounce = c.bounce;
        collider.m_drag = c.drag;
        Body body;
        body.m_location = collider.m_location + c.offset;
        body.m_velocity = c.velocity;
        scene.addNewObject(&collider);
        scene.addNewObject(&body);
        // Only the collider steps, so the body's position stays put and its velocity changes by
        // the collision alone.
        collider.step(frame);
        EXPECT_THAT(body.m_velocity, IsNear(c.after.x, c.after.y, c.after.z)) << c.what;
        // The normal is that of the face, +z, even for a body that comes from behind.
        EXPECT_THAT(body.hitNormal, IsNear(0, 0, c.after == c.velocity ? 0 : 1)) << c.what;
    }
}

TEST(Collider, EveryFiniteFaceHasAUnitNormal) {
    const float tilted = 1 / std::sqrt(3.0f);
    // In single precision, the edges' products or their squares overflow, or the squares vanish.
    for (const float size : {1e10f, 3e19f, 3e38f, 1e-20f, 1e-40f}) {
        ZEP_SceneBox scene;
        ZEP_OpcodeCollision collider;
        collider.addQuad({-size, -size, 0}, {size, -size, 0}, {size, size, 0}, {-size, size, 0});
        collider.addTriangle({size, 0, 0}, {0, size, 0}, {0, 0, size});
        EXPECT_THAT(collider.m_normals,
                    testing::ElementsAre(IsNear(0, 0, 1), IsNear(0, 0, 1), IsNear(tilted, tilted, tilted)))
            << size;

        EXPECT_TRUE(collider.meshCommit(false, ZEP_BoundingBox::around({}, 1)));
        Body body;
        // The body comes down along x = y = 0, which lies on the quad at any size, however small.
        body.m_location = {0, 0, 0.5f};
        body.m_velocity = {0, 0, -10};
        scene.addNewObject(&collider);
        scene.addNewObject(&body);
        collider.step(frame);
        EXPECT_THAT(body.m_velocity, IsNear(0, 0, 10)) << size;
    }
}

TEST(Collider, IsInertUntilCommittedAndItsCloneCollidesAtOnce) {
    ZEP_SceneBox scene;
    auto collider = std::make_unique<ZEP_OpcodeCollision>();
    Body body;
    body.m_location = {0, 0, 0.5f};
    body.m_velocity = {0, 0, -10};
    scene.addNewObject(collider.get());
    scene.addNewObject(&body);

    makeFloor(*collider, false);
    collider->clearMesh();
    // Clearing also takes back the commit. Until the next one a step does nothing at all, not even
    // ageing.
    collider->step(frame);
    EXPECT_EQ(collider->m_age, 0);
    EXPECT_TRUE(collider->meshCommit(false, ZEP_BoundingBox::around({}, 1)));
    // The second commit succeeds without effect: the region stays the one of half-width 1.
    EXPECT_TRUE(collider->meshCommit(false, ZEP_BoundingBox::around({}, 2)));
    EXPECT_EQ(collider->m_commitBox.m_high.x, 1);
    collider->step(frame);
    EXPECT_EQ(collider->m_age, frame);
    // An empty mesh may be committed. The collider then ages normally and hits nothing.
    EXPECT_EQ(body.m_velocity.z, -10);

    makeFloor(*collider, false);
    collider->m_velocity = {0, 0, -1}; // Its own ray starts on its own face.
    const std::unique_ptr<ZEP_Object> clone = collider->clone();
    // The source is destroyed before the clone steps, so the clone must not depend on the source's
    // mesh or tree.
    collider.reset();
    clone->step(frame);
    EXPECT_EQ(body.m_velocity.z, 10);
    EXPECT_EQ(clone->m_velocity.z, -1);
}

TEST(Collider, SearchesOnlyTheBoxesThatItsRegionReaches) {
    ZEP_SceneBox scene;
    ZEP_OpcodeCollision collider;
    Body left, right;
    collider.m_location = {0.1f, 5, 5};
    left.m_location = {-0.5f, 5, 5.05f};
    right.m_location = {0.5f, 5, 5.05f};
    for (ZEP_Object* object : std::initializer_list<ZEP_Object*>{&collider, &left, &right})
        scene.addNewObject(object);
    // The split puts left and right into different boxes. In a single box, each region that
    // reached it would find both.
    advanceSplitting(scene, 0, 2);

    // The first region starts at x = 1 and the right body is at 0.5, yet it is hit: the region
    // chooses whole boxes, not single bodies.
    const std::tuple<ZEP_BoundingBox, float, float> cases[] = {
        {{{1, 1, 1}, {9, 9, 9}}, -1, 1}, {{{-9, 1, 1}, {-1, 9, 9}}, 1, -1}, {{{-1, 1, 1}, {1, 9, 9}}, 1, 1}};
    for (const auto& [region, leftAfter, rightAfter] : cases) {
        makeFloor(collider, false, region);
        // A hit in the case before has reversed a velocity, so both start afresh.
        left.m_velocity = right.m_velocity = {0, 0, -1};
        collider.step(frame);
        EXPECT_EQ(left.m_velocity.z, leftAfter);
        EXPECT_EQ(right.m_velocity.z, rightAfter);
    }
}

// Random vectors, an empty mesh and a reference answer for the tests of the tree, which use the
// mesh only as a holder of vertices and triangles.
class TriangleTree : public testing::Test {
protected:
    Vector3f within(float reach) {
        std::uniform_real_distribution<float> component(-reach, reach);
        return {component(random), component(random), component(random)};
    }

    /// Where the ray meets the face's plane, if that is on the inner side of all three edges; else infinity.
    double distanceTo(std::size_t face, const ZEP_Ray& ray, bool culling) const {
        const auto precise = [](const Vector3f& v) { return Vector3T<double>{v.x, v.y, v.z}; };
        const auto corner = [&](int index) { return precise(mesh.m_vertices[mesh.m_triangles[face][index % 3]]); };
        const auto normal = cross(corner(1) - corner(0), corner(2) - corner(0));
        const double approach = dot(normal, precise(ray.direction));
        // A ray parallel to the plane divides by zero. Whether that gives an infinity or
        // not-a-number, the result below is infinity, which means no hit.
        const double distance = dot(normal, corner(0) - precise(ray.origin)) / approach;
        const auto point = precise(ray.origin) + distance * precise(ray.direction);
        // A positive approach means that the ray runs along with the normal and so meets the back,
        // which culling leaves out.
        bool hits = distance >= 0 && distance <= ray.reach && !(culling && approach > 0);
        for (int edge = 0; edge < 3; ++edge)
            hits = hits && dot(normal, cross(corner(edge + 1) - corner(edge), point - corner(edge))) >= 0;
        return hits ? distance : infinity;
    }

    std::mt19937 random{5};
    ZEP_OpcodeCollision mesh;
};

TEST_F(TriangleTree, FindsWhatALoopOverAllTrianglesFinds) {
    int hits = 0;
    for (int count : {1, 2, 4, 5, 16, 17, 63, 300, 1500}) {
        mesh.clearMesh();
        for (int i = 0; i < count; ++i) {
            const Vector3f centre = within(1);
            // Each tenth triangle is much larger than the rest, so that boxes in the tree overlap.
            const float size = i % 10 == 0 ? 2 : 0.3f;
            mesh.addTriangle(centre + within(size), centre + within(size), centre + within(size));
        }
        // These three broken faces come after the good ones, so the loop up to count ignores them.
        // The tree has to build with them and must not report them.
        mesh.addTriangle({notANumber, 0, 0}, {1, 0, 0}, {0, 1, 0});
        mesh.addTriangle({0, 0, 0}, {infinity, 0, 0}, {0, 1, 0});
        mesh.addTriangle({0, 0, 0}, {0, 0, 0}, {0, 0, 0});
        const ZEP_TriangleTree tree(mesh.m_vertices, mesh.m_triangles);

        for (int i = 0; i < 1000; ++i) {
            const Vector3f mask{i % 3 ? 1.0f : 0.0f, i % 5 ? 1.0f : 0.0f, 1}; // Some run along a plane or an axis.
            const ZEP_Ray ray{within(1.5f), normalised(scaled(within(1), mask)),
                              i % 7 ? std::abs(within(3).x) : infinity};
            // Odd rays cull. Where i is a multiple of 15 the mask leaves only z, and each seventh
            // ray has unlimited reach.
            const bool culling = i % 2;
            double nearest = infinity;
            for (int face = 0; face < count; ++face)
                nearest = std::min(nearest, distanceTo(face, ray, culling));

            const std::optional<ZEP_RayHit> hit = tree.closestHit(ray, culling);
            ASSERT_EQ(hit.has_value(), nearest < infinity) << count << " triangles, ray " << i;
            if (hit) {
                ++hits;
                ASSERT_NEAR(hit->distance, nearest, 1e-4);
                // Faces can tie, so the test does not compare indices; the reported face only has
                // to lie at the nearest distance.
                ASSERT_NEAR(distanceTo(hit->face, ray, culling), nearest, 1e-4);
            }
        }
    }
    // Of 9000 rays enough must hit, or the comparison would pass by finding nothing.
    EXPECT_GT(hits, 1500);
}

TEST_F(TriangleTree, NoRaySlipsThroughASeam) {
    constexpr int side = 20;
    // Neighbouring quads compute their shared corners from the same indices, so these agree to the
    // last bit and leave no real gap.
    const auto at = [](int i, int j) {
        return Vector3f{0.1f * static_cast<float>(i), 0.3f * static_cast<float>(j),
                        0.01f * static_cast<float>(i * j % 3)};
    };
    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j)
            mesh.addQuad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
    }
    const ZEP_TriangleTree tree(mesh.m_vertices, mesh.m_triangles);
    for (int i = 1; i < side; ++i) {
        for (int j = 1; j < side; ++j) {
            // The four midpoints are the vertex itself, the middles of two edges and the middle of
            // the quad. Starting at 1 keeps them all off the outer rim.
            for (const Vector3f& neighbour : {at(i, j), at(i + 1, j), at(i, j + 1), at(i + 1, j + 1)}) {
                const Vector3f seam = (at(i, j) + neighbour) / 2;
                // Rays come straight, slanted and from far away, where rounding moves them off the
                // seam to either side. The longest start is about 332 away, well within the reach
                // of 1000.
                for (const Vector3f& back :
                     {Vector3f{0, 0, 1}, Vector3f{0, 0, 2} + within(1), Vector3f{0, 0, 200} + within(100)})
                    ASSERT_TRUE(tree.closestHit({seam + back, -normalised(back), 1000}, true)) << i << ", " << j;
            }
        }
    }
}

TEST_F(TriangleTree, SenselessRaysHitNothing) {
    makeFloor(mesh, false);
    const ZEP_TriangleTree tree(mesh.m_vertices, mesh.m_triangles);
    // In turn: a negative reach, one that is no number, no direction, an infinite origin, a
    // direction that is no number, and one so short that the floor lies about 1e44 of its lengths
    // away, far beyond 9.
    const ZEP_Ray rays[] = {{{0, 0, 1}, {0, 0, -1}, -1},         {{0, 0, 1}, {0, 0, -1}, notANumber},
                            {{0, 0, 0}, {0, 0, 0}, 9},           {{0, 0, infinity}, {0, 0, -1}, infinity},
                            {{0, 0, 1}, {notANumber, 0, -1}, 9}, {{0, 0, 1}, {0, 0, -1e-44f}, 9}};
    for (const ZEP_Ray& ray : rays)
        EXPECT_FALSE(tree.closestHit(ray, false)) << &ray - rays;
}

} // namespace
