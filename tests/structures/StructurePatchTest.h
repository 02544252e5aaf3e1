#pragma once

#include "host/api/values/VertexStructure.h"
#include "tests/support/Stage.h"

#include <gmock/gmock.h>

#include <cmath>

using Point = mox::Vec3<double>;
using Points = std::vector<Point>;
using Numbers = std::vector<double>;

namespace mox {
inline void PrintTo(const Point& point, std::ostream* out) {
    *out << testing::PrintToString(std::tuple(point.x, point.y, point.z));
}
} // namespace mox

inline QCStructure xyz(const Points& points) {
    return xyzStructure(points);
}

/// Points on the x axis.
inline QCStructure alongX(const Numbers& xs) {
    return xyzStructure(xs.size(), [&](std::size_t i) { return Point{xs[i], 0, 0}; });
}

inline Points pointsOf(const QCStructure& structure) {
    return pointsByKey<double>(structure);
}

inline Numbers xsOf(const QCStructure& structure) {
    Numbers xs;
    for (const Point& point : pointsOf(structure))
        xs.push_back(point.x);
    return xs;
}

MATCHER_P(IsWithin, tolerance, "") {
    const auto& [a, b] = arg;
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance && std::abs(a.z - b.z) <= tolerance;
}

inline auto areNear(const Points& expected, double tolerance = 1e-12) {
    return testing::Pointwise(IsWithin(tolerance), expected);
}

/// One patch of the bundle on a stage, under the id "patch".
class StructurePatchTest : public testing::Test {
protected:
    explicit StructurePatchTest(const Stage::Options& options = {}) : stage({"Lattiq"}, options) {}

    /// Replaces the patch. `word` is the middle of its class name.
    void use(const std::string& word, const Stage::Inputs& inputs = {}) {
        if (std::exchange(m_hasPatch, true))
            stage.remove("patch");
        stage.add("patch", "_Halvo_Structure_" + word + "PlugIn", inputs);
    }

    /// Sets inputs and runs one frame.
    void frame(const Stage::Inputs& inputs = {}) {
        for (const auto& [key, value] : inputs)
            stage.set("patch." + key, value);
        EXPECT_TRUE(stage.frame());
    }

    /// The output after such a frame.
    QCStructure run(const Stage::Inputs& inputs = {}) {
        frame(inputs);
        return stage.structure("patch.outputStructure");
    }

    Stage stage;

private:
    bool m_hasPatch = false;
};
