#pragma once

#include "particles/engine/looks/ZEP_Looks.h"
#include "particles/engine/support/ZEP_ClonablePointer.h"
#include "particles/engine/values/ZEP_Value.h"

#include <string>
#include <utility>

// Values without getters: the keys that take them know them by their class.

class ZEP_Object;

/// Carries looks, of which a particle takes a clone.
class ZEP_ValueLooks final : public ZEP_ValueKind<ZEP_ValueLooks> {
public:
    void setLooks(std::unique_ptr<ZEP_Looks> looks) { m_looks = std::move(looks); }

    ZEP_ClonablePointer<ZEP_Looks> m_looks;
};

/// Carries all five components of a colour.
class ZEP_ValueRgba final : public ZEP_ValueKind<ZEP_ValueRgba> {
public:
    explicit ZEP_ValueRgba(const ZEP_Rgba& color) : m_value(color) {}

    ZEP_Rgba m_value;
};

/// Carries a share in an object, or in none.
class ZEP_ValueObject final : public ZEP_ValueKind<ZEP_ValueObject> {
public:
    explicit ZEP_ValueObject(std::shared_ptr<ZEP_Object> object) : m_value(std::move(object)) {}

    const std::shared_ptr<ZEP_Object>& object() const { return m_value; }

    std::shared_ptr<ZEP_Object> m_value;
};

/// Carries a text.
class ZEP_ValueString final : public ZEP_ValueKind<ZEP_ValueString> {
public:
    explicit ZEP_ValueString(std::string text) : m_value(std::move(text)) {}

    std::string m_value;
};

/// Carries a pointer, possibly null, to something that stays the caller's.
template <class T>
class ZEP_ValuePtr final : public ZEP_ValueKind<ZEP_ValuePtr<T>> {
public:
    explicit ZEP_ValuePtr(const T* pointer) : m_value(pointer) {}

    const T* m_value;
};
