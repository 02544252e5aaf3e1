#pragma once

#include "particles/engine/support/ZEP_ClonablePointer.h"
#include "particles/engine/values/ZEP_Value.h"

class ZEP_Object;

/// A small action on an object.
class ZEP_Operator : public ZEP_HasValues {
public:
    /// `dt` is the time, in seconds, that the object is being advanced by.
    virtual void apply(ZEP_Object* object, float dt) = 0;
    virtual std::unique_ptr<ZEP_Operator> clone() const = 0;
};

/// Sets one key of the object to one value. Its own keys are those of the value.
class ZEP_ValueOperator final : public ZEP_Operator {
public:
    /// With a null value, the operator does nothing.
    void setKeyValue(ZEP_Key key, std::unique_ptr<ZEP_Value> value);

    bool setValue(ZEP_Key key, ZEP_Value* value) override;
    void apply(ZEP_Object* object, float dt) override;
    std::unique_ptr<ZEP_Operator> clone() const override { return std::make_unique<ZEP_ValueOperator>(*this); }

    ZEP_ClonablePointer<ZEP_Value> m_value;
    ZEP_Key m_key;
};
