/*
 * Gives every body one constant acceleration, set through a single key that takes either of two
 * value types.
 */
#include "particles/engine/forces/ZEP_Gravity.h"

namespace {

bool setGravity(ZEP_Gravity& force, ZEP_Value* value) {
    if (zepRead(value, force.m_gravity))
        return true;
    // A lone number replaces the whole vector: -9.8 becomes {0, -9.8, 0}.
    float vertical = 0;
    if (!zepRead(value, vertical))
        return false;
    force.m_gravity = {0, vertical, 0};
    return true;
}

} // namespace

const ZEP_Gravity::Keys& ZEP_Gravity::keys() {
    static const Keys table{{"gravity", setGravity, Keys::copying(&ZEP_Gravity::m_gravity)}};
    return table;
}
