#pragma once

#include "particles/engine/maths/Matrix.h"
#include "particles/engine/values/ZEP_Value.h"

/// A new draw from `zepRandom` at every read, between `m_min` and `m_min + m_range`; as an int, it is truncated.
/// Keys: "min" (which keeps the range, not the maximum), "max", "range".
class ZEP_ValueRandomFloat final : public ZEP_ValueKind<ZEP_ValueRandomFloat> {
public:
    ZEP_ValueRandomFloat(float min, float max) : m_min(min), m_max(max), m_range(max - min) {}

    bool setValue(ZEP_Key key, ZEP_Value* value) override;
    bool getFloat(float& out) override;
    bool getInt(int& out) override;

    float m_min;
    float m_max;
    float m_range;
};

/// A new point of a box at every read, drawn from `zepRandom` and transformed by `m_matrix`. Keys: "min", "max".
class ZEP_ValueRandomVector3 final : public ZEP_ValueKind<ZEP_ValueRandomVector3> {
public:
    bool setValue(ZEP_Key key, ZEP_Value* value) override;
    bool getVector3(Vector3f& out) override;

    Vector3f m_min{-1, -1, -1};
    Vector3f m_max{1, 1, 1};
    Matrix3f m_matrix = zepIdentity3;
};
