#pragma once

#include <string>
#include <vector>

// Composition files written out piece by piece, of the test bundle's patches, for compositions too large to write by
// hand.

/// A patch that echoes its inputs.
inline std::string echoPatch(const std::string& id) {
    return R"({"id": ")" + id + R"(", "class": "EchoPlugIn"})";
}

/// A patch that counts the members on as many structure inputs as `ports` says.
inline std::string countPatch(const std::string& id, int ports) {
    return R"({"id": ")" + id + R"(", "class": "CountPlugIn", "state": {"ports": )" + std::to_string(ports) + "}}";
}

inline std::string wire(const std::string& output, const std::string& input) {
    return R"([")" + output + R"(", ")" + input + R"("])";
}

/// Cues at frame 0 that make a wire and that take one out.
inline std::string wireCue(const std::string& output, const std::string& input) {
    return R"({"frame": 0, "wire": )" + wire(output, input) + "}";
}
inline std::string unwireCue(const std::string& input) {
    return R"({"frame": 0, "unwire": ")" + input + R"("})";
}

inline std::string compositionOf(const std::vector<std::string>& patches, const std::vector<std::string>& wires,
                                 const std::vector<std::string>& cues) {
    const auto list = [](const std::vector<std::string>& items) {
        std::string joined;
        for (const std::string& item : items)
            joined += (joined.empty() ? "" : ", ") + item;
        return "[" + joined + "]";
    };
    return R"({"patches": )" + list(patches) + R"(, "wires": )" + list(wires) + R"(, "cues": )" + list(cues) + "}";
}
