#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

/// A point or a direction.
template <class T>
struct Vector3T {
    T x = 0;
    T y = 0;
    T z = 0;

    /// The component along axis 0 (x), 1 (y) or 2 (z).
    constexpr T operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }

    constexpr Vector3T& operator+=(const Vector3T& v) { return *this = *this + v; }

    friend constexpr bool operator==(const Vector3T&, const Vector3T&) = default;
    friend constexpr Vector3T operator+(const Vector3T& a, const Vector3T& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3T operator-(const Vector3T& a, const Vector3T& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3T operator-(const Vector3T& v) { return {-v.x, -v.y, -v.z}; }
    friend constexpr Vector3T operator*(const Vector3T& v, T factor) {
        return {v.x * factor, v.y * factor, v.z * factor};
    }
    friend constexpr Vector3T operator*(T factor, const Vector3T& v) { return v * factor; }
    friend constexpr Vector3T operator/(const Vector3T& v, T divisor) {
        return {v.x / divisor, v.y / divisor, v.z / divisor};
    }
};

using Vector3f = Vector3T<float>;

inline constexpr Vector3f zepZeroVector{};

template <class T>
constexpr T dot(const Vector3T<T>& a, const Vector3T<T>& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

template <class T>
constexpr Vector3T<T> cross(const Vector3T<T>& a, const Vector3T<T>& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

/// The product component by component.
template <class T>
constexpr Vector3T<T> scaled(const Vector3T<T>& v, const Vector3T<T>& factors) {
    return {v.x * factors.x, v.y * factors.y, v.z * factors.z};
}

template <class T>
inline T length(const Vector3T<T>& v) {
    return std::sqrt(dot(v, v));
}

template <class T>
inline bool isFinite(const Vector3T<T>& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// The unit vector along `v`; a vector of length 0 stays as it is. A finite `v` gives the same unit vector as any
/// scaled copy of it, however large or small its components.
template <class T>
inline Vector3T<T> normalised(const Vector3T<T>& v) {
    const T squared = dot(v, v);
    if ((squared >= std::numeric_limits<T>::min() && squared <= std::numeric_limits<T>::max()) || !isFinite(v))
        return v / std::sqrt(squared);
    // The squares overflowed, or fell below the normal numbers and lost their precision: measure at a scale of 1.
    const T largest = std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
    if (largest == 0)
        return v;
    const Vector3T<T> shrunk = v / largest;
    return shrunk / length(shrunk);
}
