/*
 * Each read draws afresh from the shared state in zepRandom, so a read also changes what later
 * draws give. The float and vector readers both go through draw, which scales a unit draw by a
 * range and shifts it by the minimum.
 */
#include "particles/engine/values/ZEP_ValueRandom.h"

#include "particles/engine/maths/ZEP_Random.h"
#include "particles/engine/values/ZEP_KeyTable.h"

namespace {

float draw(float min, float range) {
    return min + zepDrawUnit(zepRandom.m_state) * range;
}

} // namespace

bool ZEP_ValueRandomFloat::setValue(ZEP_Key key, ZEP_Value* value) {
    using Keys = ZEP_KeyTable<ZEP_ValueRandomFloat>;
    static const Keys keys{
        Keys::field("min", &ZEP_ValueRandomFloat::m_min),
        Keys::setter<float>("max",
                            [](ZEP_ValueRandomFloat& self, float max) {
                                self.m_max = max;
                                // Reads use only m_min and m_range, so the order of the keys
                                // counts. From 0 to 1, "min" 2 and then "max" 5 draws between 2
                                // and 5, but "max" 5 and then "min" 2 draws between 2 and 7.
                                self.m_range = max - self.m_min;
                            }),
        Keys::setter<float>("range",
                            [](ZEP_ValueRandomFloat& self, float range) {
                                self.m_range = range;
                                self.m_max = self.m_min + range;
                            }),
    };
    return keys.set(*this, key, value).value_or(false);
}

bool ZEP_ValueRandomFloat::getFloat(float& out) {
    out = draw(m_min, m_range);
    return true;
}

bool ZEP_ValueRandomFloat::getInt(int& out) {
    return truncate(draw(m_min, m_range), out);
}

bool ZEP_ValueRandomVector3::setValue(ZEP_Key key, ZEP_Value* value) {
    using Keys = ZEP_KeyTable<ZEP_ValueRandomVector3>;
    static const Keys keys{
        Keys::field("min", &ZEP_ValueRandomVector3::m_min),
        Keys::field("max", &ZEP_ValueRandomVector3::m_max),
    };
    return keys.set(*this, key, value).value_or(false);
}

bool ZEP_ValueRandomVector3::getVector3(Vector3f& out) {
    // Worked out at every read, so "min" and "max" may be set in either order here.
    const Vector3f range = m_max - m_min;
    // Braces evaluate from left to right, which fixes the draws in the order x, y, z.
    out = m_matrix * Vector3f{draw(m_min.x, range.x), draw(m_min.y, range.y), draw(m_min.z, range.z)};
    return true;
}
