#pragma once

#include "host/api/values/QCStructure.h"

// Points cross between bundles as vertex structures: member i has the key i and is a record of numbers, or a bare
// number. Reading one never fails: whatever is missing or of the wrong shape reads as 0.

namespace mox {

template <class T>
struct Vec3 {
    T x{};
    T y{};
    T z{};

    template <class U>
    Vec3<U> as() const {
        return {static_cast<U>(x), static_cast<U>(y), static_cast<U>(z)};
    }
    bool operator==(const Vec3&) const = default;
};

} // namespace mox

/// The records of vertex structures, as in `VertexKeys::xyzuv.record(x, y, z, u, v)`.
struct VertexKeys {
    static const SharedKeyTable xy;
    static const SharedKeyTable xyz;
    static const SharedKeyTable xyzuv;
    static const SharedKeyTable xyzrgba;
    static const SharedKeyTable xyzuvrgba;
    static const SharedKeyTable rgb;
};

/// "X", "Y" and "Z" of the member that has the key `index`.
inline mox::Vec3<double> pointByKey(const QCStructure& structure, std::size_t index) {
    const QCStructure point = QCStructure::in(structure.memberForKey(index));
    return {point.memberForKey("X").doubleValue(), point.memberForKey("Y").doubleValue(),
            point.memberForKey("Z").doubleValue()};
}

/// The first three entries of the member at the position `index`, whatever the keys.
inline mox::Vec3<double> pointByPosition(const QCStructure& structure, std::size_t index) {
    const QCStructure point = QCStructure::in(structure.memberAtIndex(index));
    return {point.memberAtIndex(0).doubleValue(), point.memberAtIndex(1).doubleValue(),
            point.memberAtIndex(2).doubleValue()};
}

/// `pointByKey` for as many points as there are members.
template <class T>
std::vector<mox::Vec3<T>> pointsByKey(const QCStructure& structure) {
    std::vector<mox::Vec3<T>> points(structure.count());
    for (std::size_t index = 0; index < points.size(); ++index)
        points[index] = pointByKey(structure, index).as<T>();
    return points;
}

/// An XYZ structure whose member i is `point(i)`, anything with an x, a y and a z, asked for in order.
template <class Point>
QCStructure xyzStructure(std::size_t count, Point point) {
    return QCStructure::generate(count, [&](std::size_t index) {
        const auto& made = point(index);
        return VertexKeys::xyz.record(made.x, made.y, made.z);
    });
}

/// An XYZ structure of all the points of an indexable container.
template <class Points>
QCStructure xyzStructure(const Points& points) {
    return xyzStructure(points.size(), [&](std::size_t index) { return points[index]; });
}
