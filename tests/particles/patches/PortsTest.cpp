/*
 * Checks the ports that carry engine wrappers and the families of numbered ports that a patch can
 * grow and shrink. The first tests build ports by hand and look at connection rules and ownership.
 * The others run the same steps over a table of port families, changing the count through
 * inspector clicks or through saved state. The last test follows the effect into the engine, where
 * an operator or object must leave together with the wire or port that brought it.
 */
#include "particles/engine/ZEP_Emitter.h"
#include "tests/particles/patches/Matchers.h"
#include "tests/particles/patches/ParticleStage.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(WrapperPorts, ConnectToTheirLikeAndToPlainVirtualPortsThroughAnyProxies) {
    // A subclass of the plain virtual port is refused although the plain one connects, whereas a
    // subclass of the object port is accepted.
    struct SpecialVirtualPort final : QCVirtualPort {
        using QCVirtualPort::QCVirtualPort;
    };
    struct SpecialObjectPort final : ParticleObjectPort {
        using ParticleObjectPort::ParticleObjectPort;
    };
    const ParticleObjectPort port(nullptr, "input");
    // Asks twice, once directly and once through two nested proxies, and expects the same answer.
    // The temporary port passed in lives until the end of the calling statement, so the proxies
    // never refer to a dead port.
    const auto connects = [&](QCPort&& other) {
        QCProxyPort inner(nullptr, "inner", other);
        const QCProxyPort outer(nullptr, "outer", inner);
        EXPECT_EQ(port.canConnectToPort(outer), port.canConnectToPort(other));
        return port.canConnectToPort(other);
    };
    EXPECT_TRUE(connects(ParticleObjectPort(nullptr, "output")));
    EXPECT_TRUE(connects(SpecialObjectPort(nullptr, "output")));
    EXPECT_TRUE(connects(QCVirtualPort(nullptr, "output")));
    EXPECT_FALSE(connects(SpecialVirtualPort(nullptr, "output")));
    EXPECT_FALSE(connects(ParticleScenePort(nullptr, "output")));
    EXPECT_FALSE(connects(QCNumberPort(nullptr, "output")));
}

TEST(WrapperPorts, TakeOnlyTheirOwnWrapperAndKeepItAliveThroughItsValue) {
    ParticleObjectPort port(nullptr, "input");
    // A scene wrapper is refused by the return value, and the tooltip shows that the port has
    // stayed empty.
    EXPECT_FALSE(port.setValue(std::make_shared<ParticleScene>()));
    EXPECT_EQ(port.tooltipString(), "");

    port.setObjectValue(std::make_shared<ParticleObject>());
    EXPECT_THAT(port.tooltipString(), testing::StartsWith("<ParticleObject: "));
    // A wrapper that has no engine object yet yields null.
    EXPECT_EQ(port.engineValue(), nullptr);

    // Weak, so that the test itself does not keep the wrapper alive: until the engine value is
    // fetched, the port is its only lasting owner.
    const std::weak_ptr<ParticleObject> wrapper = port.objectValue();
    port.objectValue()->setObject(std::make_unique<ZEP_Particle2>());
    std::shared_ptr<ZEP_Object> object = port.engineValue();
    // The port lets go here, yet the wrapper must survive, because the pointer from engineValue()
    // holds it too. It dies only when that pointer is reset.
    port.setValue({});
    EXPECT_FALSE(wrapper.expired());
    object.reset();
    EXPECT_TRUE(wrapper.expired());
}

// Returns the matching input keys in port order, so back() is the port added last. The stem keeps
// the emitter's two families apart.
std::vector<std::string> keysLike(const Node& patch, const std::string& stem) {
    std::vector<std::string> keys;
    for (const QCPort* port : patch.inputs()) {
        if (port->key().starts_with(stem))
            keys.push_back(port->key());
    }
    return keys;
}

// One row per family of ports, not per patch: the emitter has two rows, with separate actions and
// separate count keys. The initial count is 1 except for the color table, which starts with 4.
const struct Family {
    std::string className, inspector, title, action, stem, countKey;
    std::size_t initial = 1;
} families[] = {
    {"ParticleScenePatch", "ParticleScenePatchUI", "Particle Scene Objects", "updateObjects", "Object",
     "objectArrayCount"},
    {"ParticleForceWindPatch", "ParticleObjectPatchAbstractUI", "Particle Object Operators", "updateOperators",
     "Self Operator", "operatorArrayCount"},
    {"ParticleEmitterPatch", "ParticleEmitterPatchUI", "Particle Emitter Operators", "updateOperators", "Self Operator",
     "operatorArrayCount"},
    {"ParticleEmitterPatch", "ParticleEmitterPatchUI", "Particle Emitter Operators", "updateChildOperators",
     "Child Operator", "childOperatorArrayCount"},
    {"ParticleLooksColorTablePatch", "ParticleLooksColorTablePatchUI", "Particle Color Table", "updateColors", "Color",
     "colorArrayCount", 4},
};

TEST(DynamicPorts, InspectorsAddPortsAndRemoveAllButTheLast) {
    for (const Family& family : families) {
        SCOPED_TRACE(family.className + " " + family.stem);
        ParticleStage stage;
        const Node& patch = stage.add("patch", family.className);
        EXPECT_EQ(stage.patch<QCPatch>("patch").createInspector()->viewNibName(), family.inspector);
        EXPECT_EQ(stage.patch<QCPatch>("patch").createInspector()->viewTitle(), family.title);

        ASSERT_TRUE(stage.click("patch", family.action, ParticleStage::plus));
        // This segment must change nothing, so the last key still carries the number that the
        // single plus produced, 2 or, for colors, 5.
        stage.click("patch", family.action, ParticleStage::neither);
        EXPECT_EQ(keysLike(patch, family.stem).back(), family.stem + " " + std::to_string(family.initial + 1));
        // Six clicks are more than any family needs: colors go from 5 to 1 in four, the others
        // from 2 to 1 in one. The surplus clicks try to remove the last port, which has to stay.
        for (int click = 0; click < 6; ++click)
            stage.click("patch", family.action, ParticleStage::minus);
        EXPECT_THAT(keysLike(patch, family.stem), ElementsAre(family.stem + " 1"));
    }

    ParticleStage stage;
    // These three have no numbered family to edit, and so offer no inspector.
    for (const std::string className :
         {"ParticleColliderQuadPatch", "ParticleRenderClassPatch", "ParticleOperatorNumberRandomPatch"})
        EXPECT_EQ(dynamic_cast<QCPatch&>(stage.add(className, className)).createInspector(), nullptr);
}

TEST(DynamicPorts, TheirCountIsSavedAndAnUnusableOneIsRefused) {
    for (const Family& family : families) {
        SCOPED_TRACE(family.className + " " + family.stem);
        ParticleStage stage;
        const Node& saved = stage.add("saved", family.className);
        stage.click("saved", family.action, ParticleStage::plus);
        stage.click("saved", family.action, ParticleStage::plus);
        // The count is saved as a number under the family's key: 3 after two clicks, or 6 for
        // colors.
        EXPECT_EQ(saved.state().memberForKey(family.countKey).doubleValue(), family.initial + 2);

        Node& loaded = stage.add("loaded", family.className);
        ASSERT_TRUE(loaded.setState(saved.state()));
        EXPECT_EQ(keysLike(loaded, family.stem), keysLike(saved, family.stem));

        // The emitter's other count is missing, and would take that family's ports if it were acted on.
        const std::vector<QCPort*> before = loaded.inputs();
        const SharedKeyTable keys{family.countKey};
        // Below zero, one above the cap, not finite, and text instead of a number. A refused state
        // must leave the very same port objects in place, which is why pointers are compared and
        // not keys.
        for (const Value& count : {Value(-1), Value(10'001), Value(NAN), Value(INFINITY), Value("3")}) {
            EXPECT_FALSE(loaded.setState(keys.record(count)));
            EXPECT_EQ(loaded.inputs(), before);
        }

        // The cap itself is accepted, and a plus click at the cap adds nothing.
        ASSERT_TRUE(loaded.setState(keys.record(10'000)));
        stage.click("loaded", family.action, ParticleStage::plus);
        EXPECT_EQ(keysLike(loaded, family.stem).size(), 10'000U);
        // A state without the count is accepted and means no ports at all, so state can go below
        // the one port at which the inspector stops. A frame must still run then.
        ASSERT_TRUE(loaded.setState(QCStructure::list({})));
        EXPECT_THAT(keysLike(loaded, family.stem), IsEmpty());
        EXPECT_TRUE(stage.frame());
    }
}

TEST(DynamicPorts, AValueLeavesWithItsWireOrItsPort) {
    ParticleStage stage;
    stage.place("emitter", "ParticleEmitterPatch");
    stage.place("second", "ParticleParticlePatch");
    stage.add("random", "ParticleOperatorNumberRandomPatch");
    stage.click("emitter", "updateOperators", ParticleStage::plus);
    for (const std::string port : {"Self Operator 1", "Self Operator 2", "Child Operator 1"})
        stage.wire("random.outputOperator", "emitter." + port);
    ASSERT_TRUE(stage.frames(2));
    // Read until the end of the test, so the engine emitter has to outlive the replacement of its
    // patch's ports.
    const auto& emitter = stage.object<ZEP_Emitter>("emitter");
    const auto counts = [&] {
        return std::vector<std::size_t>{emitter.m_selfOps.size(), emitter.m_childOps.size(),
                                        stage.scene().m_objects.size()};
    };
    EXPECT_THAT(counts(), ElementsAre(2, 1, 2));

    // No frame runs before the counts are read again: removing a port must take its value out of
    // the engine at once. The second object then belongs to no box.
    stage.click("emitter", "updateOperators", ParticleStage::minus);
    stage.click("scene", "updateObjects", ParticleStage::minus);
    EXPECT_THAT(counts(), ElementsAre(1, 1, 1));
    EXPECT_EQ(stage.object("second").m_box, nullptr);

    stage.unwire("emitter.Child Operator 1");
    // Restarting the source must not cost the emitter the operator on its remaining self port.
    stage.restart("random");
    ASSERT_TRUE(stage.frame());
    EXPECT_THAT(counts(), ElementsAre(1, 0, 1));

    // Even setting a patch's own state builds its ports anew without their wires, so the counts
    // fall to zero, again without a frame.
    ASSERT_TRUE(stage.patch("emitter").setState(stage.patch("emitter").state()));
    ASSERT_TRUE(stage.patch("scene").setState(stage.patch("scene").state()));
    EXPECT_THAT(counts(), ElementsAre(0, 0, 0));
}

} // namespace
