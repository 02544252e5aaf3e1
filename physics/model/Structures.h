#pragma once

#include "host/api/values/QCStructure.h"
#include "physics/geometry/QVPoint.h"

/// The points of a Line Structure, lists or records, read by position.
QVPointList pointsOf(const QCStructure& lineStructure);
/// A Line Structure of [x, y] lists.
QCStructure lineStructure(const QVPointList& points);

/// The corners of a Triangles Structure, without their texture coordinates.
QVTriangleList cornersOf(const QCStructure& trianglesStructure);
QCStructure trianglesStructure(const QVTriangleList& corners);

/// The structure itself, unless members hold objects at some depth: those members are emptied. A body that kept a
/// reference to itself among its points would never be freed.
QCStructure withoutObjects(const QCStructure& geometry);

/// The members as a list in the order of their keys: indices by number, then the others as text.
QCStructure arrayFromDictionaryOfVertices(const QCStructure& dictionary);
