#include "physics/geometry/QVGeom.h"
#include "tests/physics/geometry/SpiralBand.h"
#include "tests/physics/geometry/TriangleArea.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace {

/// A longer outline that crosses itself everywhere finds nothing new and takes seconds.
constexpr std::size_t maxPoints = 100;
/// A circle's spikes cross only their neighbours'; it takes thousands of them, closer than the grid step, to make
/// rings that run back along themselves often.
constexpr std::size_t maxCirclePoints = 4000;

template <class Coordinate>
QVPointList outlineOf(std::span<const std::uint8_t> bytes, double scale) {
    QVPointList outline;
    for (Coordinate xy[2]; bytes.size() >= sizeof xy && outline.size() < maxPoints; bytes = bytes.subspan(sizeof xy)) {
        std::memcpy(xy, bytes.data(), sizeof xy);
        outline.emplace_back(xy[0] * scale, xy[1] * scale);
    }
    return outline;
}

/// A point for each byte, at even angles around the origin and at a radius that the byte varies by up to half: where
/// neighbours lie closer than the grid step, as on a small circle, their spikes cross and run along rows of the grid.
QVPointList noisyCircleOf(std::span<const std::uint8_t> bytes, double radius) {
    const std::size_t count = std::min(bytes.size(), maxCirclePoints);
    QVPointList outline;
    for (std::size_t i = 0; i < count; ++i) {
        const double angle = 2 * std::numbers::pi * double(i) / double(count);
        const double scale = radius * (0.5 + bytes[i] / 255.0);
        outline.emplace_back(scale * std::cos(angle), scale * std::sin(angle));
    }
    return outline;
}

/// A spiral band of up to 24 turns and 100 points a turn, from five bytes: where its width nears the grid step its
/// edges meet on the grid, and where its turns lie closer than its width it runs over itself. More turns would keep
/// the count of what Clipper's polygons enclose for seconds.
QVPointList spiralBandOf(std::span<const std::uint8_t> bytes, double scale) {
    std::array<std::uint8_t, 5> b{};
    std::memcpy(b.data(), bytes.data(), std::min(bytes.size(), b.size()));
    const int turns = 1 + b[0] % 24;
    const int perTurn = 3 + b[1] % 98;
    const double width = scale * b[2] / 255 * 0.05;
    const double pitch = scale * (b[3] + 1) / 256 * 0.1;
    const double inner = scale * (b[4] + 1) / 256 * 0.2;
    return spiralBand(turns, perTurn, inner, width, pitch);
}

struct Edge {
    QVPoint low, high;
    int direction; ///< 1 where the ring runs up along it, -1 where it runs down.

    double xAt(double y) const { return low.x + (y - low.y) * (high.x - low.x) / (high.y - low.y); }
    bool spans(double bottom, double top) const { return low.y <= bottom && high.y >= top; }
};

/// The height within (bottom, top) at which two edges that span that band cross, if they do.
std::optional<double> crossingBetween(const Edge& a, const Edge& b, double bottom, double top) {
    const double below = a.xAt(bottom) - b.xAt(bottom);
    const double above = a.xAt(top) - b.xAt(top);
    if ((below < 0) == (above < 0) || below == 0 || above == 0)
        return {};
    const double y = bottom + (top - bottom) * below / (below - above);
    return y > bottom && y < top ? std::optional(y) : std::nullopt;
}

/// How wide the ring winds around the points of the line at height y: the width of what the non-zero rule fills there.
double filledWidthAt(const std::vector<const Edge*>& edges, double y) {
    std::vector<std::pair<double, int>> crossings;
    for (const Edge* edge : edges)
        crossings.emplace_back(edge->xAt(y), edge->direction);
    std::sort(crossings.begin(), crossings.end());
    double width = 0;
    int winding = 0;
    for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
        winding += crossings[i].second;
        if (winding != 0)
            width += crossings[i + 1].first - crossings[i].first;
    }
    return width;
}

/// What the non-zero rule fills inside a ring, counted apart from the triangulation: the ring is cut into bands at the
/// heights of its corners and of its crossings, where the filled width changes linearly, so that the width halfway
/// up a band times its height is the band's area.
double filledArea(const QVPointList& ring) {
    std::vector<Edge> edges;
    std::vector<double> heights;
    for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
        const QVPoint &a = ring[i], &b = ring[i + 1];
        heights.push_back(a.y);
        if (a.y != b.y)
            edges.push_back(a.y < b.y ? Edge{a, b, 1} : Edge{b, a, -1});
    }
    std::sort(heights.begin(), heights.end());
    heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
    double area = 0;
    for (std::size_t band = 0; band + 1 < heights.size(); ++band) {
        std::vector<const Edge*> spanning;
        for (const Edge& edge : edges) {
            if (edge.spans(heights[band], heights[band + 1]))
                spanning.push_back(&edge);
        }
        std::vector<double> cuts{heights[band], heights[band + 1]};
        for (std::size_t i = 0; i < spanning.size(); ++i) {
            for (std::size_t j = i + 1; j < spanning.size(); ++j) {
                if (const auto y = crossingBetween(*spanning[i], *spanning[j], heights[band], heights[band + 1]))
                    cuts.push_back(*y);
            }
        }
        std::sort(cuts.begin(), cuts.end());
        for (std::size_t i = 0; i + 1 < cuts.size(); ++i)
            area += filledWidthAt(spanning, (cuts[i] + cuts[i + 1]) / 2) * (cuts[i + 1] - cuts[i]);
    }
    return area;
}

} // namespace

/// The first byte chooses between points of a coarse grid of some scale, which often touch and line up, a noisy circle
/// of 1 to 234 grid steps, a spiral band of some scale, and any doubles at all. The triangles must cover at least what
/// Clipper's polygons enclose, each filled whole.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::span bytes(data + 1, size - 1);
    const QVPointList outline = data[0] < 128   ? outlineOf<std::int8_t>(bytes, std::exp2(data[0] / 2 - 14))
                                : data[0] < 192 ? noisyCircleOf(bytes, std::exp2((data[0] - 128) / 8.0) / 1000)
                                : data[0] < 200 ? spiralBandOf(bytes, std::exp2(data[0] - 196))
                                                : outlineOf<double>(bytes, 1);
    const QVTriangleList triangles = QVGeom::triangulate(outline);
    for (const QVVertex& corner : triangles) {
        if (triangles.size() % 3 != 0 || !std::isfinite(corner.x + corner.y + corner.u + corner.v))
            std::abort();
    }
    const std::vector<QVPointList> polygons =
        QVGeom::clip(&outline, &outline, QVGeom::ClipOperation::intersect, QVGeom::FillRule::nonZero).value();
    double clipped = 0;
    for (const QVPointList& polygon : polygons)
        clipped += filledArea(polygon);
    if (areaOf(triangles) < clipped * (1 - 1e-3))
        std::abort();
    return 0;
}
