/*
 * Converts between the host's structures and the point and triangle lists that the geometry works
 * on. Line structures are read by position and written back as two-member lists, while triangle
 * corners go by the keys X, Y and Z. Two helpers clean up incoming structures: one empties members
 * that hold objects, the other turns a keyed structure into an ordered list. None of them changes
 * its argument.
 */
#include "physics/model/Structures.h"

#include "host/api/values/VertexStructure.h"

#include <algorithm>
#include <tuple>

namespace {

// Searches depth first, so an object inside a list inside a record is found as well.
bool holdsObject(const Value& value) {
    return value.kind() == Value::Kind::object || std::ranges::any_of(QCStructure::in(value), holdsObject);
}

} // namespace

QCStructure withoutObjects(const QCStructure& geometry) {
    if (!holdsObject(geometry))
        return geometry;
    GFList members(geometry.begin(), geometry.end());
    // A member is emptied whole, not erased, so the others keep their positions: [[0, 0], [1,
    // object], [2, 0]] becomes [[0, 0], empty, [2, 0]].
    std::replace_if(members.begin(), members.end(), holdsObject, Value());
    return QCStructure(std::move(members));
}

QVPointList pointsOf(const QCStructure& lineStructure) {
    QVPointList points;
    points.reserve(lineStructure.count());
    for (std::size_t i = 0; i < lineStructure.count(); ++i) {
        const mox::Vec3<double> point = pointByPosition(lineStructure, i);
        points.emplace_back(point.x, point.y, point.z);
    }
    return points;
}

// The z of the points is dropped here.
QCStructure lineStructure(const QVPointList& points) {
    return QCStructure::generate(points.size(), [&](std::size_t i) {
        return QCStructure::list({points[i].x, points[i].y});
    });
}

QVTriangleList cornersOf(const QCStructure& trianglesStructure) {
    QVTriangleList corners;
    corners.reserve(trianglesStructure.count());
    for (const Value& member : trianglesStructure) {
        const QCStructure record = QCStructure::in(member);
        corners.push_back({record.memberForKey("X").doubleValue(), record.memberForKey("Y").doubleValue(),
                           record.memberForKey("Z").doubleValue()});
    }
    return corners;
}

QCStructure trianglesStructure(const QVTriangleList& corners) {
    return QCStructure::generate(corners.size(), [&](std::size_t i) {
        const QVVertex& corner = corners[i];
        return VertexKeys::xyzuv.record(corner.x, corner.y, corner.z, corner.u, corner.v);
    });
}

QCStructure arrayFromDictionaryOfVertices(const QCStructure& dictionary) {
    if (dictionary && dictionary.isList())
        return dictionary;
    // Sorts by index, then key text, then old position, which also tells where to fetch the
    // member. The keys "10", "b", "2", "a" come out as "2", "10", "a", "b", where a plain text
    // sort would put "10" before "2".
    std::vector<std::tuple<std::size_t, std::string, std::size_t>> order;
    for (std::size_t position = 0; position < dictionary.count(); ++position) {
        const std::string key = dictionary.keyAtIndex(position);
        order.emplace_back(indexOfKey(key).value_or(KeyTable::absent), key, position);
    }
    std::sort(order.begin(), order.end());
    return QCStructure::generate(order.size(),
                                 [&](std::size_t i) { return dictionary.memberAtIndex(std::get<2>(order[i])); });
}
