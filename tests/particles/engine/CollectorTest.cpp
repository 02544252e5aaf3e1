/*
 * Fills scenes with particles, forces, emitters and colliders and checks what the three collectors
 * take from them. ZEP_Collector keeps the order of the walk through the boxes, while the two
 * ordering collectors sort by distance from the eye. Drawable particles become records and forces
 * shown as symbols become clones, so the scene itself stays as it was. Objects are handed to a
 * scene by pointer and must stay where they are while it uses them.
 */
#include "particles/engine/ZEP_Collector.h"
#include "particles/engine/ZEP_Emitter.h"
#include "particles/engine/collision/ZEP_OpcodeCollision.h"
#include "particles/engine/forces/ZEP_Vortex.h"
#include "tests/particles/engine/EngineTesting.h"
#include "tests/support/AllocationCount.h"

#include <random>

namespace {

TEST(Collectors, TakeRecordsOfWhatIsVisibleAndCopiesOfSymbols) {
    ZEP_SceneBox scene;
    ZEP_Particle2 shown, hidden, outside;
    ZEP_Vortex symbol, hiddenSymbol, dot, hiddenDot;
    ZEP_Emitter emitter(nullptr, 1);
    ZEP_OpcodeCollision collider;
    hidden.m_visible = hiddenSymbol.m_visible = hiddenDot.m_visible = false;
    dot.m_renderAsForce = hiddenDot.m_renderAsForce = false;
    dot.m_location = {-2, -2, -2};
    shown.m_location = {1, 1, 1};
    outside.m_location = {50, 0, 0};
    hiddenSymbol.m_location = {-1, 0, 0};
    for (ZEP_Object* object : std::initializer_list<ZEP_Object*>{&shown, &hidden, &symbol, &hiddenSymbol, &dot,
                                                                 &hiddenDot, &emitter, &collider})
        scene.addNewObject(object);
    // A step of no time splits the boxes without moving anything. The object added afterwards
    // stays in the root, which the walk visits before its children.
    advanceSplitting(scene, 0, 2);
    scene.addNewObject(&outside);

    ZEP_Collector plain;
    plain.addScene(&scene);
    // Three records remain of nine objects: outside, dot and shown. A force with m_renderAsForce
    // off counts as a particle, and a hidden one of that kind appears in neither list.
    ASSERT_EQ(plain.m_count, 3u);
    EXPECT_EQ(plain.records()[0].m_location, outside.m_location);
    EXPECT_EQ(plain.records()[1].m_location, dot.m_location);
    EXPECT_EQ(plain.records()[2].m_location, shown.m_location);

    ZEP_OrdererCollector ordered;
    ordered.m_eye = {50, 3, 4};
    ordered.addScene(&scene);
    // Child 7 holds shown and symbol, so adding it on top of its parent takes both a second time.
    // Collecting adds to what is there, until clear().
    ordered.addScene(&scene.m_children[7]);
    std::vector<float> xs;
    for (const auto& [distance, record] : ordered.m_infos)
        xs.push_back(record.m_location.x);
    EXPECT_THAT(xs, testing::ElementsAre(50, 1, 1, -2));
    // From (50, 3, 4) to (50, 0, 0) is 5, the shortest distance, so the nearest comes first.
    EXPECT_EQ(ordered.m_infos[0].first, 5);
    EXPECT_EQ(ordered.m_forceList.size(), 3u);

    ASSERT_EQ(plain.m_forceList.size(), 2u);
    // Symbols are copied even when hidden, and the copy carries the flag along.
    EXPECT_FALSE(plain.m_forceList[0]->m_visible);
    const ZEP_ForceObject* copy = plain.m_forceList[1].get();
    // The clone keeps its class but belongs to no box, so changes to the scene do not reach it
    // through the collector.
    EXPECT_TRUE(dynamic_cast<const ZEP_Vortex*>(copy) && copy != &symbol && !copy->m_box && copy->m_boxes.empty());
    EXPECT_EQ(scene.countObjects(), 9);
    EXPECT_EQ(scene.countForces(), 4);

    ZEP_OrdererObjectCollector all;
    all.addScene(&scene);
    EXPECT_EQ(all.m_objects.size(), 9u);

    plain.clear();
    EXPECT_TRUE(plain.records().empty() && plain.m_forceList.empty());
}

TEST(Collectors, OrderLikeAStableSortWithNotANumberFarthest) {
    ZEP_SceneBox scene;
    std::vector<ZEP_Particle2> particles(5001); // In one box, the walk meets them in this order.
    std::vector<std::pair<float, int>> expected;
    std::mt19937 random(3);
    for (int i = 0; i < std::ssize(particles); ++i) {
        // Odd particles share eight distances, which gives many ties. The even ones spread from
        // below 4096 down to tiny fractions. Infinite and not-a-number positions both count as
        // infinitely far.
        const float distance = i % 100 == 0 ? infinity
                               : i % 2      ? static_cast<float>(random() % 8)
                                            : std::ldexp(static_cast<float>(random()), -20 - i % 30);
        particles[i].m_location.y = i % 200 == 0 ? notANumber : -distance;
        particles[i].m_texture = i;
        scene.addNewObject(&particles[i]);
        expected.emplace_back(distance, i);
    }
    // Pairs compare by distance and then by index, which is just the order a stable sort would
    // leave.
    std::sort(expected.begin(), expected.end());

    ZEP_OrdererCollector records;
    ZEP_OrdererObjectCollector objects;
    records.addScene(&scene);
    objects.addScene(&scene);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(records.m_infos.at(i).second.m_texture, expected[i].second);
        ASSERT_EQ(objects.m_objects.at(i).second->m_texture, expected[i].second);
    }

    ZEP_Collector plain;
    plain.addScene(&scene);
    EXPECT_EQ(plain.records().back().m_texture, 5000);
    // The storage grows ahead of need, here to 6000 for 5001 records, so m_infos.size() is no
    // count; records() ends at the last one filled.
    EXPECT_EQ(plain.m_infos.size(), 6000u);

    particles[0].m_visible = particles[1].m_visible = false;
    ZEP_Collector roomy;
    // The collector is built outside the measured call. With two particles hidden, 4999 records
    // must fit the room it starts with.
    EXPECT_EQ(allocationsOf([&] { roomy.addScene(&scene); }), 0u);
}

TEST(Collectors, AForceThatDoesNotCloneItselfIsFatal) {
    struct Careless final : ZEP_ForceObject {
        Vector3f forceAt(const Vector3f&, const Vector3f&) const override { return {}; }
        ZEP_BoundingBox boundingBox() const override { return {}; }
    } force;
    ZEP_SceneBox scene;
    scene.addNewObject(&force);
    // The class inherits its clone() from ZEP_Particle2, so the copy is no force. The message
    // names both classes, and the pattern leaves room for the way a compiler spells them.
    EXPECT_THAT(fatalOf([&] { ZEP_OrdererCollector().addScene(&scene); }),
                testing::MatchesRegex("ZEP_OrdererCollector::addScene # Not force .*Careless.* \\(.*ZEP_Particle2\\)"));
    EXPECT_EQ(scene.countObjects(), 1);
}

} // namespace
