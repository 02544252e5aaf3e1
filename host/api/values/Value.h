#pragma once

#include "host/api/values/Counted.h"
#include "host/api/values/QCObject.h"

#include <concepts>
#include <memory>
#include <string>
#include <string_view>

class QCImage;
class QCStructure;

/// Opaque white unless told otherwise.
struct Color {
    double red = 1;
    double green = 1;
    double blue = 1;
    double alpha = 1;

    bool operator==(const Color&) const = default;
};

/// The decimal number that `text` begins with, 0 without one, in every locale.
double leadingNumber(std::string_view text);

/// What crosses a port or sits in a structure. Booleans and numbers are held inline, the rest by reference.
/// Asking a value for what it is not gives 0, "" or nothing, and opaque white for a colour.
class Value {
public:
    enum class Kind : std::uint8_t { empty, boolean, number, text, color, image, structure, object };

    static const Value none;

    constexpr Value() = default;
    template <class T>
    requires std::is_arithmetic_v<T> Value(T number)
        : m_payload{.number = static_cast<double>(number)},
          m_kind(std::same_as<T, bool> ? Kind::boolean : Kind::number) {}
    Value(std::string text);
    Value(std::string_view text) : Value(std::string(text)) {}
    Value(const char* text) : Value(std::string(text)) {}
    Value(const Color& color);
    /// A null image, structure or object makes an empty value.
    Value(std::shared_ptr<QCImage> image);
    Value(std::shared_ptr<QCObject> object);
    template <std::derived_from<QCImage> T>
    Value(std::shared_ptr<T> image) : Value(std::shared_ptr<QCImage>(std::move(image))) {}
    template <std::derived_from<QCObject> T>
    Value(std::shared_ptr<T> object) : Value(std::shared_ptr<QCObject>(std::move(object))) {}

    Value(const Value& other) : m_payload(other.m_payload), m_kind(other.m_kind) {
        if (isShared())
            m_payload.shared->retain();
    }
    Value(Value&& other) noexcept : m_payload(other.m_payload), m_kind(std::exchange(other.m_kind, Kind::empty)) {}
    Value& operator=(Value other) noexcept {
        std::swap(m_payload, other.m_payload);
        std::swap(m_kind, other.m_kind);
        return *this;
    }
    ~Value() {
        if (isShared())
            m_payload.shared->release();
    }

    Kind kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == Kind::empty; }
    bool isNumeric() const { return m_kind == Kind::number || m_kind == Kind::boolean; }

    /// A boolean gives 0 or 1, text its leading number.
    double doubleValue() const { return isNumeric() ? m_payload.number : leadingNumber(text()); }
    float floatValue() const { return static_cast<float>(doubleValue()); }
    /// Whether `doubleValue` is a number other than 0.
    bool boolValue() const;
    std::string_view text() const;
    Color color() const;
    std::shared_ptr<QCImage> image() const;
    QCStructure structure() const;
    std::shared_ptr<QCObject> object() const;
    template <std::derived_from<QCObject> T>
    std::shared_ptr<T> objectAs() const {
        return std::dynamic_pointer_cast<T>(object());
    }

    /// Images, structures and objects are equal only to themselves, and so is not-a-number.
    bool operator==(const Value& other) const;

private:
    friend class QCStructure;

    /// Takes over one reference to `shared`, which may be null.
    Value(Kind kind, const Counted* shared) : m_payload{.shared = shared}, m_kind(shared ? kind : Kind::empty) {}

    bool isShared() const { return m_kind >= Kind::text; }

    union Payload {
        double number;
        const Counted* shared;
    };
    Payload m_payload{};
    Kind m_kind = Kind::empty;
};
