#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

// Box2D multiplies masses, lengths and rates with each other in single precision, and ends the process when a result
// leaves that format. So what is handed to it stays within these ranges, which lie far beyond any scene's needs.

struct WorkingRange {
    /// The nearest value in the range. Not-a-number counts as 0, and so does anything smaller than `grain`.
    float narrow(double value) const {
        return static_cast<float>(std::clamp(std::abs(value) >= grain ? value : 0, lowest, highest));
    }
    bool contains(double value) const { return value >= lowest && value <= highest; }

    double lowest;
    double highest;
    double grain = 0;
};

/// What rounding leaves of a zero, as in cos(π/2), is smaller than this. Between two fixtures that share an edge,
/// continuous collision would square such a gap until it underflows.
inline constexpr double residue = 1e-9;

inline constexpr WorkingRange placeRange{-1e9, 1e9, residue};  ///< Metres from the world's origin; radians.
inline constexpr WorkingRange extentRange{-1e6, 1e6, residue}; ///< Metres from a body's origin.
inline constexpr WorkingRange rateRange{-1e6, 1e6, residue};   ///< Velocities, gravity and its scale.
inline constexpr WorkingRange coefficientRange{0, 1e6};        ///< Friction, restitution and damping.
inline constexpr WorkingRange massRange{1e-9, 1e12};           ///< Kilograms.
inline constexpr WorkingRange densityRange{0, 1e20};           ///< Kilograms to a square metre.
inline constexpr WorkingRange stepRange{1e-6, 1e3};            ///< Seconds.

/// More iterations than this refine nothing, and would stall the frame.
inline constexpr unsigned mostIterations = 1000;

/// Takes a new value unless it is not finite in single precision, in which case the last good one stays.
inline void assignIfFinite(double& field, double value) {
    if (std::abs(value) <= std::numeric_limits<float>::max())
        field = value;
}
