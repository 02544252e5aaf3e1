#pragma once

#include <cmath>

/// Whether the lattice cell of a coordinate has an int for its number. Everywhere else the noise is 0.
inline bool isOnLattice(float coordinate) {
    return std::abs(coordinate) < 0x1p31f;
}
