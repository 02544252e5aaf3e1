#pragma once

#include "particles/engine/looks/ZEP_Rgba.h"
#include "particles/engine/maths/Vector3T.h"
#include "particles/engine/values/ZEP_Key.h"

/// What a key reads as: nothing, a copy of a value, or a pointer to a field that is good while its object lives.
struct ZEP_Variable {
    enum class Type { none, intValue, intField, floatValue, floatField, colorValue, vectorValue, vectorField };

    ZEP_Variable() : m_type(Type::none), m_int(0) {}
    ZEP_Variable(int value) : m_type(Type::intValue), m_int(value) {}
    ZEP_Variable(int* field) : m_type(Type::intField), m_intField(field) {}
    ZEP_Variable(float value) : m_type(Type::floatValue), m_float(value) {}
    ZEP_Variable(float* field) : m_type(Type::floatField), m_floatField(field) {}
    ZEP_Variable(const ZEP_Rgba& value) : m_type(Type::colorValue), m_color(value) {}
    ZEP_Variable(const Vector3f& value) : m_type(Type::vectorValue), m_vector(value) {}
    ZEP_Variable(Vector3f* field) : m_type(Type::vectorField), m_vectorField(field) {}

    /// Whether the key was taken.
    explicit operator bool() const { return m_type != Type::none; }

    Type m_type; ///< Says which one of the following holds.
    union {
        int m_int; ///< Flags are 0 or 1.
        int* m_intField;
        float m_float;
        float* m_floatField;
        ZEP_Rgba m_color;
        Vector3f m_vector;
        Vector3f* m_vectorField;
    };
};

/// Something that is read by keys.
class ZEP_HasVariables {
public:
    virtual ~ZEP_HasVariables() = default;

    virtual ZEP_Variable getVariable(ZEP_Key) { return {}; }
};
