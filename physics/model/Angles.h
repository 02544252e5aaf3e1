#pragma once

// Patches speak degrees and Box2D radians. Both factors have single precision.

inline double toRadians(double degrees) {
    return degrees * 0.01745329238474369;
}

inline double toDegrees(float radians) {
    return radians * 57.29578F;
}
