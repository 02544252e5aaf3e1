#pragma once

/// `value` brought into [low, high]; a value that is not a number becomes `low`.
constexpr float zepClamp(float value, float low, float high) {
    return value >= low ? (value > high ? high : value) : low;
}
