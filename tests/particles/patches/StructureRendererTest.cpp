/*
 * Checks the structures that ParticleRenderToStructurePatch gives out for points, lines, triangles
 * and quads. The fixture builds one particle, optional render settings and the patch under test. A
 * test changes inputs on the stage, then output() picks the type, runs a frame and reads the
 * structure back, and positions() reduces that to its X, Y and Z. Expected lists are in vertex
 * order, so the starting corner and the direction round a shape count as well.
 */
#include "tests/particles/patches/Matchers.h"
#include "tests/particles/patches/ParticleStage.h"

#include <numbers>

namespace {

using Positions = std::vector<Vector3f>;
using testing::Pointwise;

// The patch receives these as plain numbers, 0 for points up to 3 for quads, so their order
// matters.
enum Type { points, lines, triangles, quads };
constexpr int noSettings = -1;

class StructureRenderer : public testing::Test {
protected:
    StructureRenderer() {
        stage.place("p", "ParticleParticlePatch");
        stage.add("settings", "ParticleRenderClassPatch");
        stage.render("ParticleRenderToStructurePatch");
    }

    // Cutting the wire first makes the calls independent of each other: a case with noSettings
    // after one with settings runs without a render class. The -1 is still set on the settings
    // patch then, but no longer reaches the particle.
    void setAlignment(int alignment) {
        stage.unwire("p.inputRenderClass");
        if (alignment != noSettings)
            stage.wire("settings.outputRenderClass", "p.inputRenderClass");
        stage.set("settings.inputAlignment", alignment);
    }

    // The frame is at time 0, so a particle with a velocity is still expected at its starting
    // place.
    QCStructure output(Type type) {
        stage.set("draw.inputStructureType", static_cast<int>(type));
        EXPECT_TRUE(stage.frameAt(0));
        return stage.structure("draw.outputStructure");
    }

    Positions positions(Type type) {
        Positions all;
        for (const Value& member : output(type)) {
            const auto field = [&](const char* key) { return member.structure().memberForKey(key).floatValue(); };
            all.push_back({field("X"), field("Y"), field("Z")});
        }
        return all;
    }

    ParticleStage stage;
};

// A particle of size 1 at the origin that moves along x, with the patch's size of 0.5, a length scale of 2 and a
// longest stretch of 4.
TEST_F(StructureRenderer, PlacesTheVerticesOfEveryShapeAndAlignment) {
    const Positions stretched{{-0.5, 0.25}, {0.5, 0.25}, {0.5, -0.25}, {-0.5, -0.25}};
    const Positions square{{-0.25, -0.25}, {-0.25, 0.25}, {0.25, 0.25}, {0.25, -0.25}};
    // The half width is 0.5 / 2 = 0.25, and the expected half length is that times speed * 2, held
    // between 1 and 4. Speed 1 gives 0.25 * 2 = 0.5, speed 5 gives 0.25 * 4 = 1 instead of 2.5,
    // and speed 0.1 stays at 0.25.
    const struct {
        Type type;
        int alignment;
        double speed;
        Positions expected;
        double theta = 0;
    } cases[] = {
        {points, noSettings, 1, {{0, 0}}},
        {lines, noSettings, 1, {{0, 0}, {-0.3f, 0}}},
        {lines, 0, 1, {{0, 0}, {-0.6f, 0}}},
        {triangles, noSettings, 1, {{0.5, 0}, {-0.5, 0.25}, {-0.5, -0.25}}},
        {triangles, 0, 5, {{1, 0}, {-1, 0.25}, {-1, -0.25}}},
        {triangles, 3, 0.1, {{0.25, 0}, {-0.25, 0.25}, {-0.25, -0.25}}},
        {quads, noSettings, 1, stretched},
        {quads, 0, 1, square},
        {quads, 1, 1, stretched},
        {quads, 1, 1e-5, {{-0.25, 0.25}, {0.25, 0.25}, {0.25, -0.25}, {-0.25, -0.25}}},
        {quads, 2, 1, {{0.5, 0.25}, {0.5, -0.25}, {-0.5, -0.25}, {-0.5, 0.25}}},
        {quads, 3, 1, {{0.5, -0.25}, {0.5, 0.25}, {-0.5, 0.25}, {-0.5, -0.25}}},
        {quads, 4, 1, {{-0.25, 0, -0.25}, {-0.25, 0, 0.25}, {0.25, 0, 0.25}, {0.25, 0, -0.25}}, std::numbers::pi / 2},
        {triangles, noSettings, 0, Positions(3)},
        {quads, 0, 0, square},
        {quads, 1, 0, Positions(4)},
        {quads, 2, 0, Positions(4)},
        {quads, 3, 0, Positions(4)},
    };
    for (const auto& each : cases) {
        setAlignment(each.alignment);
        stage.set("p.inputVx", each.speed);
        stage.set("p.inputTheta", each.theta);
        // Pointwise also fails on a different number of vertices, so the cases at speed 0 still
        // demand three or four of them.
        EXPECT_THAT(positions(each.type), Pointwise(Coincide(), each.expected)) << "case " << &each - cases;
    }
}

TEST_F(StructureRenderer, WritesRecordsWithTheItemsOwnColour) {
    stage.set("p.inputX", 1);
    stage.set("p.inputY", 2);
    stage.set("p.inputZ", 3);
    // With no size the corners fall together on the particle, so one position text serves for each
    // record and only U and V differ.
    stage.set("p.inputSize", 0);
    stage.set("p.inputVx", 1);
    stage.set("p.inputColor", Color{0.25, 0.5, 2, 0.75});
    const std::string position = R"({"X": 1, "Y": 2, "Z": 3, )";
    const std::string color = R"("R": 0.25, "G": 0.5, "B": 2, "A": 0.75})";
    const auto textured = [&](const std::vector<std::pair<double, double>>& texCoords) {
        // The expected text goes through fromJson and toJson too, so that the spelling of numbers,
        // such as 0.500000 from to_string, makes no difference.
        return toJson(QCStructure::generate(texCoords.size(), [&](std::size_t index) {
            const auto [u, v] = texCoords[index];
            return fromJson(position + "\"U\": " + std::to_string(u) + ", \"V\": " + std::to_string(v) + ", " + color);
        }));
    };
    EXPECT_EQ(toJson(output(points)), toJson(fromJson("[" + position + color + "]")));
    EXPECT_EQ(toJson(output(triangles)), textured({{0.5, 0}, {0, 1}, {1, 1}}));
    EXPECT_EQ(toJson(output(quads)), textured({{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
}

TEST_F(StructureRenderer, TakesVisibleParticlesAndThenVisibleForces) {
    stage.place("force", "ParticleForceBoidPatch", {{"inputVx", 1}, {"inputZ", 1}});
    stage.place("hiddenForce", "ParticleForceGravityPatch");
    stage.place("hiddenParticle", "ParticleParticlePatch", {{"inputVisible", false}});
    stage.place("emitter", "ParticleEmitterPatch");
    EXPECT_EQ(positions(points), (Positions{{0, 0, 0}, {0, 0, 1}}));

    // A force's render class counts for its line only.
    stage.set("p.inputVisible", false);
    stage.object("force").setRenderClass(std::make_shared<ZEP_RenderClass>(ZEP_RenderClass{0, 10, 20, 0}));
    // The line is 0.3 * 10 = 3 long at speed 1, while the quad below keeps the half length of 0.5
    // that it has without a render class.
    EXPECT_THAT(positions(lines), Pointwise(Coincide(), Positions{{0, 0, 1}, {-3, 0, 1}}));
    EXPECT_EQ(positions(quads), (Positions{{-0.5, 0.25, 1}, {0.5, 0.25, 1}, {0.5, -0.25, 1}, {-0.5, -0.25, 1}}));
}

TEST_F(StructureRenderer, AddsNoQuadForAnUnknownAlignmentAndKeepsItsOutputWithoutAScene) {
    const QCStructure one = output(points);
    stage.unwire("draw.inputScene");
    // The type is now quads, so a single point record can only be the result of the frame before.
    EXPECT_EQ(output(quads), one);

    stage.wire("scene.outputScene", "draw.inputScene");
    stage.object("p").setRenderClass(std::make_shared<ZEP_RenderClass>(ZEP_RenderClass{.m_align = 5}));
    EXPECT_EQ(toJson(output(quads)), "[]");
}

TEST_F(StructureRenderer, FiniteInputNeverGivesNotANumber) {
    const double extremes[] = {0, 1e-30, 1, 1e30};
    // The number is read as mixed digits: alignment, speed, depth, scale. 137, for example, gives
    // alignment 2, speed 1e30, z = 2 (level with the eye) and the scale made from 1e-30.
    for (int combination = 0; combination < 5 * 4 * 4 * 4; ++combination) {
        setAlignment(combination % 5);
        stage.set("p.inputVx", extremes[combination / 5 % 4]);
        stage.set("p.inputZ", 2 * extremes[combination / 20 % 4]); // The eye is at 2.
        for (const char* scale : {"draw.inputSize", "settings.inputLengthScale", "settings.inputMaxLengthScale"})
            stage.set(scale, std::pow(extremes[combination / 80], 10));
        for (const Type type : {lines, triangles, quads})
            EXPECT_TRUE(std::ranges::all_of(positions(type), isFinite<float>)) << combination << ", type " << type;
    }
}

} // namespace
