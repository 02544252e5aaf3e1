#pragma once

#include "host/cli/Trace.h"
#include "host/runtime/Bundles.h"

struct RunOptions {
    std::string file;
    std::string frames = "1";
    double fps = 60;
    double start = 0;
    std::string size = "640x480";
    std::string png;
    std::vector<std::string> watched;
    std::string trace;
    std::string saveTo;
};

/// Does `patchhost run`. False if a patch failed a frame or a file could not be written. Throws `Unusable`, but only
/// before the first frame.
bool runComposition(const Bundles& bundles, const RunOptions& options, Trace& trace);
