/*
 * Tests the tree of boxes in which a scene keeps its objects, and the links between forces and the
 * boxes they reach. Tests change objects or bounds, step the scene and pass it to shared checks:
 * expectLinksAgree may run at any moment, expectSettled only after a step, and
 * expectLinkedFromOwnBoxes once new bounds have gone through. LinkModel predicts the links without
 * reading them from the scene. Several tests drive a box to 2000 forces or a force to 20000 boxes,
 * where the call must report the failure, leave both sides of the links in agreement and let a
 * later frame recover.
 */
#include "particles/engine/ZEP_Emitter.h"
#include "particles/engine/forces/ZEP_Gravitate.h"
#include "particles/engine/forces/ZEP_Gravity.h"
#include "particles/engine/forces/ZEP_Vortex.h"
#include "tests/particles/engine/EngineTesting.h"

#include <array>
#include <deque>
#include <map>
#include <random>
#include <set>

namespace {

void listBoxes(ZEP_SceneBox& box, std::vector<ZEP_SceneBox*>& boxes) {
    boxes.push_back(&box);
    for (ZEP_SceneBox& child : box.children())
        listBoxes(child, boxes);
}

std::vector<ZEP_SceneBox*> boxesOf(ZEP_SceneBox& scene) {
    std::vector<ZEP_SceneBox*> boxes;
    listBoxes(scene, boxes);
    return boxes;
}

int levelsOf(const ZEP_SceneBox& box) {
    int below = 0;
    for (const ZEP_SceneBox& child : box.children())
        below = std::max(below, levelsOf(child));
    return below + 1;
}

/// What holds at any moment: objects, forces and boxes agree about each other.
void expectLinksAgree(ZEP_SceneBox& scene) {
    std::set<const ZEP_Object*> objects;
    // The same pairs of box and force, collected once from the boxes' lists and once from the
    // forces' own. A link kept on one side only makes the sets differ, and so does one that leads
    // to a box or a force outside this scene.
    std::set<std::pair<const ZEP_SceneBox*, const ZEP_ForceObject*>> byBoxes, byForces;
    for (ZEP_SceneBox* box : boxesOf(scene)) {
        ASSERT_LE(box->m_forces.size(), 1999u);
        // Only the root may hold objects while it has children: those outside the bounds, which
        // belong to no leaf.
        ASSERT_TRUE(box == &scene || !box->m_children || box->m_objects.empty());
        for (const ZEP_ForceObject* force : box->m_forces)
            byBoxes.emplace(box, force);
        for (ZEP_Object* object : box->m_objects) {
            ASSERT_EQ(object->m_box, box);
            // The insertion fails if the object was already met in this walk, so no object may be
            // listed in two boxes.
            ASSERT_TRUE(objects.insert(object).second);
            if (const ZEP_ForceObject* force = asForce(object)) {
                ASSERT_LE(force->m_boxes.size(), 19999u);
                for (const ZEP_SceneBox* linked : force->m_boxes)
                    byForces.emplace(linked, force);
            }
        }
    }
    ASSERT_TRUE(byBoxes == byForces);
}

/// What holds after a step: children tile their parent, and an object inside the bounds is in the leaf around it, where
/// it feels exactly what it would feel from all the forces of the scene.
void expectSettled(ZEP_SceneBox& scene) {
    std::vector<const ZEP_ForceObject*> forces;
    scene.visitObjects([&](ZEP_Object* object) {
        if (const ZEP_ForceObject* force = asForce(object))
            forces.push_back(force);
    });
    // Float addition depends on its order and the sums below are compared exactly, so the forces
    // are first put in the order of their addresses.
    std::sort(forces.begin(), forces.end());
    ASSERT_EQ(scene.countForces(), std::ssize(forces));

    for (ZEP_SceneBox* box : boxesOf(scene)) {
        if (box->m_children) {
            const Vector3f low = box->m_bounds.m_low, high = box->m_bounds.m_high, mid = (low + high) / 2;
            // The binary digits of the index pick the half on x, y and z: child 3 is 0, 1, 1, so
            // low x with high y and z, and child 6 is 1, 1, 0.
            ASSERT_EQ(box->m_children[3].m_bounds, (ZEP_BoundingBox{{low.x, mid.y, mid.z}, {mid.x, high.y, high.z}}));
            ASSERT_EQ(box->m_children[6].m_bounds, (ZEP_BoundingBox{{mid.x, mid.y, low.z}, {high.x, high.y, mid.z}}));
        }
        for (const ZEP_Object* object : box->m_objects) {
            const bool isInside = scene.m_bounds.contains(object->m_location);
            if (isInside) {
                ASSERT_TRUE(!box->m_children && box->m_bounds.contains(object->m_location));
            }
            if (!isInside && box != &scene)
                continue; // Handed down by this step's split of the root.
            Vector3f sum;
            for (const ZEP_ForceObject* force : forces) {
                // The box is asked for type 0, so the reference sum takes only that type. It also
                // leaves out done forces and the object itself, since a force does not act on
                // itself.
                if (force != object && !force->m_done && force->getForceType() == 0)
                    sum += force->forceAt(object->m_velocity, object->m_location);
            }
            // Equality with the sum over the whole scene shows that no force that acts at this
            // spot is missing from the box or counted twice.
            ASSERT_EQ(box->sumForces(0, object, object->m_velocity, object->m_location), sum);
        }
    }
}

/// What holds after new bounds: each force is linked into the lowest box above its own that encloses its reach, and
/// into the boxes below that one that it overlaps, and nowhere else.
void expectLinkedFromOwnBoxes(ZEP_SceneBox& scene) {
    int strays = 0;
    scene.visitObjects([&](ZEP_Object* object) {
        const ZEP_ForceObject* force = asForce(object);
        if (!force)
            return;
        const ZEP_BoundingBox reach = force->boundingBox();
        // The climb ends at the root even when the reach sticks out of it, so top need not enclose
        // the reach. It is expected to be linked all the same.
        ZEP_SceneBox* top = force->m_box;
        while (top->m_parent && !top->m_bounds.contains(reach))
            top = top->m_parent;
        std::set<const ZEP_SceneBox*> expected{top};
        std::vector<ZEP_SceneBox*> below{top};
        while (!below.empty()) {
            ZEP_SceneBox* box = below.back();
            below.pop_back();
            for (ZEP_SceneBox& child : box->children()) {
                if (child.m_bounds.overlaps(reach)) {
                    expected.insert(&child);
                    below.push_back(&child);
                }
            }
        }
        strays += std::set<const ZEP_SceneBox*>(force->m_boxes.begin(), force->m_boxes.end()) != expected;
    });
    EXPECT_EQ(strays, 0) << "forces linked otherwise";
}

std::set<const ZEP_SceneBox*> linksOf(const ZEP_ForceObject& force) {
    return {force.m_boxes.begin(), force.m_boxes.end()};
}

/// The link rule worked out apart from the scene: from the shape of its tree (which boxes have children) and bounds
/// for its root, the boxes that each force needs once every object is in its place. That is the lowest box above the
/// force's own that encloses its reach, and every box below that one that the reach overlaps.
class LinkModel {
public:
    // The shape of the tree is copied from the scene, but the bounds are those passed in, so the
    // model can be built before the step that applies them. The parent -1 marks the root.
    LinkModel(ZEP_SceneBox& scene, const ZEP_BoundingBox& bounds) { addBox(scene, bounds, -1); }

    std::set<const ZEP_SceneBox*> linksOf(const ZEP_ForceObject& force) const {
        const ZEP_BoundingBox reach = force.boundingBox();
        // The leaf follows from the location and not from force.m_box, which may still name the
        // box of an earlier step.
        int top = ownBox(force.m_location);
        while (m_boxes[top].parent >= 0 && !encloses(m_boxes[top].bounds, reach))
            top = m_boxes[top].parent;
        std::set<const ZEP_SceneBox*> links;
        std::vector<int> below{top};
        while (!below.empty()) {
            const Box& box = m_boxes[below.back()];
            below.pop_back();
            links.insert(box.box);
            for (int child : box.children) {
                if (child >= 0 && meets(m_boxes[child].bounds, reach))
                    below.push_back(child);
            }
        }
        return links;
    }

    /// The most forces that one box needs.
    std::size_t mostInABox(const std::deque<ZEP_Gravitate>& forces) const {
        std::map<const ZEP_SceneBox*, std::size_t> counts;
        std::size_t most = 0;
        for (const ZEP_Gravitate& force : forces) {
            for (const ZEP_SceneBox* box : linksOf(force))
                most = std::max(most, ++counts[box]);
        }
        return most;
    }

private:
    // One box of the copied tree. Its parent and children are places in m_boxes, because pointers
    // to the elements would be lost as the vector grows. A box has eight children or none, so the
    // first entry tells a leaf.
    struct Box {
        const ZEP_SceneBox* box;
        ZEP_BoundingBox bounds;
        int parent;
        std::array<int, 8> children{-1, -1, -1, -1, -1, -1, -1, -1};
    };

    static bool encloses(const ZEP_BoundingBox& box, const ZEP_BoundingBox& part) {
        const Vector3f &low = box.m_low, &high = box.m_high;
        return low.x <= part.m_low.x && low.y <= part.m_low.y && low.z <= part.m_low.z && part.m_high.x <= high.x &&
               part.m_high.y <= high.y && part.m_high.z <= high.z;
    }

    // Boxes that only touch count as meeting, so a reach that ends exactly on a centre plane needs
    // the boxes on both sides of it.
    static bool meets(const ZEP_BoundingBox& a, const ZEP_BoundingBox& b) {
        return a.m_low.x <= b.m_high.x && b.m_low.x <= a.m_high.x && a.m_low.y <= b.m_high.y &&
               b.m_low.y <= a.m_high.y && a.m_low.z <= b.m_high.z && b.m_low.z <= a.m_high.z;
    }

    /// Child 4x + 2y + z has the upper half of the axes whose digit is 1, each half closed at the centre.
    int addBox(const ZEP_SceneBox& box, const ZEP_BoundingBox& bounds, int parent) {
        const int index = static_cast<int>(m_boxes.size());
        m_boxes.push_back({&box, bounds, parent});
        const Vector3f middle = (bounds.m_low + bounds.m_high) * 0.5f;
        for (int octant = 0; ZEP_SceneBox & child : box.children()) {
            ZEP_BoundingBox part = bounds;
            (octant & 4 ? part.m_low : part.m_high).x = middle.x;
            (octant & 2 ? part.m_low : part.m_high).y = middle.y;
            (octant & 1 ? part.m_low : part.m_high).z = middle.z;
            // The recursive call adds to m_boxes and may move its elements, so it has to finish
            // before m_boxes[index] is looked up for writing.
            const int added = addBox(child, part, index);
            m_boxes[index].children[octant++] = added;
        }
        return index;
    }

    /// The leaf around the point, or the root for one outside it.
    int ownBox(const Vector3f& point) const {
        const ZEP_BoundingBox& all = m_boxes.front().bounds;
        // The point is tested as a box of no size. Not-a-number fails every comparison, so such a
        // point lands in the root as well.
        if (!encloses(all, {point, point}))
            return 0;
        int box = 0;
        while (m_boxes[box].children[0] >= 0) {
            const Vector3f middle = (m_boxes[box].bounds.m_low + m_boxes[box].bounds.m_high) * 0.5f;
            // Each comparison gives a digit of 0 or 1, and a point on a centre plane goes to the
            // upper half: within bounds of -10 to 10, (5, -5, 0) lies in child 4 + 0 + 1 = 5.
            box = m_boxes[box].children[4 * (point.x >= middle.x) + 2 * (point.y >= middle.y) + (point.z >= middle.z)];
        }
        return box;
    }

    std::vector<Box> m_boxes;
};

// Holds a scene and the owners of what the helpers put in it. The scene works with plain pointers,
// so the order of the members matters: scene is declared last and therefore destroyed first, while
// objects and forces still exist.
class Scene : public testing::Test {
protected:
    template <class Object = ZEP_Particle2>
    Object& add(const Vector3f& location) {
        auto object = std::make_shared<Object>();
        // The object gets its owner before it joins the scene, so a test can still reach it as
        // objects.back() when addNewObject fails.
        objects.push_back(object);
        object->m_location = location;
        scene.addNewObject(object.get());
        return *object;
    }

    /// Particles on a grid of `side` cubed, each in the middle of its cell.
    void addGrid(int side) {
        // A side of 2 puts the cells at -5 and 5, and a side of 4 at -7.5, -2.5, 2.5 and 7.5,
        // which are the leaf centres of a scene split to three levels over -10 to 10.
        const auto at = [side](int cell) {
            return -10 + 20 * (static_cast<float>(cell % side) + 0.5f) / static_cast<float>(side);
        };
        for (int i = 0; i < side * side * side; ++i)
            add({at(i), at(i / side), at(i / side / side)});
    }

    /// A force linked from the leaf around it, as an emitter links its copies.
    ZEP_Gravitate& addForceAt(const Vector3f& location, float range) {
        // A deque leaves its elements in place as it grows at the end, so the scene's pointers and
        // the returned reference stay valid.
        ZEP_Gravitate& force = forces.emplace_back();
        force.m_location = location;
        force.m_range = range;
        ZEP_SceneBox* leaf = &scene;
        // The location must lie inside the scene's bounds, because the search result is used
        // without a test that some child was found.
        while (leaf->m_children)
            leaf = &*std::ranges::find_if(
                leaf->children(), [&](const ZEP_SceneBox& child) { return child.m_bounds.contains(force.m_location); });
        leaf->addForce(&force);
        return force;
    }

    /// Small forces strewn over the scene, so that few reach the root.
    std::deque<ZEP_Gravitate>& strewForces(int count, float range) {
        std::mt19937 random(3);
        std::uniform_real_distribution<float> coordinate(-9, 9);
        for (int i = 0; i < count; ++i)
            addForceAt({coordinate(random), coordinate(random), coordinate(random)}, range);
        return forces;
    }

    std::vector<std::shared_ptr<ZEP_Object>> objects;
    std::deque<ZEP_Gravitate> forces;
    ZEP_SceneBox scene;
};

TEST_F(Scene, SplitsAndMergesAtItsThresholds) {
    ZEP_Object& atCentre = add({0, 0, 0});
    ZEP_Object& onEdge = add({10, -10, -1});
    while (objects.size() < 29)
        add({-1, 1, -1});
    // 29 objects stay together in one box; the thirtieth, added below, splits it.
    advance(scene, 0, 2);
    EXPECT_FALSE(scene.m_children);

    add({-1, -1, 1});
    advance(scene, 0, 2);
    ASSERT_EQ(levelsOf(scene), 2);
    EXPECT_TRUE(scene.m_objects.empty());
    // A point on all the centre planes goes to the upper child, 7. The other one has high x and
    // low y and z, which makes child 4.
    EXPECT_EQ(atCentre.m_box, &scene.m_children[7]);
    EXPECT_EQ(onEdge.m_box, &scene.m_children[4]);
    EXPECT_EQ(scene.m_children[2].countObjects(), 27);
    EXPECT_EQ(scene.m_children[1].countObjects(), 1);

    // Destroying an object takes it out of the scene. The tree stays at 21 and merges at 20, so
    // between 20 and 30 its shape depends on which side the count came from.
    objects.resize(21);
    advance(scene, 0, 2);
    EXPECT_TRUE(scene.m_children);
    objects.resize(20);
    advance(scene, 0, 2);
    EXPECT_FALSE(scene.m_children);
    EXPECT_EQ(scene.m_objects.size(), 20u);

    for (int levels : {5, 3, 1, 0}) {
        advanceSplitting(scene, 0, levels);
        EXPECT_EQ(levelsOf(scene), std::max(levels, 1));
    }
}

TEST_F(Scene, ObjectsOutsideTheBoundsStayInTheRootUntilTheyReturn) {
    ZEP_Object& wanderer = add({50, 1, 1});
    ZEP_Object& lost = add({notANumber, 0, 0});
    // This step splits the root and hands the wanderer down by its side of the centre, although it
    // is outside. The next step brings it back up to the root.
    advanceSplitting(scene, 1, 2);
    EXPECT_EQ(wanderer.m_box, &scene.m_children[7]);
    advanceSplitting(scene, 1, 2);
    EXPECT_EQ(wanderer.m_box, &scene);
    EXPECT_EQ(lost.m_box, &scene);

    wanderer.m_velocity = {-55, 0, 0};
    // The velocity takes it from x = 50 to -5, inside again with y and z still high, hence child
    // 3.
    advanceSplitting(scene, 1, 2);
    EXPECT_EQ(wanderer.m_box, &scene.m_children[3]);
}

TEST_F(Scene, RebuildsOnNewBoundsAndDoesNotSplitEndlessOnes) {
    addGrid(2);
    ZEP_Object& outside = add({50, 0, 0});
    advanceSplitting(scene, 0, 3);
    for (float high : {30.0f, 6.0f}) {
        scene.m_bounds.m_high = {high, high, high};
        advanceSplitting(scene, 0, 3);
        EXPECT_EQ(levelsOf(scene), 3);
        EXPECT_EQ(outside.m_box, &scene);
        expectSettled(scene);
    }
    for (float high : {infinity, notANumber}) {
        scene.m_bounds.m_high.x = high;
        advanceSplitting(scene, 0, 3);
        EXPECT_EQ(scene.m_objects.size(), 9u);
        EXPECT_FALSE(scene.m_children);
    }
}

TEST_F(Scene, RebuildsOnNewBoundsWithMoreForcesThanOneBoxCanHold) {
    addGrid(4);
    advanceSplitting(scene, 0, 3);
    strewForces(2400, 0.3f);
    ASSERT_LT(scene.m_forces.size(), 1000u);
    ASSERT_EQ(fatalOf([&] { advance(scene, 0, 3); }), "");
    ASSERT_EQ(levelsOf(scene), 3);

    // An upper x of 11 keeps every force inside, while 4 shuts out those beyond it, which then
    // belong to the root. The second frame brings no change of bounds and must leave the links
    // just as right.
    for (const float high : {11.0f, 4.0f}) {
        scene.m_bounds.m_high.x = high;
        for (int frame = 0; frame < 2; ++frame) {
            EXPECT_EQ(fatalOf([&] { advance(scene, 0, 3); }), "") << "upper x " << high << ", frame " << frame;
            EXPECT_EQ(levelsOf(scene), 3);
            ASSERT_NO_FATAL_FAILURE(expectLinksAgree(scene));
            ASSERT_NO_FATAL_FAILURE(expectSettled(scene));
        }
    }
}

TEST_F(Scene, LinksEveryForceAfreshOnNewBounds) {
    addGrid(4);
    advanceSplitting(scene, 0, 3);
    strewForces(3000, 0.3f);
    ASSERT_EQ(fatalOf([&] { advance(scene, 0, 3); }), "");

    // A force that lies across the centre planes of one set of bounds must not stay in the root through the next.
    std::mt19937 random(5);
    std::uniform_int_distribution<int> reach(10, 19);
    const auto bound = [&] { return static_cast<float>(reach(random)); };
    for (int change = 0; change < 20; ++change) {
        // Each side lies at least 10 from the origin, so forces strewn within 9 with a range of
        // 0.3 stay inside whatever numbers are drawn.
        scene.m_bounds = {{-bound(), -bound(), -bound()}, {bound(), bound(), bound()}};
        ASSERT_EQ(fatalOf([&] { advance(scene, 0, 3); }), "") << "change " << change;
        ASSERT_EQ(levelsOf(scene), 3);
        EXPECT_EQ(scene.countForces(), 3000);
        ASSERT_NO_FATAL_FAILURE(expectLinkedFromOwnBoxes(scene)) << "change " << change;
    }
    expectSettled(scene);
}

TEST_F(Scene, AForceThatCannotBeRelinkedKeepsItsLinks) {
    addGrid(4);
    advanceSplitting(scene, 0, 3);
    strewForces(2100, 0.1f);
    ASSERT_EQ(fatalOf([&] { advance(scene, 0, 3); }), "");

    // Bounds beside every force send them all to the root, which can't take them all.
    const ZEP_BoundingBox first = scene.m_bounds;
    scene.m_bounds.m_low.x = -1e-30f;
    scene.m_bounds.m_high.x = 1e-30f;
    EXPECT_THAT(fatalOf([&] { advance(scene, 0, 3); }), testing::HasSubstr("m_forces.size() >= 2000"));
    ASSERT_NO_FATAL_FAILURE(expectLinksAgree(scene));
    EXPECT_EQ(scene.countForces(), 2100);

    scene.m_bounds = first;
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_EQ(fatalOf([&] { advance(scene, 0, 3); }), "") << "frame " << frame;
        EXPECT_EQ(scene.countForces(), 2100);
    }
    ASSERT_NO_FATAL_FAILURE(expectLinksAgree(scene));
    expectSettled(scene);
}

TEST_F(Scene, ForcesLeaveTheBoxesOfOldBoundsBeforeAnyIsLinkedAgain) {
    addGrid(2);
    advanceSplitting(scene, 0, 2);
    // One group lies across the root's centre plane and the other beside the plane that new bounds put there.
    for (int i = 0; i < 1000; ++i) {
        addForceAt({-4.75f, -8, -8}, 0.05f);
        addForceAt({0, 4, 4}, 0.05f);
    }
    ASSERT_EQ(scene.m_forces.size(), 1000u);

    // The new centre plane is at (-14 + 4.5) / 2 = -4.75 on each axis. The first group now lies
    // across it and moves into the root, while the second leaves the root for child 7. Linking the
    // newcomers before the others have left would bring the root to 2000, one more than fits.
    scene.m_bounds = {{-14, -14, -14}, {4.5f, 4.5f, 4.5f}};
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_EQ(fatalOf([&] { advance(scene, 0, 2); }), "") << "frame " << frame;
        ASSERT_NO_FATAL_FAILURE(expectLinksAgree(scene));
        ASSERT_NO_FATAL_FAILURE(expectLinkedFromOwnBoxes(scene));
    }
    EXPECT_EQ(scene.m_forces.size(), 1000u);
    EXPECT_EQ(scene.m_children[7].m_forces.size(), 1000u);
}

TEST_F(Scene, AMovingForceJoinsABoxOnceThoseLeavingItHaveLeft) {
    addGrid(4);
    advanceSplitting(scene, 0, 3);
    // At the third step the first group reaches the leaf that the second, ahead of it, leaves.
    for (int i = 0; i < 1000; ++i) {
        // Three steps of 0.1 bring this group to x = -5, onto the plane between two leaves of the
        // left child. The other group is then at 0.1 and, with a range of 0.05, has just cleared
        // the left child.
        addForceAt({-5.3f, -7.5f, -7.5f}, 0.05f).m_velocity = {1, 0, 0};
        addForceAt({-0.2f, -7.5f, -7.5f}, 0.05f).m_velocity = {1, 0, 0};
    }
    ZEP_SceneBox& left = scene.m_children[0];
    ZEP_SceneBox& right = scene.m_children[4];
    const std::set<const ZEP_SceneBox*> behind{&left, &left.m_children[0], &left.m_children[4]};
    // The group ahead keeps its link to the root, because it still overlaps it, although its own
    // leaf now encloses its reach.
    const std::set<const ZEP_SceneBox*> ahead{&scene, &right, &right.m_children[0]};
    for (int step = 1; step <= 6; ++step) {
        ASSERT_EQ(fatalOf([&] { advanceSplitting(scene, 0.1f, 3); }), "") << "step " << step;
        ASSERT_NO_FATAL_FAILURE(expectLinksAgree(scene));
        if (step == 3) {
            // Each keeps the boxes that it still overlaps.
            int strays = 0;
            for (std::size_t i = 0; i < forces.size(); ++i)
                strays += linksOf(forces[i]) != (i % 2 == 0 ? behind : ahead);
            EXPECT_EQ(strays, 0);
        }
    }
    expectSettled(scene);
}

TEST_F(Scene, OnlyTheFrameThatNeedsTooManyForcesInABoxFails) {
    // Puts the centre plane at y = 1, so forces at y = 0 with a range of 0.1 lie beside it. Even
    // bounds later put the plane right through them.
    scene.m_bounds.m_low.y = -9;
    scene.m_bounds.m_high.y = 11;
    addGrid(2);
    advanceSplitting(scene, 0, 2);
    // Beside the root's centre planes now, the first 1500 lie across one of them once the bounds are even.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> coordinate(2, 9);
    for (int i = 0; i < 1500; ++i)
        addForceAt({coordinate(random), 0, coordinate(random)}, 0.1f);
    for (int i = 0; i < 600; ++i)
        addForceAt({-coordinate(random), coordinate(random), coordinate(random)}, 0.1f);
    ASSERT_TRUE(scene.m_forces.empty());
    const auto frame = [&] { return fatalOf([&] { advance(scene, 0, 2); }); };
    EXPECT_EQ(frame(), "");

    scene.m_bounds.m_low.x = -1e-30f;
    scene.m_bounds.m_high.x = 1e-30f;
    EXPECT_THAT(frame(), testing::HasSubstr("m_forces.size() >= 2000"));
    ASSERT_NO_FATAL_FAILURE(expectLinksAgree(scene));
    EXPECT_EQ(scene.countForces(), 2100);

    // The 1500 now lie across y = 0 and belong in the root. The other 600, sent there by the frame
    // that failed, must leave again, or the root would need 2100. Each size runs for two frames,
    // once as a change and once without.
    for (const float side : {10.0f, 10.0f, 11.0f, 11.0f}) {
        scene.m_bounds = ZEP_BoundingBox::around(zepZeroVector, side);
        ASSERT_EQ(frame(), "") << "bounds of " << side;
        ASSERT_NO_FATAL_FAILURE(expectLinksAgree(scene));
        EXPECT_EQ(scene.m_forces.size(), 1500u);
    }
    expectLinkedFromOwnBoxes(scene);
    expectSettled(scene);

    // Once all are through, links follow the usual rule again: a force keeps the boxes that it still overlaps.
    ZEP_Gravitate& mover = forces.front();
    mover.m_location.y = 3;
    EXPECT_EQ(frame(), "");
    // At y = 3 the leaf encloses the whole reach, so a link made afresh would need the leaf alone.
    // The root is kept because the force still overlaps it.
    EXPECT_EQ(linksOf(mover), (std::set<const ZEP_SceneBox*>{&scene, mover.m_box}));
}

TEST_F(Scene, AForceTurnedAwayAfterNewBoundsIsLinkedAfreshOnceThereIsRoom) {
    addGrid(2);
    advanceSplitting(scene, 0, 2);
    for (int i = 0; i < 1000; ++i)
        addForceAt({0, -5, -5}, 0.1f); // In the root, across its centre plane.
    for (int i = 0; i < 1100; ++i)
        addForceAt({5, 5, 5}, 0.1f);
    ASSERT_EQ(scene.m_forces.size(), 1000u);

    // All in one child now, which can't take them all: some of those in the root must stay there for the moment.
    scene.m_bounds = {{-12, -30, -30}, {30, 12, 12}};
    // The centre is now (9, -9, -9), so (0, -5, -5) and (5, 5, 5) both lie in child 3, which would
    // need 2100 forces.
    EXPECT_THAT(fatalOf([&] { advance(scene, 0, 2); }), testing::HasSubstr("m_forces.size() >= 2000"));
    ASSERT_FALSE(scene.m_forces.empty());
    // Places from 1000 on belong to the second group. Taking out 200 leaves 1900 forces, which fit
    // into the one child.
    for (std::size_t i = 1000; i < 1200; ++i)
        scene.removeObject(&forces[i]);
    EXPECT_EQ(fatalOf([&] { advance(scene, 0, 2); }), "");
    EXPECT_TRUE(scene.m_forces.empty());
    expectLinkedFromOwnBoxes(scene);
}

TEST_F(Scene, AFrameFailsExactlyWhenABoxWouldHoldTooManyForces) {
    scene.m_bounds.m_low.x = -9;
    scene.m_bounds.m_high.x = 11;
    addGrid(4); // One in every leaf, whatever the bounds below do: the tree keeps its shape.
    advanceSplitting(scene, 0, 3);
    const std::size_t boxCount = boxesOf(scene).size();
    ASSERT_EQ(boxCount, 73u);
    std::mt19937 random(11);
    std::uniform_real_distribution<float> across(-0.5f, 0.5f), along(-9, 9);
    for (int i = 0; i < 2100; ++i)
        addForceAt({across(random), along(random), along(random)}, 0.5f);

    // Bounds whose centre plane lies among the forces, near enough to the middle that most reach the root.
    std::uniform_real_distribution<float> nudge(-0.2f, 0.2f), shift(-2, 2);
    int failures = 0, passes = 0;
    for (int frame = 0; frame < 40; ++frame) {
        // Every fourth frame keeps the bounds of the one before it, so a step without a change is
        // tried as well, after a success or a failure.
        if (frame % 4 != 3) {
            scene.m_bounds = {{-10 + nudge(random), -10 + shift(random), -10 + shift(random)},
                              {10 + nudge(random), 10 + shift(random), 10 + shift(random)}};
        }
        // Built before the step, from a shape that the step must not alter; the count of boxes is
        // compared right afterwards to make sure of that.
        const LinkModel model(scene, scene.m_bounds);
        const bool isOverfull = model.mostInABox(forces) > 1999;
        const std::string fatal = fatalOf([&] { advanceSplitting(scene, 0, 3); });
        ASSERT_EQ(boxesOf(scene).size(), boxCount);
        ASSERT_NO_FATAL_FAILURE(expectLinksAgree(scene)) << "frame " << frame;
        if (isOverfull) {
            EXPECT_THAT(fatal, testing::HasSubstr("m_forces.size() >= 2000")) << "frame " << frame;
            ++failures;
            continue;
        }
        EXPECT_EQ(fatal, "") << "frame " << frame;
        int strays = 0;
        for (const ZEP_Gravitate& force : forces)
            strays += linksOf(force) != model.linksOf(force);
        EXPECT_EQ(strays, 0) << "frame " << frame;
        ++passes;
    }
    // Both outcomes must have come up several times, or one half of the loop's checks would prove
    // nothing.
    EXPECT_GE(failures, 4);
    EXPECT_GE(passes, 4);
}

/// Bounds for a scene's next frames, and the frames that must fail, worked out by hand.
struct BoundsAndFailures {
    const char* name;
    std::vector<ZEP_BoundingBox> bounds;
    std::vector<bool> fails;

    // GoogleTest finds this through the type of its argument and prints the name instead of the
    // raw bytes.
    friend void PrintTo(const BoundsAndFailures& param, std::ostream* out) { *out << param.name; }
};

class SceneOnNewBounds : public Scene, public testing::WithParamInterface<BoundsAndFailures> {};

// Two groups of forces in two leaves of child 7, and child 0 an empty leaf. New bounds can send them all to one leaf,
// which must split in that very frame: only then can the forces it turned away be linked one level down at the next.
TEST_P(SceneOnNewBounds, OnlyFramesThatNeedTooManyForcesInABoxFail) {
    add({7.5f, 7.5f, 7.5f});
    advanceSplitting(scene, 0, 3);
    // The groups sit in the lowest and the highest leaf of child 7, 1000 and 1002 strong. Either
    // fits into a box; together they don't.
    for (int i = 0; i < 1000; ++i)
        addForceAt({2.5f, 2.5f, 2.5f}, 0.05f);
    for (int i = 0; i < 1002; ++i)
        addForceAt({7.5f, 7.5f, 7.5f}, 0.05f);
    ASSERT_EQ(fatalOf([&] { advance(scene, 0, 3); }), "");
    ASSERT_FALSE(scene.m_children[0].m_children);

    for (std::size_t frame = 0; frame < GetParam().bounds.size(); ++frame) {
        scene.m_bounds = GetParam().bounds[frame];
        // The model is built anew for each frame, since the step before may have split or merged
        // boxes. It also confirms the failures listed by hand.
        const bool isOverfull = LinkModel(scene, scene.m_bounds).mostInABox(forces) > 1999;
        const std::string fatal = fatalOf([&] { advance(scene, 0, 3); });
        ASSERT_NO_FATAL_FAILURE(expectLinksAgree(scene)) << "frame " << frame;
        EXPECT_EQ(isOverfull, GetParam().fails[frame]) << "frame " << frame;
        if (GetParam().fails[frame])
            EXPECT_EQ(fatal, "ZEP_SceneBox::addForceHere # m_forces.size() >= 2000") << "frame " << frame;
        else
            EXPECT_EQ(fatal, "") << "frame " << frame;
    }
    EXPECT_EQ(scene.countForces(), 2002);
    EXPECT_EQ(levelsOf(scene), 3);
    expectSettled(scene);
}

constexpr ZEP_BoundingBox upperOctant{{0, 0, 0}, {20, 20, 20}};
constexpr ZEP_BoundingBox usualBounds = ZEP_BoundingBox::around(zepZeroVector, 10);
constexpr ZEP_BoundingBox thin{{-1e-30f, -10, -10}, {1e-30f, 10, 10}};

INSTANTIATE_TEST_SUITE_P(
    Scene, SceneOnNewBounds,
    testing::Values(
        // All fall into child 0, now [0, 10]: it needs 2002 and splits; its children need 1000 and 1002.
        BoundsAndFailures{"IntoAnEmptyLeaf", {upperOctant, upperOctant, upperOctant}, {true, false, false}},
        // All outside: the root needs 2002, and the emptied child 7 merges. Back on the first bounds, child 7 is a
        // leaf that needs 2002, and splits.
        BoundsAndFailures{"OutsideAndBack", {thin, usualBounds, usualBounds, usualBounds}, {true, true, false, false}}),
    [](const testing::TestParamInfo<BoundsAndFailures>& info) { return info.param.name; });

TEST_F(Scene, MergesWhatItCanWhenOneMergeFails) {
    addGrid(4); // Eight in every child, one in each of its children.
    advanceSplitting(scene, 0, 3);
    for (int i = 0; i < 2000; ++i)
        addForceAt(scene.m_children[0].m_children[i % 8].m_bounds.centre(), 0.1f);

    // Child 0 holds 2008 objects and the others 8 each: all are to merge, but child 0 would need 2000 forces.
    constexpr int neverSplit = 1'000'000;
    // The root counts 64 + 2000 = 2064 objects, above the merge limit of 2008, so it keeps its
    // children and only they are candidates.
    EXPECT_EQ(fatalOf([&] { scene.step(neverSplit, 2008, 3, 0); }),
              "ZEP_SceneBox::addForceHere # m_forces.size() >= 2000");
    ASSERT_NO_FATAL_FAILURE(expectLinksAgree(scene));
    EXPECT_EQ(scene.m_children[0].children().size(), 8u);
    // The failure in child 0 may not keep the other children from merging in the same step.
    for (int child = 1; child < 8; ++child)
        EXPECT_FALSE(scene.m_children[child].m_children) << "child " << child;
    expectSettled(scene);
}

TEST_F(Scene, GrowsNoDeeperOrLargerThanItsLimits) {
    add({1, 1, 1});
    add({1, 1, 1});
    // Splitting can't part two objects at the same point, so only the limit on depth ends it. Each
    // of the 31 splits on the way down adds 8 boxes.
    scene.step(0, 0, INT_MAX, 0);
    EXPECT_EQ(levelsOf(scene), 32);
    EXPECT_EQ(boxesOf(scene).size(), 1u + 31 * 8);

    addGrid(9);
    for (int i = 0; i < 2; ++i) {
        scene.step(0, 0, INT_MAX, 0);
        // That is 1 + 8 * 12,499; one more split would pass 100,000. The second step must not add
        // any either.
        EXPECT_EQ(boxesOf(scene).size(), 99'993u);
    }
    expectSettled(scene);
}

TEST_F(Scene, RefusesWhatItCannotHoldAndLeavesOtherScenesAlone) {
    ZEP_Gravitate& force = add<ZEP_Gravitate>({1, 1, 1});
    ZEP_SceneBox other;
    EXPECT_THAT(
        outputOf([&] { EXPECT_FALSE(other.addNewObject(&force)); }),
        testing::ContainsRegex("ZEP_SceneBox::addNewObject # object 0x.* \\(.*ZEP_Gravitate\\) is already in a scene"));
    EXPECT_EQ(fatalOf([&] { other.addNewObject(nullptr); }), "ZEP_SceneBox::addNewObject # NULL argument");
    other.removeObject(nullptr);
    other.removeObject(&force);
    EXPECT_EQ(force.m_box, &scene);
    EXPECT_EQ(scene.countForces(), 1);

    scene.removeObject(&force);
    EXPECT_EQ(scene.countObjects() + scene.countForces(), 0);
    EXPECT_TRUE(other.addNewObject(&force));
}

TEST_F(Scene, ItsDeathDeletesTheEmittedAndFreesTheRest) {
    auto doomed = std::make_unique<ZEP_SceneBox>();
    ZEP_Gravity gravity(0, -1, 0);
    doomed->addNewObject(&gravity);
    // The inner prototype is in the scene too, and only the emitted emitters keep it alive.
    auto inner = std::make_shared<ZEP_Gravitate>();
    doomed->addNewObject(inner.get());
    const std::weak_ptr<ZEP_Object> watch = inner;
    ZEP_Emitter emitter(std::make_shared<ZEP_Emitter>(std::move(inner), 5), 5);
    doomed->addNewObject(&emitter);
    advanceSplitting(*doomed, 1, 3);
    // The outer emitter lets go of its prototype, so from here on only the emitted emitters own
    // inner.
    emitter.m_prototype = nullptr;
    EXPECT_FALSE(watch.expired());

    // The emitted emitters die with their scene, and inner goes with the last of them. The gravity
    // and the outer emitter belong to the test, so they are only unlinked and can join another
    // scene.
    doomed.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(gravity.m_boxes.empty());
    EXPECT_TRUE(scene.addNewObject(&gravity) && scene.addNewObject(&emitter));
    expectLinksAgree(scene);
}

TEST_F(Scene, DoneObjectsStandStill) {
    ZEP_Object& particle = add({0, 0, 0});
    particle.m_velocity = {1, 0, 0};
    particle.m_done = true;
    advance(scene, 1);
    EXPECT_EQ(particle.m_location, zepZeroVector);
    EXPECT_EQ(scene.countObjects(), 1);
}

TEST_F(Scene, AForcesLinksFollowIt) {
    addGrid(2);
    advanceSplitting(scene, 0, 2);
    ZEP_Gravitate& force = add<ZEP_Gravitate>({-5, -5, -5});
    EXPECT_THAT(force.m_boxes, testing::UnorderedElementsAre(&scene, &scene.m_children[0]));
    force.m_velocity = {10, 0, 5};
    advanceSplitting(scene, 1, 2);
    EXPECT_TRUE(force.m_moved);
    // (-5, -5, -5) + (10, 0, 5) = (5, -5, 0), which lies on the plane between children 4 and 5, so
    // the lowest box that encloses the reach is the root.
    EXPECT_THAT(force.m_boxes, testing::UnorderedElementsAre(&scene, &scene.m_children[4], &scene.m_children[5]));

    // A scene that happens to be one frame behind must not take it for relinked already.
    ZEP_SceneBox other;
    ZEP_Particle2 resident;
    other.addNewObject(&resident);
    advanceSplitting(other, 0, 2);
    scene.removeObject(&force);
    other.addNewObject(&force);
    force.m_velocity = {-10, 0, 5};
    // This is the second step of other, just as the step that last moved the force was the second
    // of scene. The force goes from (5, -5, 0) to (-5, -5, 5), which is in child 1.
    advanceSplitting(other, 1, 2);
    EXPECT_THAT(force.m_boxes, testing::UnorderedElementsAre(&other, &other.m_children[1]));
}

TEST_F(Scene, SurvivesTooManyForcesInABox) {
    const std::string message = "ZEP_SceneBox::addForceHere # m_forces.size() >= 2000";
    for (int i = 0; i < 1999; ++i)
        add<ZEP_Gravitate>({0, 0, 0});
    EXPECT_EQ(fatalOf([&] { add<ZEP_Gravitate>({0, 0, 0}); }), message);
    EXPECT_EQ(objects.back()->m_box, nullptr);

    ZEP_Emitter emitter(objects.back(), 1);
    scene.addNewObject(&emitter);
    // At a rate of 1, a step of 100 makes copies due, but the root already holds 1999 forces. No
    // copy may stay behind: 1999 forces and the emitter make 2000 objects. The short step
    // afterwards passes, so the missed copies aren't tried again.
    EXPECT_EQ(fatalOf([&] { advance(scene, 100); }), message);
    expectLinksAgree(scene);
    EXPECT_EQ(scene.countObjects(), 2000);
    EXPECT_EQ(fatalOf([&] { advance(scene, 0.1f); }), "");
}

TEST_F(Scene, RecoversFromABurstOfEmittedForcesWhileTheEmitterKeepsGoing) {
    const auto prototype = std::make_shared<ZEP_Gravitate>();
    prototype->m_ageLimit = 1;
    prototype->m_location = {5, 5, 5};
    ZEP_Emitter emitter(prototype, 1e5f);
    emitter.m_location = {-5, -5, -5}; // The walk meets it before any of its copies.
    emitter.m_childOps.appendOperator(makeOperator("location", ZEP_ValueVector3(prototype->m_location)));
    scene.addNewObject(&emitter);
    advanceSplitting(scene, 0, 2);
    const auto frame = [&] { return fatalOf([&] { advanceSplitting(scene, 0.25f, 2); }); };
    // A quarter of a second at a rate of 1e5 asks for 25,000 copies, far more than one box can
    // hold.
    EXPECT_THAT(frame(), testing::HasSubstr(">= 2000"));

    emitter.setFloat("rate", 100);
    // Whether these frames fail is left open. Together they take 1.25 seconds, longer than the age
    // limit of 1, so the burst has died out before the frame that must pass.
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(frame(), "");
    expectSettled(scene);
}

TEST_F(Scene, SurvivesAMergeOfTooManyForces) {
    addGrid(2);
    advanceSplitting(scene, 0, 2);
    std::deque<ZEP_Gravitate> forces(2000);
    for (std::size_t i = 0; i < forces.size(); ++i) {
        ZEP_SceneBox& leaf = scene.m_children[i % 8];
        forces[i].m_location = leaf.m_bounds.centre();
        leaf.addForce(&forces[i]);
    }
    // With only one level allowed, the 250 forces of each leaf would come together as 2000 in the
    // root. Destroying one, below, makes them fit.
    EXPECT_THAT(fatalOf([&] { advance(scene, 0, 1); }), testing::HasSubstr(">= 2000"));
    expectLinksAgree(scene);
    forces.pop_back();
    advance(scene, 0, 1);
    EXPECT_EQ(scene.m_forces.size(), 1999u);
}

TEST_F(Scene, SurvivesTooManyBoxesForAForce) {
    const std::string message = "ZEP_ForceObject::linkBox # m_boxes.size() >= 20000";
    addGrid(16);
    ZEP_Gravitate& force = add<ZEP_Gravitate>({0, 0, 0});
    force.m_range = 100;
    // Five full levels have 4681 boxes and six have 37,449, so a force that reaches the whole
    // scene can pass the limit of 20,000 only at the sixth.
    EXPECT_EQ(fatalOf([&] { advanceSplitting(scene, 0, 6); }), message); // While splitting.
    expectLinksAgree(scene);
    expectSettled(scene);

    force.m_range = 1;
    advanceSplitting(scene, 0, 6);
    ZEP_Gravity gravity(0, -1, 0);
    // This force would need more than 20,000 boxes too. Adding it fails and must leave it with no
    // box and no links.
    EXPECT_EQ(fatalOf([&] { scene.addNewObject(&gravity); }), message); // While adding.
    EXPECT_TRUE(gravity.m_boxes.empty() && !gravity.m_box);

    force.m_range = 100;
    const std::set<const ZEP_SceneBox*> before = linksOf(force);
    EXPECT_EQ(fatalOf([&] { advanceSplitting(scene, 0, 6); }), message); // The tree is whole already.
    EXPECT_EQ(linksOf(force), before) << "a relink that fails undoes what it did";
    expectLinksAgree(scene);
    // Three levels have at most 73 boxes, so once the tree has shrunk the force fits, and the next
    // step goes through.
    EXPECT_EQ(fatalOf([&] { advanceSplitting(scene, 0, 3); }), message); // While relinking, but the tree shrinks.
    expectLinksAgree(scene);
    advanceSplitting(scene, 0, 3);
    expectSettled(scene);
}

TEST_F(Scene, KeepsItsInvariantsThroughThousandsOfRandomChanges) {
    std::mt19937 random(7);
    const auto below = [&](std::size_t limit) { return static_cast<int>(random() % limit); };
    const auto within = [&](float reach) {
        std::uniform_real_distribution<float> component(-reach, reach);
        return Vector3f{component(random), component(random), component(random)};
    };
    const auto makeObject = [&]() -> std::shared_ptr<ZEP_Object> {
        const int kind = below(20);
        if (kind == 0 && !objects.empty()) {
            // Any object may become the prototype, even another emitter. Sharing it keeps it alive
            // after it is erased from objects.
            auto emitter = std::make_shared<ZEP_Emitter>(objects[below(objects.size())], 2);
            // Copies start at age 0 with a limit of 0.5, so they are done after a few steps of 0.1
            // and don't fill up the scene.
            emitter->m_childOps.appendOperator(makeOperator("agelimit", ZEP_ValueFloat(0.5f)));
            emitter->m_childOps.appendOperator(makeOperator("age", ZEP_ValueFloat(0)));
            return emitter;
        }
        if (kind == 1)
            return std::make_shared<ZEP_Vortex>();
        if (kind > 4)
            return std::make_shared<ZEP_Particle2>();
        auto force = std::make_shared<ZEP_Gravitate>();
        force->m_range = static_cast<float>(1 + below(6));
        return force;
    };

    int deepest = 0;
    for (int round = 0; round < 6000; ++round) {
        const int action = objects.empty() ? 0 : below(20);
        const int chosen = objects.empty() ? 0 : below(objects.size());
        if (action < 5) {
            objects.push_back(makeObject());
            objects.back()->m_location = within(12);
            objects.back()->m_velocity = within(2);
            ASSERT_TRUE(scene.addNewObject(objects.back().get()));
        } else if (action < 9 || objects.size() > 150) {
            // Destroys the object while it may still be in the scene, unless an emitter shares it;
            // the checks below would show a link left behind.
            objects.erase(objects.begin() + chosen);
        } else if (action < 11) {
            if (objects[chosen]->m_box)
                scene.removeObject(objects[chosen].get());
            else
                scene.addNewObject(objects[chosen].get());
        } else if (action < 15) {
            objects[chosen]->m_location = within(12);
        } else if (action < 16) {
            // The half side runs from -1 to 18, so flat and inverted bounds come up as well.
            scene.m_bounds = ZEP_BoundingBox::around(within(5), static_cast<float>(below(20) - 1));
        } else {
            const int levels = 1 + below(6);
            scene.step(below(8), below(6), levels, 0.1f);
            ASSERT_LE(levelsOf(scene), levels);
            deepest = std::max(deepest, levelsOf(scene));
            // Objects are sure to be in their proper places only after a step, so this check stays
            // in this branch, while the agreement of links is checked after every action.
            ASSERT_NO_FATAL_FAILURE(expectSettled(scene)) << "round " << round;
        }
        ASSERT_NO_FATAL_FAILURE(expectLinksAgree(scene)) << "round " << round;
        for (const auto& object : objects)
            ASSERT_TRUE(!object->m_box ||
                        (&object->m_box->root() == &scene && object->m_box->m_objects.contains(object.get())));
    }
    // Shows that the run did reach the deepest tree it allows.
    EXPECT_EQ(deepest, 6);
}

} // namespace
