/*
 * Holds a value and hands it to an object under a stored key at each `apply`, ignoring the
 * object's answer and keeping ownership of the value.
 */
#include "particles/engine/values/ZEP_Operator.h"

#include "particles/engine/ZEP_Object.h"

void ZEP_ValueOperator::setKeyValue(ZEP_Key key, std::unique_ptr<ZEP_Value> value) {
    m_key = key;
    m_value = std::move(value);
}

bool ZEP_ValueOperator::setValue(ZEP_Key key, ZEP_Value* value) {
    return m_value && m_value->setValue(key, value);
}

void ZEP_ValueOperator::apply(ZEP_Object* object, float) {
    if (m_value)
        object->setValue(m_key, m_value.get());
}
