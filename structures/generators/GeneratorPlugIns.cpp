/*
 * Computes point lists from the input ports and sets them as whole structures. The circle, the
 * wave and the line derive a point from its index alone, while the curve carries a running
 * parameter from one point to the next. No execute uses the time it is given or keeps anything for
 * the next call.
 */
#include "structures/generators/GeneratorPlugIns.h"

#include "host/api/values/VertexStructure.h"

#include <cmath>
#include <utility>

bool _Halvo_Structure_CirclePlugIn::execute(Context&, double, const Arguments&) {
    constexpr float halfTurn = 3.14159F; // Not π: compositions are laid out on these angles.
    const int count = inputSubdivisions();
    outputStructure.set(xyzStructure(count, [&](std::size_t i) {
        // The index stays below the count, so the starting point is not repeated at the end: 4
        // subdivisions give 0, ¼, ½ and ¾ of a turn.
        const double angle = 2 * (static_cast<float>(i) / static_cast<float>(count)) * halfTurn;
        return mox::Vec3<double>{std::cos(angle) * inputRadius(), std::sin(angle) * inputRadius(), 0};
    }));
    return true;
}

bool _Halvo_Structure_WavePlugIn::execute(Context&, double, const Arguments&) {
    // One point more than segments, so that t reaches 1 and x runs the whole way: of 80 segments,
    // point 40 has t = 0.5 and x = 0.
    outputStructure.set(xyzStructure(inputSegments() + 1, [&](std::size_t i) {
        const double t = static_cast<double>(i) / inputSegments();
        const double height = std::sin(t * inputFrequency() + inputTime()) * inputAmplitude();
        return mox::Vec3<double>{(2 * t - 1) * inputScale(), height * inputScale(), 0};
    }));
    return true;
}

bool _Halvo_Structure_LinearSpreadPlugIn::execute(Context&, double, const Arguments&) {
    // There is one interval fewer than points: 5 points give a step of 0.25. A single point would
    // make this a division by zero.
    const double step = 1.0 / (inputSubdivisions() - 1);
    outputStructure.set(xyzStructure(inputSubdivisions(), [&](std::size_t i) {
        const auto between = [&](double start, double end) {
            return start + step * static_cast<double>(i) * (end - start);
        };
        return mox::Vec3<double>{between(inputStartX(), inputEndX()), between(inputStartY(), inputEndY()),
                                 between(inputStartZ(), inputEndZ())};
    }));
    return true;
}

bool _Halvo_Structure_CurveSpreadPlugIn::execute(Context&, double, const Arguments&) {
    const double step = -1.0 / inputSubdivisions();
    double remaining = 1;
    outputStructure.set(xyzStructure(inputSubdivisions() + 1, [&](std::size_t) {
        // Takes the weight for this point and lowers it for the next, so the points must be asked
        // for once each and in order. With 4 subdivisions `a` is 1, 0.75, 0.5, 0.25, 0.
        const double a = std::exchange(remaining, remaining + step);
        const double b = 1 - a;
        // The four weights sum to 1. At a = 1 the result is p1, at a = 0 it is p4, and halfway the
        // weights are 1/8, 3/8, 3/8 and 1/8.
        const auto bezier = [&](double p1, double p2, double p3, double p4) {
            return a * a * a * p1 + 3 * a * a * b * p2 + 3 * a * b * b * p3 + b * b * b * p4;
        };
        return mox::Vec3<double>{bezier(inputX1(), inputX2(), inputX3(), inputX4()),
                                 bezier(inputY1(), inputY2(), inputY3(), inputY4()),
                                 bezier(inputZ1(), inputZ2(), inputZ3(), inputZ4())};
    }));
    return true;
}

bool _Halvo_Structure_XYZ_MakerPlugIn::execute(Context&, double, const Arguments&) {
    const QCStructure point = VertexKeys::xyz.record(inputX(), inputY(), inputZ());
    outputStructure.set(QCStructure::list({point}));
    outputPlainStructure.set(point);
    return true;
}
