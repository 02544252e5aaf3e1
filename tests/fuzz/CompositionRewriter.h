#pragma once

#include "host/runtime/Json.h"
#include "tests/system/Dice.h"
#include "tests/system/Venue.h"

/// Rewrites one thing in a composition file that parses: an input's value, a new wire, a new cue, a new patch, a
/// member taken away or a saved port count. Classes and ports are drawn from those that the venue's bundles register,
/// and values from the table that the sweep uses, so that most rewrites still read and reach the patches. False if
/// nothing was rewritten.
bool rewriteComposition(Json& file, const Venue& venue, Dice& dice);
