#pragma once

#include "host/api/Log.h"
#include "host/runtime/Bundles.h"
#include "host/runtime/CompositionFile.h"

/// The six bundles that are delivered.
inline const std::vector<std::string> productBundles{
    "Lattiq", "Sparkwerk", "_Halvo_KinectPrimitive", "_Halvo_Particle_Tempest", "_Halvo_Ribbon", "qvBox2D"};

/// The path of one of the build's bundles, test-only ones included.
std::string bundlePath(const std::string& name);

/// A structure, or any other value, written as JSON.
Value fromJson(std::string_view text);
/// A value as `--watch` would write it.
std::string toJson(const Value& value);

/// An image that refuses every lock.
class RefusingImage final : public QCImage {
public:
    RefusingImage() : QCImage(1, 1, {PixelRGBAf{1, 0, 0, 1}}) {}
    bool lockBufferRepresentationWithPixelFormat(QCPixelFormat, ColorSpace, const Rect&) override { return false; }
    bool lockTextureRepresentationWithColorSpace(ColorSpace, const Rect&) override { return false; }
};

/// The runtime in the test's own process: real bundles, one composition, and the log kept for reading.
class Stage {
public:
    struct Options {
        int width = 0; ///< Without a size there is no OpenGL context, and the bounds are 4 : 3.
        int height = 0;
        std::string location; ///< Where the composition is taken to be saved.
    };
    using Inputs = std::vector<std::pair<std::string, Value>>;

    explicit Stage(const std::vector<std::string>& bundleNames) : Stage(bundleNames, Options{}) {}
    Stage(const std::vector<std::string>& bundleNames, const Options& options);

    Node& add(const std::string& id, const std::string& className, const Inputs& inputs = {});
    /// Takes in the text of a composition file; `frame` applies its cues.
    void load(std::string_view json) { m_cues = readComposition(json, m_composition); }
    /// The same for the file at the composition's location.
    void loadFile() { m_cues = readCompositionFile(m_composition); }
    void set(const std::string& input, const Value& value) { m_composition.set(input, value); }
    void wire(const std::string& output, const std::string& input) { m_composition.wire(output, input); }
    void unwire(const std::string& input) { m_composition.unwire(input); }
    void restart(const std::string& id) { m_composition.restart(id); }
    void remove(const std::string& id) { m_composition.remove(id); }

    /// Runs the next frame, at 60 to a second from time 0. False if a patch failed it.
    bool frame() { return frameAt(static_cast<double>(m_frame) / 60); }
    bool frameAt(double time);
    bool frames(int count);

    const Value& value(const std::string& port) { return m_composition.port(port).value(); }
    double number(const std::string& port) { return value(port).doubleValue(); }
    QCStructure structure(const std::string& port) { return value(port).structure(); }
    /// As a `QCPatch` for its inspector, as a `QCPlugIn` for its keys.
    template <class Patch = Node>
    Patch& patch(const std::string& id) {
        return dynamic_cast<Patch&>(m_composition.patch(id));
    }

    Picture picture() { return m_canvas->picture(); }
    /// The pixel of the last frame at a point of the plane z = 0, in host units.
    Picture::Pixel pixelAt(double x, double y);

    Bundles& bundles() { return m_bundles; }
    Composition& composition() { return m_composition; }

    std::vector<std::string> log;
    std::optional<std::string> saveTo; ///< The answer to the save panel; none cancels it.
    int savePanelsShown = 0;

private:
    LogSink m_sink{[this](const std::string& line) { log.push_back(line); }};
    Bundles m_bundles;
    std::shared_ptr<Canvas> m_canvas;
    Composition m_composition;
    Cues m_cues;
    std::uint64_t m_frame = 0;
};
