#pragma once

/// Writes the feedback and the input gain of a one-pole low-pass filter whose cut-off `f` is a fraction of the
/// Nyquist frequency. Unless 0 < f < 1, the coefficients stay as they are.
void zepLowPassCoefficients(float coefficients[2], float f);
