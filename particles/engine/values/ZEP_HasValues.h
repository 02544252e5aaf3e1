#pragma once

#include "particles/engine/maths/Vector3T.h"
#include "particles/engine/values/ZEP_Key.h"

class ZEP_Value;

/// Something that is configured by keys.
class ZEP_HasValues {
public:
    virtual ~ZEP_HasValues() = default;

    /// Answers false, and changes nothing, for a key that it doesn't take or a value of the wrong kind.
    /// The value stays the caller's and may be null.
    virtual bool setValue(ZEP_Key, ZEP_Value*) { return false; }

    bool setFloat(ZEP_Key key, float number);
    bool setInt(ZEP_Key key, int number);
    bool setVector3(ZEP_Key key, const Vector3f& vector);
};
