#pragma once

#include "host/api/values/VertexStructure.h"

/// A point or a direction in host units, laid out as OpenGL reads it.
using Vec3f = mox::Vec3<float>;
using Vec3d = mox::Vec3<double>;

template <class T>
mox::Vec3<T> operator+(mox::Vec3<T> a, mox::Vec3<T> b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

template <class T>
mox::Vec3<T> operator-(mox::Vec3<T> a, mox::Vec3<T> b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

template <class T>
mox::Vec3<T> operator*(mox::Vec3<T> v, T factor) {
    return {v.x * factor, v.y * factor, v.z * factor};
}
