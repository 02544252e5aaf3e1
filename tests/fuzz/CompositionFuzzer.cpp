#include "host/runtime/Json.h"
#include "tests/support/Stage.h"

namespace {

void traceEveryPort(const Node& patch) {
    for (const QCPort* input : patch.inputs())
        textOfJson(jsonOfPortValue(*input));
}

} // namespace

/// Only reading may refuse: what was read must run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Stage stage({"Probe"}, {.location = SOURCE_DIRECTORY "/tests/host/runtime/images/composition.json"});
    try {
        stage.load(text);
    } catch (const Unusable&) {
        return 0;
    }
    stage.frames(5);
    const Json file = parseJson(text);
    for (const Json& patch : file.at("patches"))
        traceEveryPort(stage.patch(patch.at("id")));
    return 0;
}
