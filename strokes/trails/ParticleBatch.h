#pragma once

#include "strokes/common/Rgb.h"
#include "strokes/common/Vec3f.h"

#include <cstddef>
#include <span>
#include <vector>

/// Gathers particles, so that thousands of them take one draw call. The storage is kept from frame to frame.
class ParticleBatch {
public:
    /// Begins with points, or with line strips of `stripLength` vertices each.
    void beginPoints() { m_stripLength = 0; }
    void beginStrips(int stripLength) { m_stripLength = stripLength; }

    /// Adds a point, or the strip from `first` through `rest`. The colour is multiplied by `alpha`.
    void add(Rgb colour, float alpha, Vec3f first, std::span<const Vec3f> rest = {}) {
        if (m_count + 1 + rest.size() > m_vertices.size())
            flush();
        m_colour = {colour.r * alpha, colour.g * alpha, colour.b * alpha, alpha};
        Vertex* vertex = &m_vertices[m_count];
        *vertex++ = {m_colour, first};
        for (const Vec3f position : rest)
            *vertex++ = {m_colour, position};
        m_count += 1 + rest.size();
    }

    /// Draws what has been added. The last particle's colour stays the current one.
    void flush();

private:
    struct Rgba {
        float r, g, b, a;
    };
    struct Vertex {
        Rgba colour;
        Vec3f position;
    };

    /// Small enough to be still in the processor's cache when OpenGL reads it.
    static constexpr std::size_t capacity = 8192;

    void drawStrips();

    std::vector<Vertex> m_vertices = std::vector<Vertex>(capacity);
    std::size_t m_count = 0;
    Rgba m_colour{};
    int m_stripLength = 0;
    std::vector<int> m_stripStarts;
    std::vector<int> m_stripLengths;
};
