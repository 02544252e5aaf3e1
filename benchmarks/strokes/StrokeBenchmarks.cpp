// Each patch against the bare OpenGL calls for the very vertices that it draws, which are read back from one of its
// frames. Both sides clear the canvas and wait for the picture.

#include "benchmarks/support/Targets.h"
#include "host/api/graphics/OpenGL.h"
#include "host/api/values/VertexStructure.h"
#include "tests/support/Feedback.h"
#include "tests/support/Stage.h"

#include <array>
#include <cmath>
#include <numbers>
#include <numeric>
#include <stdexcept>

namespace {

// One patch on a stage of its own, with the vertices of one recorded frame. A maker that replaces
// feed does so before it calls record, whose frames already use it. Afterwards frame() serves the
// patch's side of a comparison and the three arrays serve the bare side.
struct Scene {
    /// Hands the patch what a live composition would set on every frame.
    std::function<void(Stage&)> feed = [](Stage&) {};
    // A pointer, so that the Stage keeps its address while a finished Scene is moved into the
    // array of sceneOf.
    std::unique_ptr<Stage> stage;

    // Entry i of these three arrays describes one vertex. The floats are packed tightly, so OpenGL
    // can read them in place.
    std::vector<std::array<float, 3>> positions;
    std::vector<std::array<float, 4>> colours;
    std::vector<std::array<float, 2>> texCoords;

    Scene(const std::string& bundle, const std::string& className, const Stage::Inputs& inputs)
        : stage(std::make_unique<Stage>(std::vector{bundle}, Stage::Options{.width = 960, .height = 540})) {
        stage->add("patch", className, inputs);
    }

    bool frame() {
        feed(*stage);
        return stage->frame();
    }

    /// Lets the patch fill up, then keeps the vertices of its next frame: `count` runs of `length` each.
    void record(int frames, std::size_t count, std::size_t length) {
        // The frames that only fill the patch need no pixels. Rasterizing must be on again
        // afterwards, since the timed frames have to produce a picture.
        glEnable(GL_RASTERIZER_DISCARD);
        for (int done = 0; done < frames; ++done)
            frame();
        glDisable(GL_RASTERIZER_DISCARD);
        // A strip comes back as separate primitives of up to three vertices, hence room for three
        // times the vertices.
        for (const DrawnPrimitive& primitive : drawnBy([this] { frame(); }, 3 * count * length)) {
            // The first primitive of a run gives all its vertices, a later one only its last, as
            // the others are known already. A ribbon of 400 vertices arrives as 398 triangles: 3 +
            // 397 = 400. A trail of 20 arrives as 19 lines: 2 + 18 = 20. With a length of 1, each
            // point starts a run.
            const bool startsRun = positions.size() % length == 0;
            for (auto v = startsRun ? primitive.begin() : primitive.end() - 1; v != primitive.end(); ++v) {
                positions.push_back({static_cast<float>(v->x), static_cast<float>(v->y), static_cast<float>(v->z)});
                colours.push_back({v->red, v->green, v->blue, v->alpha});
                texCoords.push_back({v->s, v->t});
            }
        }
        // A wrong total would leave the runs misaligned and the bare side drawing something else.
        if (positions.size() != count * length)
            throw std::runtime_error("the patch drew " + std::to_string(positions.size()) + " vertices");
    }
};

constexpr int particleCount = 50'000;
constexpr int trailLength = 20;
constexpr int ribbonCount = 500;
constexpr int ribbonLength = 200;

Scene emitterScene(bool trails) {
    constexpr int life = 50;
    // 1,000 points are emitted on each frame and live for 50 frames, which gives 50,000 particles,
    // well below the maximum of 100,000 set below.
    const QCStructure spiral = xyzStructure(particleCount / life, [](std::size_t i) {
        // turn is a double, so the division keeps its fraction: point 250 lies at 0.3 * sqrt(0.25)
        // = 0.15, and all stay within 0.3.
        const double turn = static_cast<double>(i), radius = 0.3 * std::sqrt(turn * life / particleCount);
        return mox::Vec3<double>{radius * std::cos(2.4 * turn), radius * std::sin(2.4 * turn), 0};
    });
    Scene scene("_Halvo_Particle_Tempest", "_Halvo_P_EmitterPlugIn",
                {{"inputMaxParticles", 100'000},
                 {"inputLife", life},
                 {"inputStructure", spiral},
                 {"inputStructureEmit", true},
                 {"inputPerlinMode", 3},
                 {"inputNoiseForce", 0.25},
                 {"inputTrailLength", trailLength},
                 {"inputRenderingMode", trails}});
    // Filling takes as many frames as a particle lives. Drawn as points, each particle is a run of
    // one vertex.
    scene.record(life, particleCount, trails ? trailLength : 1);
    return scene;
}

Scene ribbonScene(bool noise) {
    // Every head goes round a circle of its own, once in a ribbon's length.
    std::vector<QCStructure> poses;
    // The poses are computed beforehand, so that a timed frame pays for handing one over and not
    // for its sines. Pose 50 of 200 is a quarter of the circle.
    for (int pose = 0; pose < ribbonLength; ++pose) {
        poses.push_back(xyzStructure(ribbonCount, [pose](std::size_t i) {
            const double phase = static_cast<double>(i), angle = phase + 2 * std::numbers::pi * pose / ribbonLength;
            return mox::Vec3<double>{0.7 * std::sin(2.4 * phase) + 0.2 * std::cos(angle),
                                     0.3 * std::cos(1.7 * phase) + 0.2 * std::sin(angle), 0};
        }));
    }
    Scene scene(
        "_Halvo_Ribbon", "_Halvo_Ribbon_StructurePlugIn",
        {{"inputLength", ribbonLength}, {"inputThickness", 0.005}, {"inputNoise", noise}, {"inputNoiseRatio", 0.005}});
    // The counter lives in the closure and goes on through recording and timing. After the 200
    // filling frames, the recorded one takes pose 200 % 200 = 0, so the movement closes without a
    // jump.
    scene.feed = [poses, next = std::size_t{0}](Stage& stage) mutable {
        stage.set("patch.inputStructure", poses[next++ % poses.size()]);
    };
    // Each point of a ribbon has two vertices, one on either edge: 200 points make a strip of 400.
    scene.record(ribbonLength, ribbonCount, 2 * ribbonLength);
    return scene;
}

Scene depthScene() {
    constexpr std::size_t width = 640, height = 480;
    std::vector<PixelRGBAf> pixels(width * height);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::size_t diagonal = i % width + i / width;
        // Between 0.1 and 0.9, so within the inputZmax of 1, in diagonal waves.
        const float depth = 0.5f + 0.4f * std::sin(static_cast<float>(diagonal) / 50);
        pixels[i] = {depth, depth, depth};
    }
    const auto image = std::make_shared<QCImage>(width, height, std::move(pixels));
    Scene scene("_Halvo_KinectPrimitive", "_Halvo_KinectPrimitivePlugIn",
                {{"inputColorImage", image}, {"inputZmax", 1}, {"inputAmplitude", -0.2}});
    // Set anew on every frame, as a camera would do, although the image stays the same.
    scene.feed = [image](Stage& stage) { stage.set("patch.inputImage", image); };
    scene.record(1, width * height, 1);
    return scene;
}

// The order matters: sceneOf takes everything up to trails for an emitter, and depth must stay
// last because it gives the size of the array.
enum SceneName { points, trails, ribbons, noisedRibbons, depth };

/// Made at its first use and kept, since filling one takes far longer than measuring it.
Scene& sceneOf(SceneName name) {
    // The patch and bare benchmarks of a name share one scene. Whichever runs first builds it,
    // ahead of its timed loop.
    static std::array<std::optional<Scene>, depth + 1> scenes;
    if (!scenes[name])
        scenes[name] = name == depth    ? depthScene()
                       : name <= trails ? emitterScene(name == trails)
                                        : ribbonScene(name == noisedRibbons);
    return *scenes[name];
}

void drawStrips(const Scene& scene) {
    // The inner loop moves i on, by 2 * 200 = 400 vertices for a strip. There is no check for a
    // partial strip, as record has made sure of the total.
    for (std::size_t i = 0; i < scene.positions.size();) {
        glBegin(GL_TRIANGLE_STRIP);
        for (int point = 0; point < ribbonLength; ++point, i += 2) {
            // One colour for both vertices of a point, since the current colour stays in force
            // until the next call.
            glColor4fv(scene.colours[i].data());
            glTexCoord2fv(scene.texCoords[i].data());
            glVertex3fv(scene.positions[i].data());
            glTexCoord2fv(scene.texCoords[i + 1].data());
            glVertex3fv(scene.positions[i + 1].data());
        }
        glEnd();
    }
}

/// All points, or all trails, in a single call.
void drawArrays(const Scene& scene, SceneName name) {
    static const std::vector<GLsizei> lengths(particleCount, trailLength);
    static const std::vector<GLint> starts = [] {
        std::vector<GLint> all(particleCount);
        // Each trail starts where the one before it ends: 0, 20, 40 and so on. lengths is declared
        // first because this reads it.
        std::exclusive_scan(lengths.begin(), lengths.end(), all.begin(), 0);
        return all;
    }();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, scene.positions.data());
    // The depth image takes three of the four floats. The stride still spans all four, so that the
    // next colour is found.
    glColorPointer(name == depth ? 3 : 4, GL_FLOAT, sizeof scene.colours[0], scene.colours.data());
    if (name == trails)
        glMultiDrawArrays(GL_LINE_STRIP, starts.data(), lengths.data(), particleCount);
    else
        glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(scene.positions.size()));
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void patch(benchmark::State& state, SceneName name) {
    Scene& scene = sceneOf(name);
    for (auto _ : state) {
        if (!scene.frame())
            state.SkipWithError("the frame failed");
        // OpenGL may queue the work and return at once. Waiting here puts the drawing itself into
        // the measured time.
        glFinish();
    }
}

/// On the patch's own canvas, which still has its blend function, point size and line width.
void bare(benchmark::State& state, SceneName name) {
    const Scene& scene = sceneOf(name);
    auto& canvas = static_cast<Canvas&>(*scene.stage->composition().context().CGLContextObj());
    for (auto _ : state) {
        canvas.beginFrame();
        // The depth image is the one scene drawn without blending.
        setCapability(GL_BLEND, name != depth);
        if (name == ribbons || name == noisedRibbons)
            drawStrips(scene);
        else
            drawArrays(scene, name);
        glFinish();
    }
}

// Registers both sides of a comparison and returns the goal that divides them. Labels must differ,
// as the reporter files results by name and would merge two benchmarks that share one.
Target compare(SceneName name, const std::string& label, const std::string& what, double atMost) {
    benchmark::RegisterBenchmark((label + "Patch").c_str(), patch, name);
    benchmark::RegisterBenchmark((label + "Bare").c_str(), bare, name);
    return Target({.what = what + " / bare OpenGL calls",
                   .measured = label + "Patch",
                   .baseline = label + "Bare",
                   .atMost = atMost});
}

// Initialised before main runs, so the benchmarks are registered by the time main starts them.
const Target targets[] = {
    compare(points, "points", "Trail emitter, 50,000 points, Simplex2D", 1.5),
    compare(trails, "trails", "Trail emitter, 50,000 trails of 20, Simplex2D", 1.5),
    compare(ribbons, "ribbons", "500 ribbons of 200 points", 1.3),
    compare(noisedRibbons, "noisedRibbons", "500 ribbons of 200 points, one octave of noise", 2),
    compare(depth, "depth", "640 x 480 depth image", 2),
};

} // namespace
