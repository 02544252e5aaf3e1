#pragma once

#include "particles/engine/values/ZEP_HasValues.h"

#include <memory>

/// What `ZEP_HasValues::setValue` is given. A getter that the kind doesn't provide answers false and leaves its
/// output alone. Reading may change a value: a random one draws anew each time.
class ZEP_Value : public ZEP_HasValues {
public:
    virtual std::unique_ptr<ZEP_Value> clone() const = 0;

    virtual bool getFloat(float&) { return false; }
    virtual bool getInt(int&) { return false; }
    virtual bool getVector3(Vector3f&) { return false; }

protected:
    /// Cuts off the fraction. A number beyond the range of int gives the nearest end; not-a-number gives false.
    static bool truncate(double number, int& out);
};

/// Reads a value, which may be null, through the getter for the type of `out`. A flag is an int that is not 0.
inline bool zepRead(ZEP_Value* value, float& out) {
    return value && value->getFloat(out);
}

inline bool zepRead(ZEP_Value* value, int& out) {
    return value && value->getInt(out);
}

inline bool zepRead(ZEP_Value* value, Vector3f& out) {
    return value && value->getVector3(out);
}

inline bool zepRead(ZEP_Value* value, bool& out) {
    int number = 0;
    if (!zepRead(value, number))
        return false;
    out = number != 0;
    return true;
}

/// The base of each kind of value `Self`: clones it by copying.
template <class Self>
class ZEP_ValueKind : public ZEP_Value {
public:
    std::unique_ptr<ZEP_Value> clone() const override {
        return std::make_unique<Self>(static_cast<const Self&>(*this));
    }
};

/// A value that always reads the same. Under any key, it takes on another value of its type.
template <class Self, class T>
class ZEP_ValueFixed : public ZEP_ValueKind<Self> {
public:
    explicit ZEP_ValueFixed(const T& value = {}) : m_value(value) {}

    bool setValue(ZEP_Key, ZEP_Value* value) override { return zepRead(value, m_value); }
    void set(const T& value) { m_value = value; }

    T m_value;
};

/// A number; as an int, it is rounded half away from zero.
class ZEP_ValueFloat final : public ZEP_ValueFixed<ZEP_ValueFloat, float> {
public:
    using ZEP_ValueFixed::ZEP_ValueFixed;

    bool getFloat(float& out) override;
    bool getInt(int& out) override;
};

/// A whole number, which also reads as a float.
class ZEP_ValueInt final : public ZEP_ValueFixed<ZEP_ValueInt, int> {
public:
    using ZEP_ValueFixed::ZEP_ValueFixed;

    bool getFloat(float& out) override;
    bool getInt(int& out) override;
};

/// A vector.
class ZEP_ValueVector3 final : public ZEP_ValueFixed<ZEP_ValueVector3, Vector3f> {
public:
    using ZEP_ValueFixed::ZEP_ValueFixed;

    bool getVector3(Vector3f& out) override;
};
