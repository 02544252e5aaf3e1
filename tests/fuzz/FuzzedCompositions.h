#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

/// Where the fuzzed compositions are taken to be saved: beside a few images.
inline const std::string fuzzedCompositionLocation = SOURCE_DIRECTORY "/tests/host/runtime/images/composition.json";

/// Beside the six bundles: the 3D plug-in, so that the patches that need it register too, and the host's probes.
inline const std::vector<std::string> fuzzedTestBundles{"Vorlek3D", "Probe"};

/// How many frames a fuzzed composition plays. Its cues fall within them.
inline constexpr std::uint64_t fuzzedFrameCount = 5;

/// The names of the PNG files beside the fuzzed compositions, the only images that they can name, in order.
inline std::vector<std::string> fuzzedImageNames() {
    std::vector<std::string> names;
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(fuzzedCompositionLocation).parent_path())) {
        if (file.path().extension() == ".png")
            names.push_back(file.path().filename());
    }
    std::ranges::sort(names);
    return names;
}
