/*
 * Comparisons, matchers and output capture shared by the render tests, with isNear as the one
 * measure of equality beneath the matchers for points.
 */
#pragma once

#include "particles/engine/maths/Vector3T.h"

#include <gmock/gmock.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

inline constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
inline constexpr float infinite = std::numeric_limits<float>::infinity();

using Points = std::vector<Vector3f>;

// A NaN in either vector makes the comparison false, so it is near nothing, not even another NaN.
inline bool isNear(const Vector3f& a, const Vector3f& b) {
    return length(a - b) < 2e-4f;
}

inline std::ostream& operator<<(std::ostream& stream, const Vector3f& v) {
    return stream << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

MATCHER(Coincide, "") {
    return isNear(std::get<0>(arg), std::get<1>(arg));
}

// The lambda copies the expected point, since the matcher may outlive the argument.
inline auto IsAt(const Vector3f& expected) {
    return testing::Truly([=](const Vector3f& actual) { return isNear(actual, expected); });
}

// Lists of different lengths do not match.
inline auto AreAt(const Points& expected) {
    return testing::Pointwise(Coincide(), expected);
}

inline auto AreInAnyOrderAt(const Points& expected) {
    return testing::UnorderedPointwise(Coincide(), expected);
}

/// What `work` prints on standard output, where the engine reports.
template <class Work>
std::string reportsOf(Work work) {
    // GoogleTest allows one capture of standard output at a time, so calls must not be nested.
    testing::internal::CaptureStdout();
    work();
    return testing::internal::GetCapturedStdout();
}

/// What one `zepError` prints.
inline std::string errorReport(const std::string& message) {
    const std::string line = "ZEP ERROR # " + message + "\n";
    return line + line;
}
