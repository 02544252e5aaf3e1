#pragma once

#include "particles/engine/maths/Vector3T.h"

/// A row of a 4 x 4 matrix.
template <class T>
struct Vector4T {
    T x = 0;
    T y = 0;
    T z = 0;
    T w = 0;

    constexpr Vector3T<T> xyz() const { return {x, y, z}; }
    friend constexpr bool operator==(const Vector4T&, const Vector4T&) = default;
};

/// A 3 x 3 matrix by rows; the identity unless given.
template <class T>
struct Matrix3T {
    Vector3T<T> m[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    constexpr Matrix3T transposed() const {
        return {{{m[0].x, m[1].x, m[2].x}, {m[0].y, m[1].y, m[2].y}, {m[0].z, m[1].z, m[2].z}}};
    }

    friend constexpr Vector3T<T> operator*(const Matrix3T& a, const Vector3T<T>& v) {
        return {dot(a.m[0], v), dot(a.m[1], v), dot(a.m[2], v)};
    }

    friend constexpr Matrix3T operator*(const Matrix3T& a, const Matrix3T& b) {
        const Matrix3T columns = b.transposed();
        return {{columns * a.m[0], columns * a.m[1], columns * a.m[2]}};
    }
};

/// A 4 x 4 matrix by rows, with the translation in the fourth column; the identity unless given.
template <class T>
struct Matrix4T {
    Vector4T<T> m[4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    /// The matrix that applies `a` and translates nothing.
    static constexpr Matrix4T fromLinear(const Matrix3T<T>& a) {
        const auto row = [](const Vector3T<T>& v) { return Vector4T<T>{v.x, v.y, v.z, 0}; };
        return {{row(a.m[0]), row(a.m[1]), row(a.m[2]), {0, 0, 0, 1}}};
    }

    /// The upper-left 3 x 3 part.
    constexpr Matrix3T<T> linear() const { return {{m[0].xyz(), m[1].xyz(), m[2].xyz()}}; }

    constexpr Vector3T<T> transformPoint(const Vector3T<T>& point) const {
        return linear() * point + Vector3T<T>{m[0].w, m[1].w, m[2].w};
    }
};

using Matrix3f = Matrix3T<float>;
using Matrix4f = Matrix4T<float>;

inline constexpr Matrix3f zepIdentity3{};
