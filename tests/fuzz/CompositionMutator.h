#pragma once

#include "host/api/registry/GFNodeManager.h"
#include "host/runtime/Json.h"

#include <random>

/// Rewrites one thing in a composition file that parses: an input's value, a new wire, a new cue, a new patch, a
/// member taken away or a saved port count. Classes and ports are drawn from those that `manager` knows, so that most
/// rewrites still read and reach the patches. False if nothing was rewritten.
bool rewriteComposition(Json& file, const GFNodeManager& manager, std::minstd_rand& random);
