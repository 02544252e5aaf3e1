#pragma once

#include "tests/support/Stage.h"

#include <algorithm>
#include <filesystem>

inline std::string examplePath(const std::string& name) {
    return SOURCE_DIRECTORY "/examples/" + name + ".json";
}

/// The compositions in examples/, in order.
inline std::vector<std::string> exampleNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(SOURCE_DIRECTORY "/examples")) {
        if (entry.path().extension() == ".json")
            names.push_back(entry.path().stem());
    }
    std::ranges::sort(names);
    return names;
}
