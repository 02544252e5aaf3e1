/*
 * Wraps a plain number or vector in a value on the stack for the virtual `setValue`; an override
 * must not keep that pointer, which dies on return.
 */
#include "particles/engine/values/ZEP_HasValues.h"

#include "particles/engine/values/ZEP_Value.h"

bool ZEP_HasValues::setFloat(ZEP_Key key, float number) {
    ZEP_ValueFloat value(number);
    return setValue(key, &value);
}

bool ZEP_HasValues::setInt(ZEP_Key key, int number) {
    ZEP_ValueInt value(number);
    return setValue(key, &value);
}

bool ZEP_HasValues::setVector3(ZEP_Key key, const Vector3f& vector) {
    ZEP_ValueVector3 value(vector);
    return setValue(key, &value);
}
