/*
 * Exercises the engine's objects singly or in a small scene: the string keys that write and read
 * fields, ageing and movement, the weighing of forces, colours over a particle's life, cloning,
 * and the choice of render call. The number keys go through expectFloatKeys, which writes to an
 * object, clones it and reads the clone, so that writing, copying and reading are checked
 * together. A scene is used where forces or operators must act.
 */
#include "particles/engine/ZEP_Emitter.h"
#include "particles/engine/ZEP_Renderer.h"
#include "particles/engine/collision/ZEP_OpcodeCollision.h"
#include "particles/engine/forces/ZEP_Boid.h"
#include "particles/engine/forces/ZEP_Damping.h"
#include "particles/engine/forces/ZEP_Explosion.h"
#include "particles/engine/forces/ZEP_Gravitate.h"
#include "particles/engine/forces/ZEP_Gravity.h"
#include "particles/engine/forces/ZEP_Vortex.h"
#include "particles/engine/forces/ZEP_Wind.h"
#include "particles/engine/values/ZEP_ValueCarriers.h"
#include "tests/particles/engine/EngineTesting.h"
#include "tests/support/AllocationCount.h"

#include <numbers>

namespace {

using Type = ZEP_Variable::Type;

constexpr ZEP_Rgba red{1, 0, 0, 1, 0};
constexpr ZEP_Rgba green{0, 1, 0, 0.5f, 1};
constexpr ZEP_Rgba blue{0, 0, 1, 0, 0};

// Spreads three colours evenly over a life, red at 0, green at 0.5 and blue at 1, so a colour
// tells the age.
ZEP_ValueLooks rainbow() {
    ZEP_ValueLooks value;
    value.setLooks(std::make_unique<ZEP_LooksColorTable>(ZEP_RgbaTable{red, green, blue}));
    return value;
}

/// Checks that each key writes its own field and no other, only from a number, and reads back in the given way.
template <class Object>
void expectFloatKeys(Object object, Type type, std::vector<std::pair<const char*, float Object::*>> keys) {
    // Counting up from 2 gives the fields different numbers, 3, 4, 5 and so on, so a key that
    // writes to another key's field shows on reading back.
    float number = 2;
    for (const auto& [key, field] : keys) {
        EXPECT_TRUE(object.setFloat(key, ++number)) << key;
        EXPECT_FALSE(object.setVector3(key, {})) << key;
        EXPECT_FALSE(object.setValue(key, nullptr)) << key;
    }
    // Reading from a clone, after all the writes, also proves that cloning carries each field over
    // and that no later key overwrote an earlier one.
    const std::unique_ptr<ZEP_Object> clone = object.clone();
    auto& copy = dynamic_cast<Object&>(*clone);
    number = 2;
    for (const auto& [key, field] : keys) {
        EXPECT_EQ(copy.*field, ++number) << key;
        const ZEP_Variable variable = copy.getVariable(key);
        ASSERT_EQ(variable.m_type, type) << key;
        // A variable of type floatField must point at the clone's own field, not the original's;
        // one of type floatValue carries the number itself.
        EXPECT_TRUE(type != Type::floatField || variable.m_floatField == &(copy.*field)) << key;
        EXPECT_TRUE(type != Type::floatValue || variable.m_float == number) << key;
    }
    EXPECT_FALSE(object.setFloat("Size", 1));
    EXPECT_FALSE(object.getVariable("Size"));
    EXPECT_TRUE(object.setInt("size", 1));
    EXPECT_EQ(*object.getVariable("size").m_floatField, 1);
}

TEST(Keys, NumbersReachTheirFieldsInEveryClassAndItsClones) {
    using P = ZEP_Particle2;
    expectFloatKeys(P(), Type::floatField,
                    {{"age", &P::m_age},
                     {"agelimit", &P::m_ageLimit},
                     {"mass", &P::m_mass},
                     {"area", &P::m_area},
                     {"size", &P::m_size},
                     {"rotation", &P::m_rotation},
                     {"omega", &P::m_omega}});
    using G = ZEP_Gravitate;
    expectFloatKeys(G(), Type::floatValue,
                    {{"epsilon", &G::m_epsilon},
                     {"magnitude", &G::m_magnitude},
                     {"decaypower", &G::m_decayPower},
                     {"range", &G::m_range},
                     {"maxforce", &G::m_maxForce}});
    using E = ZEP_Explosion;
    expectFloatKeys(
        E(), Type::floatValue,
        {{"range", &E::m_range}, {"magnitude", &E::m_magnitude}, {"currentshockrange", &E::m_currentShockRange}});
    using B = ZEP_Boid;
    expectFloatKeys(B(), Type::floatValue,
                    {{"epsilon", &B::m_epsilon},
                     {"range", &B::m_range},
                     {"cohesion", &B::m_cohesion},
                     {"alignment", &B::m_alignment},
                     {"separation", &B::m_separation}});
    using V = ZEP_Vortex;
    expectFloatKeys(V(), Type::floatValue,
                    {{"magnitude", &V::m_magnitude},
                     {"epsilon", &V::m_epsilon},
                     {"height", &V::m_height},
                     {"range", &V::m_range},
                     {"faderange", &V::m_fadeRange},
                     {"maxforce", &V::m_maxForce},
                     {"strength", &V::m_strength},
                     {"gravitate", &V::m_gravitate},
                     {"minradius", &V::m_minRadius}});
    using W = ZEP_Wind;
    expectFloatKeys(W({1, 0, 0}, 1, 0, 1), Type::floatValue,
                    {{"strength", &W::m_strength}, {"gustiness", &W::m_gustiness}, {"gustfreq", &W::m_gustFrequency}});
    using C = ZEP_OpcodeCollision;
    expectFloatKeys(C(), Type::floatValue, {{"bounce", &C::m_bounce}, {"drag", &C::m_drag}});
    expectFloatKeys(ZEP_Damping(), Type::none, {{"magnitude", &ZEP_Damping::m_magnitude}});
    expectFloatKeys(ZEP_Emitter(nullptr, 1), Type::floatValue, {{"mulrate", &ZEP_Emitter::m_mulRate}});

    EXPECT_FALSE(B().setFloat("maxforce", 1));
    EXPECT_FALSE(C().setInt("visible", 0));
    EXPECT_FALSE(C().getVariable("visible"));
}

TEST(Keys, VectorsColoursAndFlags) {
    ZEP_Gravity object(0, 0, 0);
    object.setVector3("location", {1, 0, 0});
    // The add keys add to what the plain keys set: (1, 0, 0) + (0, 2, 0) = (1, 2, 0). They can't
    // be read back.
    object.setVector3("addlocation", {0, 2, 0});
    object.setVector3("velocity", {3, 0, 0});
    object.setVector3("addvelocity", {0, 0, 4});
    EXPECT_THAT(object.m_location, IsNear(1, 2, 0));
    EXPECT_THAT(*object.getVariable("velocity").m_vectorField, IsNear(3, 0, 4));
    EXPECT_FALSE(object.getVariable("addlocation"));

    ZEP_ValueRgba whole(green);
    // The && sets the whole colour first. The vector then replaces the first three numbers and
    // leaves the last two, 0.5 and 1, as they were.
    EXPECT_TRUE(object.setValue("color", &whole) && object.setVector3("color", {0.1f, 0.2f, 0.3f}));
    EXPECT_FALSE(object.setFloat("color", 1));
    EXPECT_EQ(object.getVariable("color").m_color, (ZEP_Rgba{0.1f, 0.2f, 0.3f, 0.5f, 1}));

    object.setFloat("texture", 2.6f);
    EXPECT_EQ(*object.getVariable("texture").m_intField, 3);

    object.setFloat("gravity", 3);
    EXPECT_THAT(object.getVariable("gravity").m_vector, IsNear(0, 3, 0));
    object.setVector3("gravity", {1, 2, 3});
    EXPECT_THAT(object.m_gravity, IsNear(1, 2, 3));

    // Each row is a key, the number written and the number read. For the first two flags 5 and -1
    // both read back as 1, rendertype 2 reads as 0, and forcetype keeps its 7.
    const std::tuple<const char*, int, int> flags[] = {
        {"done", 5, 1}, {"updatevelocity", -1, 1}, {"visible", 0, 0}, {"rendertype", 2, 0}, {"forcetype", 7, 7}};
    for (const auto& [key, written, read] : flags) {
        EXPECT_TRUE(object.setInt(key, written));
        EXPECT_EQ(object.getVariable(key).m_type, Type::intValue);
        EXPECT_EQ(object.getVariable(key).m_int, read) << key;
    }
    EXPECT_TRUE(object.m_done && object.m_updateVelocity && !object.m_visible && !object.m_renderAsForce);
}

TEST(Object, MovesTurnsAndIsDoneOnlyPastItsAgeLimit) {
    ZEP_Particle2 particle;
    particle.m_velocity = {2, 0, 0};
    particle.m_ageLimit = 1;
    // Age 1 reaches the limit of 1 without passing it. The next half second passes it, and that
    // step still moves the particle: 2 * 1 + 2 * 0.5 = 3.
    particle.step(1);
    EXPECT_FALSE(particle.m_done);
    particle.step(0.5f);
    EXPECT_TRUE(particle.m_done);
    EXPECT_THAT(particle.m_location, IsNear(3, 0, 0));

    constexpr float turn = 2 * std::numbers::pi_v<float>;
    // Each row is the rotation before, omega, and the rotation after 0.2. One step corrects by a
    // single turn, and only beyond a full one: 20 becomes about 13.7, while 1 - 10 * 0.2 = -1
    // stays negative.
    const float rotations[][3] = {{6.2f, 1, 6.4f - turn}, {-7, 0, turn - 7}, {20, 0, 20 - turn}, {1, -10, -1}};
    for (const auto& [before, omega, after] : rotations) {
        particle.m_rotation = before;
        particle.m_omega = omega;
        particle.step(0.2f);
        EXPECT_NEAR(particle.m_rotation, after, 1e-5);
    }
}

TEST(Object, WeighsForcesByMassAndArea) {
    ZEP_SceneBox scene;
    ZEP_Gravity byMass(0, -10, 0), byArea(1, 0, 0), done(0, 0, 100), unlinked(0, 0, 100), ofNoType(0, 0, 100);
    byArea.setForceType(ZEP_ForceObject::byArea);
    done.m_done = true;
    unlinked.setForceType(ZEP_ForceObject::unlinked);
    ofNoType.setForceType(3);
    ZEP_Particle2 heavy, weightless, fixed;
    heavy.m_mass = 2;
    heavy.m_area = -3;
    weightless.m_mass = 1e-5f;
    fixed.m_updateVelocity = false;
    ZEP_Wind wind({0, 0, 1}, 0, 0, 1);
    wind.m_updateVelocity = true;
    wind.m_velocity = {0, 0, 4}; // It would brake itself.
    for (ZEP_Object* object : std::initializer_list<ZEP_Object*>{&byMass, &byArea, &done, &unlinked, &ofNoType, &heavy,
                                                                 &weightless, &fixed, &wind})
        scene.addNewObject(object);

    advance(scene, 0.5f);
    // Mass 2 * -10 * 0.5 gives y = -10, and area -3 * 1 * 0.5 gives x = -1.5, neither divided by
    // the mass. The location already uses the new velocity: -10 * 0.5 = -5.
    EXPECT_THAT(heavy.m_velocity, IsNear(-1.5, -10, 0));
    EXPECT_THAT(heavy.m_location, IsNear(-0.75, -5, 0));
    // The comparison is exact and 1e-5 * -10 * 0.5 would show in y, so a mass this small must skip
    // the forces by mass altogether.
    EXPECT_EQ(weightless.m_velocity, (Vector3f{0.5f, 0, 0}));
    EXPECT_EQ(fixed.m_velocity, zepZeroVector);
    EXPECT_THAT(wind.m_velocity, IsNear(0.5, -5, 4));
    EXPECT_EQ(byMass.m_age, 0);
    // Six forces were added. The unlinked one isn't counted; the done one and the one of type 3
    // are, though they move nothing.
    EXPECT_EQ(scene.countForces(), 5);
}

TEST(Colours, TableInterpolatesAndClampCatchesNotANumber) {
    const ZEP_RgbaTable table{red, green, blue};
    // Three colours stretch t by 2, so 0.125 lies a quarter of the way from red to green, and the
    // fourth number is 1 - 0.25 * 0.5 = 0.875. Beyond either end the end colour holds, and
    // not-a-number gives the last.
    const std::pair<float, ZEP_Rgba> cases[] = {
        {-1, red},        {0, red},          {0.125f, {0.75f, 0.25f, 0, 0.875f, 0.25f}},
        {0.5f, green},    {1, blue},         {1e30f, blue},
        {infinity, blue}, {notANumber, blue}};
    for (const auto& [t, color] : cases) {
        EXPECT_EQ(table.getColor(t), color) << t;
        EXPECT_EQ(ZEP_RgbaTable{green}.getColor(t), green);
        EXPECT_EQ(ZEP_RgbaTable().getColor(t), zepWhite);
    }
    EXPECT_EQ(ZEP_LooksColorTable(table).getColor(), zepWhite);

    ZEP_Rgba wild{-1, 2, notANumber, 0.5f, 3};
    wild.clamp(0, 1);
    EXPECT_EQ(wild, (ZEP_Rgba{0, 1, 0, 0.5f, 1}));
}

TEST(Particle, LooksFollowEachCopysOwnAge) {
    auto particle = std::make_unique<ZEP_Particle2>();
    particle->m_ageLimit = 2;
    ZEP_ValueLooks looks = rainbow();
    EXPECT_TRUE(particle->setValue("looks", &looks));
    EXPECT_EQ(particle->m_color, red);

    const std::unique_ptr<ZEP_Object> copy = particle->clone();
    // The original reaches age 2 of 2, the end of the table. The copy is later at 1 of 2 and must
    // follow that age, with the original already destroyed.
    particle->step(2);
    EXPECT_EQ(particle->m_color, blue);
    particle.reset();
    copy->step(1);
    EXPECT_EQ(copy->m_color, green);

    // A null value returns false but still ends the looks: age 2 of 2 would give blue, yet the
    // green stays.
    EXPECT_FALSE(copy->setValue("looks", nullptr));
    copy->step(1);
    EXPECT_EQ(copy->m_color, green);
}

TEST(Particle, CopiesHaveTheirOwnOperatorsAndShareTheRenderClass) {
    ZEP_SceneBox scene;
    auto particle = std::make_unique<ZEP_Particle2>();
    scene.addNewObject(particle.get());
    particle->m_selfOps.appendOperator(makeOperator("size", ZEP_ValueFloat(1)), "id");
    auto settings = std::make_shared<ZEP_RenderClass>();
    particle->setRenderClass(settings);

    const std::unique_ptr<ZEP_Object> copy = particle->clone();
    // The path leads through the id given above to the operator's value. Only the copy's operator
    // may change, so the original still sets 1.
    EXPECT_TRUE(copy->setFloat("selfops/id/value", 2));
    advance(scene, 1);
    EXPECT_EQ(particle->m_size, 1);
    EXPECT_EQ(copy->m_size, 2);

    settings->m_align = 4;
    // The exchange empties the local pointer and the particle dies next, so only the copy can keep
    // the settings alive.
    const std::weak_ptr<ZEP_RenderClass> watch = std::exchange(settings, nullptr);
    particle.reset();
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(copy->m_renderClass->m_align, 4);
}

TEST(Particle, SteppingAllocatesNothing) {
    ZEP_SceneBox scene;
    ZEP_Gravity gravity(0, -1, 0);
    ZEP_Particle2 particle;
    ZEP_ValueLooks looks = rainbow();
    particle.setValue("looks", &looks);
    particle.m_selfOps.appendOperator(makeOperator("addvelocity", ZEP_ValueVector3({1, 0, 0})));
    scene.addNewObject(&gravity);
    scene.addNewObject(&particle);
    // The first step may still allocate; only the second is counted.
    advance(scene, 0.1f);
    EXPECT_EQ(allocationsOf([&] { advance(scene, 0.1f); }), 0u);
}

TEST(Rendering, EachObjectCallsTheOperationThatFitsIt) {
    // Appends a word for each drawing call, so a wrong or repeated call changes the text.
    struct Log final : ZEP_Renderer {
        void beginFrame() override {}
        void endFrame() override {}
        void renderParticle(const ZEP_Particle*) override { calls += "particle"; }
        void renderMesh(const ZEP_TexturedMesh*) override { calls += "mesh"; }
        void renderForce(const ZEP_ForceObject*) override { calls += "force"; }
        void renderCollision(const ZEP_OpcodeCollision*) override { calls += "collision"; }
        std::string calls;
    };
    ZEP_Emitter emitter(nullptr, 1);
    ZEP_Boid symbol, dot;
    dot.m_renderAsForce = false;
    ZEP_OpcodeCollision committed, inert;
    committed.meshCommit(false, {});
    const std::pair<ZEP_Particle*, std::string> cases[] = {
        {&emitter, "particle"}, {&symbol, "force"}, {&dot, "particle"}, {&committed, "collision"}, {&inert, ""}};
    for (const auto& [object, call] : cases) {
        Log log;
        object->render(&log);
        // Drawing again while invisible must add nothing to the log.
        object->m_visible = false;
        object->render(&log);
        EXPECT_EQ(log.calls, call);
    }
}

} // namespace
