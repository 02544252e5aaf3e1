#pragma once

#include <cstdint>
#include <utility>

/// A heap object that counts its own references. The count is not atomic: values live on the host's one thread.
class Counted {
public:
    Counted() = default;
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    virtual ~Counted() = default;

    void retain() const { ++m_references; }
    void release() const {
        if (--m_references == 0)
            delete this;
    }

private:
    mutable std::uint32_t m_references = 0;
};

/// One reference to a `Counted`, or none.
template <class T>
class Ref {
public:
    Ref() = default;
    explicit Ref(T* object) : m_object(object) {
        if (m_object)
            m_object->retain();
    }
    Ref(const Ref& other) : Ref(other.m_object) {}
    Ref(Ref&& other) noexcept : m_object(other.detach()) {}
    Ref& operator=(Ref other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~Ref() {
        if (m_object)
            m_object->release();
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const Ref&) const = default;

    /// Hands the reference to the caller.
    T* detach() { return std::exchange(m_object, nullptr); }

private:
    T* m_object = nullptr;
};
