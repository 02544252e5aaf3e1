#pragma once

/// A colour without opacity, laid out as OpenGL reads it. White unless told otherwise.
struct Rgb {
    float r = 1, g = 1, b = 1;
};
