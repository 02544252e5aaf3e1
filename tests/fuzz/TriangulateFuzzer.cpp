#include "physics/geometry/QVGeom.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

namespace {

/// A longer outline that crosses itself everywhere finds nothing new and takes seconds.
constexpr std::size_t maxPoints = 100;

template <class Coordinate>
QVPointList outlineOf(std::span<const std::uint8_t> bytes, double scale) {
    QVPointList outline;
    for (Coordinate xy[2]; bytes.size() >= sizeof xy && outline.size() < maxPoints; bytes = bytes.subspan(sizeof xy)) {
        std::memcpy(xy, bytes.data(), sizeof xy);
        outline.emplace_back(xy[0] * scale, xy[1] * scale);
    }
    return outline;
}

} // namespace

/// The first byte chooses between points of a coarse grid of some scale, which often touch and line up, and any
/// doubles at all.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::span bytes(data + 1, size - 1);
    const QVTriangleList triangles = QVGeom::triangulate(
        data[0] < 128 ? outlineOf<std::int8_t>(bytes, std::exp2(data[0] / 2 - 14)) : outlineOf<double>(bytes, 1));
    for (const QVVertex& corner : triangles) {
        if (triangles.size() % 3 != 0 || !std::isfinite(corner.x + corner.y + corner.u + corner.v))
            std::abort();
    }
    return 0;
}
