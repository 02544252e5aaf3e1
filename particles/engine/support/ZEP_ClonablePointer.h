/*
 * Wraps a `std::unique_ptr` so that classes holding a polymorphic member can be copied by default.
 */
#pragma once

#include <memory>
#include <utility>

/// Owns a polymorphic object, or none, and clones it when copied.
template <class T>
class ZEP_ClonablePointer {
public:
    ZEP_ClonablePointer() = default;
    template <class Derived>
    ZEP_ClonablePointer(std::unique_ptr<Derived> object) : m_object(std::move(object)) {}
    ZEP_ClonablePointer(const ZEP_ClonablePointer& other) : m_object(other ? other->clone() : nullptr) {}
    ZEP_ClonablePointer(ZEP_ClonablePointer&&) noexcept = default;

    // The parameter is already a clone or a moved-from source, so self-assignment works and a
    // clone that throws leaves this pointer as it was.
    ZEP_ClonablePointer& operator=(ZEP_ClonablePointer other) noexcept {
        m_object = std::move(other.m_object);
        return *this;
    }

    T* get() const { return m_object.get(); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    std::unique_ptr<T> m_object;
};
