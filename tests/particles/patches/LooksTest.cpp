/*
 * The tests follow looks and render settings from the patch that makes them to the particles that
 * use them. A colour table is read from the patch's output after a frame and then wired to a
 * particle, whose own colour it overrides. A render class is shared between prototype and emitted
 * copies, and weak pointers show how long it lives.
 */
#include "tests/particles/patches/Matchers.h"
#include "tests/particles/patches/ParticleStage.h"

namespace {

using testing::ElementsAre;

constexpr ZEP_Rgba firstPreset{1, 0.8f, 1, 0.5f, 0.5f};
constexpr ZEP_Rgba red{1, 0, 0, 1, 0.5f};
constexpr ZEP_Rgba blue{0, 0, 1, 1, 0.5f};

class ColorTablePatch : public testing::Test {
protected:
    ColorTablePatch() { stage.add("colors", "ParticleLooksColorTablePatch"); }

    std::vector<ZEP_Rgba> tableAfterFrame() {
        EXPECT_TRUE(stage.frame());
        const ZEP_ValueLooks& value = stage.engineValue<ParticleLooksPort>("colors.outputLooks");
        // The cast to a reference throws if the looks are of another kind. The table is returned
        // as a copy, so it stays valid when the patch rebuilds.
        return *dynamic_cast<const ZEP_LooksColorTable&>(*value.m_looks.get()).m_table;
    }

    ParticleStage stage;
};

TEST_F(ColorTablePatch, RebuildsOnlyWhenAColourChanges) {
    EXPECT_EQ(tableAfterFrame().size(), 4U);
    const Value first = stage.value("colors.outputLooks");
    // The click adds a fifth colour port, yet the output must remain the very same value until a
    // colour is set. The table then has five entries, the last being the first preset again.
    stage.click("colors", "updateColors", ParticleStage::plus);
    EXPECT_EQ(tableAfterFrame().size(), 4U);
    EXPECT_EQ(stage.value("colors.outputLooks"), first);

    stage.set("colors.Color 2", Color{1, 0, 0, 1});
    stage.set("colors.Color 4", Color{0, 0, 1, 1});
    EXPECT_THAT(tableAfterFrame(), ElementsAre(firstPreset, red, ZEP_Rgba{1, 1, 0.8f, 0.5f, 0.5f}, blue, firstPreset));
}

TEST_F(ColorTablePatch, SavesItsColoursAndTakesZeroForMissingOnes) {
    ASSERT_TRUE(stage.patch("colors").setState(
        fromJson(R"({"colorArrayCount": 2, "r0": 0.25, "g0": 0.5, "b0": 0.75, "a0": 1})").structure()));
    // The state promises two colours but holds one; the other is zero throughout, alpha included.
    EXPECT_THAT(tableAfterFrame(), ElementsAre(ZEP_Rgba{0.25, 0.5, 0.75, 1, 0.5}, ZEP_Rgba{0, 0, 0, 0, 0.5}));

    stage.set("colors.Color 2", Color{0.1, 0.2, 0.3, 0.4});
    const QCStructure state = stage.patch("colors").state();
    const auto saved = [&](const char* key) { return state.memberForKey(key).doubleValue(); };
    // Ports count from 1 and saved keys from 0, so "Color 2" is stored under r1 to a1.
    EXPECT_THAT((std::array{saved("r0"), saved("r1"), saved("g1"), saved("b1"), saved("a1")}),
                ElementsAre(0.25, 0.1, 0.2, 0.3, 0.4));
}

TEST_F(ColorTablePatch, TakesThePlaceOfAParticlesColourWhileItIsWired) {
    stage.add("p", "ParticleParticlePatch");
    ASSERT_TRUE(stage.frame());
    stage.set("p.inputColor", Color{1, 0, 0, 1});
    stage.wire("colors.outputLooks", "p.inputLooks");
    ASSERT_TRUE(stage.frame());
    EXPECT_EQ(stage.object("p").m_color, firstPreset);

    stage.set("colors.Color 1", Color{0, 0, 1, 1});
    ASSERT_TRUE(stage.frame());
    EXPECT_EQ(stage.object("p").m_color, blue);

    stage.unwire("p.inputLooks");
    ASSERT_TRUE(stage.frame());
    // The red input didn't change in this frame; it must be applied again because the looks went
    // away.
    EXPECT_EQ(stage.object("p").m_color, red);
    EXPECT_FALSE(stage.object("p").m_looks);
}

TEST(RenderClassPatch, ReachesEmittedCopiesAtOnceAndLivesAsLongAsThey) {
    ParticleStage stage;
    stage.emit("ParticleParticlePatch", {{"inputMaxCount", 1}});
    stage.add("settings", "ParticleRenderClassPatch");
    stage.wire("settings.outputRenderClass", "prototype.inputRenderClass");
    ASSERT_TRUE(stage.frames(2));

    stage.set("settings.inputAlignment", 3);
    stage.set("settings.inputLengthScale", 5);
    stage.set("settings.inputMaxLengthScale", 6);
    ASSERT_TRUE(stage.frame());
    // Held weakly, so that the check doesn't itself keep the wrapper alive.
    const std::weak_ptr<QCObject> wrapper = stage.value("settings.outputRenderClass").object();
    stage.remove("settings");
    ASSERT_TRUE(stage.frame());
    EXPECT_EQ(stage.object("prototype").m_renderClass, nullptr);
    // The prototype has let go of it, so the emitted copy is what keeps the settings alive.
    ASSERT_FALSE(wrapper.expired());
    EXPECT_THAT(*stage.emitted().at(0)->m_renderClass, testing::FieldsAre(0, 5, 6, 3));

    // Restarting the scene drops the copies, and the last hold on the settings with them.
    stage.restart("scene");
    EXPECT_TRUE(wrapper.expired());
}

} // namespace
