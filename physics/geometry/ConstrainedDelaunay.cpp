#include "physics/geometry/ConstrainedDelaunay.h"

#include <geos_c.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace {

using Context = GEOSContextHandle_t;

struct GeometryDeleter {
    void operator()(GEOSGeometry* geometry) const { GEOSGeom_destroy_r(context, geometry); }
    Context context;
};
using Geometry = std::unique_ptr<GEOSGeometry, GeometryDeleter>;

struct RepairDeleter {
    void operator()(GEOSMakeValidParams* parameters) const { GEOSMakeValidParams_destroy_r(context, parameters); }
    Context context;
};

bool isRing(const QVPointList& points) {
    const auto isFinite = [](const QVPoint& point) { return std::isfinite(point.x) && std::isfinite(point.y); };
    return points.size() >= 3 && std::all_of(points.begin(), points.end(), isFinite);
}

/// The caller hands the ring on to a polygon, which then owns it.
GEOSGeometry* makeRing(Context context, const QVPointList& points) {
    const auto count = static_cast<unsigned>(points.size());
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context, count + 1, 2);
    for (unsigned i = 0; i <= count; ++i)
        GEOSCoordSeq_setXY_r(context, sequence, i, points[i % count].x, points[i % count].y);
    return GEOSGeom_createLinearRing_r(context, sequence);
}

Geometry makePolygon(Context context, const QVPointList& outline, const std::vector<QVPointList>& holes) {
    std::vector<GEOSGeometry*> rings;
    for (const QVPointList& hole : holes) {
        if (isRing(hole))
            rings.push_back(makeRing(context, hole));
    }
    const auto count = static_cast<unsigned>(rings.size());
    return Geometry(GEOSGeom_createPolygon_r(context, makeRing(context, outline), rings.data(), count), {context});
}

bool isValid(Context context, const GEOSGeometry* polygon) {
    return GEOSisValid_r(context, polygon) == 1;
}

/// Rebuilt from its rings, a polygon keeps all that they enclose.
Geometry repaired(Context context, const GEOSGeometry* polygon) {
    const std::unique_ptr<GEOSMakeValidParams, RepairDeleter> parameters(GEOSMakeValidParams_create_r(context),
                                                                         {context});
    if (!parameters || !GEOSMakeValidParams_setMethod_r(context, parameters.get(), GEOS_MAKE_VALID_STRUCTURE))
        return nullptr;
    return Geometry(GEOSMakeValidWithParams_r(context, polygon, parameters.get()), {context});
}

/// The polygon that a part's outer ring encloses, its holes filled.
Geometry withoutHoles(Context context, const GEOSGeometry* part) {
    const GEOSGeometry* shell = GEOSGetExteriorRing_r(context, part);
    GEOSGeometry* ring = shell ? GEOSGeom_clone_r(context, shell) : nullptr;
    return Geometry(ring ? GEOSGeom_createPolygon_r(context, ring, nullptr, 0) : nullptr, {context});
}

std::array<QVPoint, 3> cornersOf(Context context, const GEOSGeometry* triangle) {
    const GEOSCoordSequence* sequence = GEOSGeom_getCoordSeq_r(context, GEOSGetExteriorRing_r(context, triangle));
    std::array<QVPoint, 3> corners;
    for (unsigned i = 0; i < corners.size(); ++i)
        GEOSCoordSeq_getXY_r(context, sequence, i, &corners[i].x, &corners[i].y);
    if (turn(corners[0], corners[1], corners[2]) < 0)
        std::swap(corners[1], corners[2]);
    return corners;
}

/// Only for a valid polygon: on a ring that touches, crosses or runs back along itself the triangulation may search
/// for an ear that isn't there, for ever.
void appendTriangles(QVPointList& corners, Context context, const GEOSGeometry* polygon) {
    const Geometry triangles(GEOSConstrainedDelaunayTriangulation_r(context, polygon), {context});
    for (int i = 0, count = triangles ? GEOSGetNumGeometries_r(context, triangles.get()) : 0; i < count; ++i) {
        for (const QVPoint& corner : cornersOf(context, GEOSGetGeometryN_r(context, triangles.get(), i)))
            corners.push_back(corner);
    }
}

/// How often a part of a repair that is not valid after all is repaired in its turn before it is left out.
constexpr int maxRepairs = 3;

/// Fills each polygon of a repair whole, on its own, its holes filled, so that one that cannot be filled leaves the
/// others. Each is checked as the polygon it came from was, and repaired again where it is not valid.
void appendFilledParts(QVPointList& corners, Context context, const GEOSGeometry* parts, int repairsLeft) {
    for (int i = 0, count = GEOSGetNumGeometries_r(context, parts); i < count; ++i) {
        const GEOSGeometry* part = GEOSGetGeometryN_r(context, parts, i);
        if (GEOSGeomTypeId_r(context, part) != GEOS_POLYGON)
            continue;
        const Geometry solid = withoutHoles(context, part);
        if (!solid)
            continue;
        if (isValid(context, solid.get()))
            appendTriangles(corners, context, solid.get());
        else if (const Geometry valid = repairsLeft > 0 ? repaired(context, solid.get()) : nullptr; valid)
            appendFilledParts(corners, context, valid.get(), repairsLeft - 1);
    }
}

} // namespace

QVPointList constrainedDelaunay(const QVPointList& outline, const std::vector<QVPointList>& holes) {
    if (!isRing(outline))
        return {};
    const std::unique_ptr<GEOSContextHandle_HS, decltype(&GEOS_finish_r)> session(GEOS_init_r(), GEOS_finish_r);
    const Context context = session.get();

    // Holes are joined to the outline on the assumption that they lie inside it and apart.
    const Geometry polygon = makePolygon(context, outline, holes);
    if (!polygon)
        return {};
    QVPointList corners;
    if (isValid(context, polygon.get()))
        appendTriangles(corners, context, polygon.get());
    else if (const Geometry valid = holes.empty() ? repaired(context, polygon.get()) : nullptr; valid)
        appendFilledParts(corners, context, valid.get(), maxRepairs);
    return corners;
}
