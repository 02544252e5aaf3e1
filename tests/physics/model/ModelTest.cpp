// What the model offers beyond what the patches show.

#include "physics/model/QVBox2DBody.h"
#include "physics/model/QVBox2DBodyGroup.h"
#include "physics/model/QVBox2DMouseJoint.h"
#include "physics/model/QVBox2DWorld.h"
#include "physics/model/Structures.h"

#include <gmock/gmock.h>

namespace {

/// Without a context the aspect is 1, so at 8 points to a metre a unit is 4 m.
class Model : public testing::Test {
protected:
    // Registers the body through createObjectWithDefinition, whereas the groups and joints below
    // call createInWorld themselves. The reset test depends on that difference.
    std::shared_ptr<QVBox2DBody> create(const BodyShape& shape) {
        const auto body = std::make_shared<QVBox2DBody>(shape, BodyType::dynamic);
        body->setIsDraggable(true);
        EXPECT_TRUE(world.createObjectWithDefinition(objectReference(body)));
        return body;
    }

    QVBox2DWorld world{8, 0, -10, true, false, nullptr};
    // At 4 m to a unit, 0.5 by 0.25 units is 2 m by 1 m, so a body's mass is twice its density.
    const BodyShape twoSquareMetres{.type = ShapeType::box, .widthOrRadius = 0.5, .height = 0.25};
};

TEST_F(Model, ADensityCountsFromTheNextCreationAndSetsTheGrip) {
    const auto body = create(twoSquareMetres);
    // The fixture reports the new density at once, but the mass stays 2 until createInWorld builds
    // the body again, when it becomes 2 · 3 = 6. The inertia is then 6 · (2² + 1²) / 12 = 2.5.
    body->setDensityRestitutionFrictionIsSensor(3, 0.3, 0.3, false);
    EXPECT_EQ(body->box2DPointer()->GetFixtureList()->GetDensity(), 3);
    EXPECT_FLOAT_EQ(body->box2DPointer()->GetMass(), 2);
    body->createInWorld(world);
    EXPECT_FLOAT_EQ(body->box2DPointer()->GetMass(), 6);
    EXPECT_FLOAT_EQ(body->box2DPointer()->GetInertia(), 6 * (4 + 1) / 12.0f);

    const auto joint = std::make_shared<QVBox2DMouseJoint>(QVPoint(), 5, 0.7);
    joint->setIsClicked(true);
    joint->createInWorld(world);
    ASSERT_TRUE(joint->box2DPointer());
    // The force limit grows with the mass of the body held: 480,000 for a mass of 6, where the
    // earlier mass of 2 would give 160,000.
    EXPECT_FLOAT_EQ(joint->box2DPointer()->GetMaxForce(), 8 * 10'000 * 6);
    world.destroyJointsAttachedToBodyWithID(body->qvObjectID());
    EXPECT_FALSE(joint->box2DPointer());
    EXPECT_EQ(world.bodiesCount(), 1);
}

TEST_F(Model, ResetLeavesOnlyTheBodiesRegistered) {
    const auto body = create(twoSquareMetres);
    const auto group = std::make_shared<QVBox2DBodyGroup>();
    const auto joint = std::make_shared<QVBox2DMouseJoint>(QVPoint(), 5, 0.7);
    joint->setIsClicked(true);
    joint->createInWorld(world);
    group->createInWorld(world);
    group->addBodyWithModelObject(body->copyWithZone(), 1, 1, 0);
    // The box, the copy of it in the group, and one more body that comes with the joint.
    EXPECT_EQ(world.bodiesCount(), 3);
    EXPECT_EQ(world.objectData(group->qvObjectID()).count(), 1U);

    world.reset();
    EXPECT_EQ(world.bodiesCount(), 1);
    // The body must be found under its old ID and point at what the world now holds, not at what
    // it held before the reset.
    EXPECT_EQ(world.bodyWithID(body->qvObjectID()), body->box2DPointer());
    for (const QVBox2DObject* object : std::array<QVBox2DObject*, 2>{group.get(), joint.get()}) {
        EXPECT_FALSE(world.objectWithID(object->qvObjectID()));
        EXPECT_EQ(object->factoryMessage(), FactoryMessage::create);
    }
}

// The shared pointer that create returns dies with the statement, so from then on only the world
// keeps the body alive, through a reset as well.
TEST_F(Model, TheRegistryMayHoldTheLastReference) {
    const std::weak_ptr body =
        create({.type = ShapeType::polygon, .vertices = lineStructure({{0, 0}, {1, 0}, {0, 1}})});
    world.reset();
    // Without vertices the body asks to be destroyed, yet it lives on until destroyObjectWithID
    // drops the last reference.
    body.lock()->setVertices({});
    EXPECT_EQ(body.lock()->factoryMessage(), FactoryMessage::destroy);
    const std::string id = body.lock()->qvObjectID();
    world.destroyObjectWithID(id);
    EXPECT_TRUE(body.expired());

    // The lambda's shared pointer ends on return, so this raw pointer is valid only because
    // createInWorld made the world an owner. It dangles after the destroy call below.
    QVBox2DObject* group = [this] {
        const auto made = std::make_shared<QVBox2DBodyGroup>();
        made->createInWorld(world);
        return made.get();
    }();
    world.destroyObjectWithID(group->qvObjectID());
    EXPECT_EQ(world.objectsData().count(), 0U);
}

TEST_F(Model, EachEndOfContactRemovesTheOldestRecord) {
    QVBox2DBodyGroup book, first, second;
    book.addContact({{1, 1}, {2, 2}}, first);
    book.addContact({{3, 3}, {4, 4}}, second);
    book.addContact({{5, 5}, {6, 6}}, first);
    book.removeContactWith(first);
    std::vector<double> xs;
    for (const Value& pair : book.contactsNormals())
        xs.push_back(pair.structure().memberAtIndex(0).doubleValue());
    // Each contact gives two entries. Removing 1, 2 moves the last contact, 5, 6, into the gap, so
    // it now comes before 3, 4.
    EXPECT_THAT(xs, testing::ElementsAre(5, 6, 3, 4));

    book.removeContactWith(first);
    // Both contacts with first are gone by now, so this call must change nothing, least of all the
    // record of second.
    book.removeContactWith(first);
    EXPECT_FALSE(book.hits(first.qvObjectID()));
    EXPECT_TRUE(book.hits(second.qvObjectID()));
}

} // namespace
