#pragma once

#include "host/api/graphics/OpenGL.h"
#include "strokes/common/Vec3f.h"
#include "tests/support/Feedback.h"
#include "tests/support/Stage.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>

using Points = std::vector<Vec3d>;
using Vertices = std::vector<DrawnVertex>;

inline void PrintTo(const DrawnVertex& vertex, std::ostream* out) {
    *out << '(' << vertex.x << ", " << vertex.y << ", " << vertex.z << ") alpha " << vertex.alpha;
}

namespace mox {
inline void PrintTo(const Vec3d& point, std::ostream* out) {
    *out << '(' << point.x << ", " << point.y << ", " << point.z << ')';
}
} // namespace mox

MATCHER_P(IsWithin, tolerance, "") {
    const auto& [vertex, point] = arg;
    return std::abs(vertex.x - point.x) < tolerance && std::abs(vertex.y - point.y) < tolerance &&
           std::abs(vertex.z - point.z) < tolerance;
}

/// Matches vertices that lie at these points, in this order.
inline auto areAt(const Points& points, double tolerance = 3e-5) {
    return testing::Pointwise(IsWithin(tolerance), points);
}

MATCHER_P4(HasColour, red, green, blue, alpha, "") {
    return std::abs(arg.red - red) < 1e-6 && std::abs(arg.green - green) < 1e-6 && std::abs(arg.blue - blue) < 1e-6 &&
           std::abs(arg.alpha - alpha) < 1e-6;
}

/// The next `count` numbers of the C library's generator after a seed, as angles. Leaves it freshly seeded.
inline std::vector<double> drawsAfterSeeding(std::size_t count) {
    constexpr unsigned seed = 42;
    std::srand(seed);
    std::vector<double> draws(count);
    for (double& draw : draws)
        draw = static_cast<float>(std::rand());
    std::srand(seed);
    return draws;
}

inline std::shared_ptr<QCImage> imageOf(std::size_t width, std::vector<PixelRGBAf> pixels) {
    const std::size_t height = pixels.size() / width;
    return std::make_shared<QCImage>(width, height, std::move(pixels));
}

/// The three bundles on a canvas that spans 2 x 1.5 units.
class StrokeTest : public testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR}); }

    std::vector<DrawnPrimitive> drawFrame(double time = 0) {
        return drawnBy([&] { EXPECT_TRUE(stage.frameAt(time)); });
    }

    /// The vertices of the next frame's strips, each once and in the order they were sent.
    Vertices drawStrips() {
        Vertices vertices;
        for (const DrawnPrimitive& primitive : drawFrame()) {
            if (continuesStrip(vertices, primitive))
                vertices.push_back(primitive.back());
            else
                vertices.insert(vertices.end(), primitive.begin(), primitive.end());
        }
        return vertices;
    }

    /// Runs a frame and counts its points without keeping them.
    GLuint countFrame() {
        GLuint query = 0, count = 0;
        glGenQueries(1, &query);
        glBeginQuery(GL_PRIMITIVES_GENERATED, query);
        EXPECT_TRUE(stage.frame());
        glEndQuery(GL_PRIMITIVES_GENERATED);
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &count);
        glDeleteQueries(1, &query);
        return count;
    }

    Stage stage{{"_Halvo_Ribbon", "_Halvo_Particle_Tempest", "_Halvo_KinectPrimitive"}, {.width = 80, .height = 60}};

private:
    /// A strip's next line or triangle shares the last vertex so far.
    static bool continuesStrip(const Vertices& vertices, const DrawnPrimitive& primitive) {
        return !vertices.empty() && std::any_of(primitive.begin(), primitive.end() - 1, [&](const DrawnVertex& v) {
            const DrawnVertex& last = vertices.back();
            return std::tie(v.x, v.y, v.z, v.s, v.t) == std::tie(last.x, last.y, last.z, last.s, last.t);
        });
    }
};
