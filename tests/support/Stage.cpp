#include "tests/support/Stage.h"

#include "host/runtime/Json.h"

#include <filesystem>

std::string bundlePath(const std::string& name) {
    const std::string testOnly = LIBRARY_DIRECTORY "/test-bundles/" + name + ".so";
    return std::filesystem::exists(testOnly) ? testOnly : LIBRARY_DIRECTORY "/patchhost/" + name + ".so";
}

Value fromJson(std::string_view text) {
    return valueOfJson(parseJson(text));
}

std::string toJson(const Value& value) {
    return textOfJson(jsonOfValue(value));
}

Stage::Stage(const std::vector<std::string>& bundleNames, const Options& options)
    : m_canvas(options.width > 0 ? std::make_shared<Canvas>(options.width, options.height) : nullptr),
      m_composition(m_bundles.manager(), {m_canvas, options.location, [this](const SavePanel&) {
                                              ++savePanelsShown;
                                              return saveTo;
                                          }}) {
    for (const std::string& name : bundleNames)
        m_bundles.load(bundlePath(name));
}

Node& Stage::add(const std::string& id, const std::string& className, const Inputs& inputs) {
    Node& node = m_composition.add(id, className);
    for (const auto& [key, value] : inputs)
        set(id + "." + key, value);
    return node;
}

bool Stage::frameAt(double time) {
    m_cues.apply(m_frame++, m_composition);
    return m_composition.runFrame(time).empty();
}

bool Stage::frames(int count) {
    bool succeeded = true;
    for (int done = 0; done < count; ++done)
        succeeded = frame() && succeeded;
    return succeeded;
}

Picture::Pixel Stage::pixelAt(double x, double y) {
    const Picture whole = picture();
    const Rect bounds = m_canvas->bounds();
    return whole.at(static_cast<int>((x - bounds.x) / bounds.width * whole.width),
                    static_cast<int>((1 - (y - bounds.y) / bounds.height) * whole.height));
}
