/*
 * Converts between the kinds of number, so that a key reading an int also takes a float and the
 * reverse.
 */
#include "particles/engine/values/ZEP_Value.h"

#include <algorithm>
#include <limits>

bool ZEP_Value::truncate(double number, int& out) {
    if (std::isnan(number))
        return false;
    using Limits = std::numeric_limits<int>;
    // Clamped first, because casting a number outside the range of int is undefined.
    out = static_cast<int>(std::clamp<double>(number, Limits::min(), Limits::max()));
    return true;
}

bool ZEP_ValueFloat::getFloat(float& out) {
    out = m_value;
    return true;
}

bool ZEP_ValueFloat::getInt(int& out) {
    // Rounds before the fraction is cut off: 2.5 gives 3 and -2.5 gives -3.
    return truncate(std::round(m_value), out);
}

bool ZEP_ValueInt::getFloat(float& out) {
    out = static_cast<float>(m_value);
    return true;
}

bool ZEP_ValueInt::getInt(int& out) {
    out = m_value;
    return true;
}

bool ZEP_ValueVector3::getVector3(Vector3f& out) {
    out = m_value;
    return true;
}
