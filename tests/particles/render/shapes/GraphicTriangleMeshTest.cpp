/*
 * Follows one mesh through a chain of edits and checks its bounding box, so each expectation rests
 * on the edits above it. The second test compares two sets of meshes, one filled by a visitor
 * while the mesh lives and one filled when it is destroyed.
 */
#include "particles/render/shapes/GraphicTriangleMesh.h"

#include "tests/particles/render/Checks.h"

namespace {

using Brakka::GraphicTriangleMesh;

TEST(GraphicTriangleMesh, TheBoxFollowsEverythingButATransform) {
    GraphicTriangleMesh mesh;
    mesh.addVertex({{1, 5, 3}, {1, 0, 0}});
    EXPECT_EQ(mesh.boundingBox(), (ZEP_BoundingBox{{1, 5, 3}, {1, 5, 3}}));
    mesh.addVertex({{2, 4, 3}});
    EXPECT_EQ(mesh.boundingBox(), (ZEP_BoundingBox{{1, 4, 3}, {2, 5, 3}}));

    mesh.scale({2, 3, 4});
    mesh.translate({1, 0, -2});
    // Scaling and moving have taken (1, 5, 3) to (3, 15, 10), and the matrix then gives x = -15
    // and y = 3. The box still spans the corners from before the matrix.
    mesh.transform({{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}});
    EXPECT_EQ(mesh.vertices()[0].position, (Vector3f{-15, 3, 10}));
    EXPECT_EQ(mesh.vertices()[0].normal, (Vector3f{0, 1, 0}));
    EXPECT_EQ(mesh.boundingBox(), (ZEP_BoundingBox{{3, 12, 10}, {5, 15, 10}}));

    mesh.addTriangle(0, 1, 7);
    EXPECT_EQ(mesh.triangleCount(), 1);
    mesh.clear();
    EXPECT_EQ(mesh.triangleCount(), 0);
    EXPECT_TRUE(mesh.vertices().empty());
    EXPECT_EQ(mesh.boundingBox(), ZEP_BoundingBox{});
}

TEST(GraphicTriangleMesh, MeetsItsVisitorAndIsRememberedByItsOwner) {
    struct : Brakka::GraphicVisitor {
        void visit(GraphicTriangleMesh& mesh) override { visited.insert(&mesh); }
        Brakka::Garbage::Owner visited;
    } visitor;
    Brakka::Garbage::Owner destroyed;
    {
        GraphicTriangleMesh mesh;
        mesh.setOwner(&destroyed);
        mesh.accept(visitor);
        EXPECT_TRUE(destroyed.empty());
    }
    EXPECT_EQ(destroyed.size(), 1U);
    EXPECT_EQ(destroyed, visitor.visited);
}

} // namespace
