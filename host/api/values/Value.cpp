/*
 * Keeps texts, colors, images and objects in counted boxes behind a common base pointer, while
 * numbers are compared straight from the payload. The kind alone tells what that pointer may be
 * cast back to, so the accessors here test it first and give an empty result for another kind.
 * Text is also read as a number here, independently of the locale.
 */
#include "host/api/values/Value.h"

#include "host/api/values/QCStructure.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>

namespace {

template <class T>
struct Box final : Counted {
    explicit Box(T value) : content(std::move(value)) {}
    T content;
};

template <class T>
const Counted* box(T content) {
    // The count starts at 0, Ref raises it to 1, and detach passes that one reference to the
    // caller.
    return Ref<Box<T>>(new Box<T>(std::move(content))).detach();
}

// The cast is unchecked, so the kind must have been tested beforehand.
template <class T>
const T& unbox(const Counted* shared) {
    return static_cast<const Box<T>*>(shared)->content;
}

bool same(double a, double b) {
    // NaN counts as equal to NaN, so a number always equals its own copy.
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool same(const Color& a, const Color& b) {
    return same(a.red, b.red) && same(a.green, b.green) && same(a.blue, b.blue) && same(a.alpha, b.alpha);
}

/// Infinity or 0 for digits that no double holds: `from_chars` does not tell which.
double beyondRange(const std::string& digits) {
    // Makes the point the decimal sign whatever the program's locale is.
    static const locale_t neutral = newlocale(LC_ALL_MASK, "C", nullptr);
    return strtod_l(digits.c_str(), nullptr, neutral);
}

} // namespace

double leadingNumber(std::string_view text) {
    // Blank text gives npos, which the minimum turns into removing everything.
    text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
    const bool isNegative = text.starts_with('-');
    if (isNegative || text.starts_with('+'))
        text.remove_prefix(1);
    // Turns away a second sign, and words such as inf and nan that from_chars would accept.
    if (text.empty() || (text[0] != '.' && (text[0] < '0' || text[0] > '9')))
        return 0;

    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc::invalid_argument)
        return 0;
    // So 1e999 becomes infinity and 1e-999 becomes 0.
    if (error == std::errc::result_out_of_range)
        number = beyondRange({text.data(), end});
    return isNegative ? -number : number;
}

constinit const Value Value::none;

Value::Value(std::string text) : Value(Kind::text, box(std::move(text))) {}

Value::Value(const Color& color) : Value(Kind::color, box(color)) {}

Value::Value(std::shared_ptr<QCImage> image) : Value(Kind::image, image ? box(std::move(image)) : nullptr) {}

Value::Value(std::shared_ptr<QCObject> object) : Value(Kind::object, object ? box(std::move(object)) : nullptr) {}

bool Value::boolValue() const {
    // Negative numbers are true; 0 and NaN are false.
    return std::abs(doubleValue()) > 0;
}

std::string_view Value::text() const {
    // The view points into the box and lasts no longer than it.
    return m_kind == Kind::text ? std::string_view(unbox<std::string>(m_payload.shared)) : "";
}

Color Value::color() const {
    return m_kind == Kind::color ? unbox<Color>(m_payload.shared) : Color{};
}

std::shared_ptr<QCImage> Value::image() const {
    return m_kind == Kind::image ? unbox<std::shared_ptr<QCImage>>(m_payload.shared) : nullptr;
}

QCStructure Value::structure() const {
    return QCStructure::in(*this);
}

std::shared_ptr<QCObject> Value::object() const {
    return m_kind == Kind::object ? unbox<std::shared_ptr<QCObject>>(m_payload.shared) : nullptr;
}

bool Value::operator==(const Value& other) const {
    if (m_kind != other.m_kind)
        return false;
    switch (m_kind) {
    case Kind::empty:
        return true;
    case Kind::boolean:
    case Kind::number:
        return same(m_payload.number, other.m_payload.number);
    case Kind::text:
        return text() == other.text();
    case Kind::color:
        return same(color(), other.color());
    case Kind::image:
        return image() == other.image();
    case Kind::structure:
        // Identity, not contents: two structures made separately from equal members differ.
        return m_payload.shared == other.m_payload.shared;
    case Kind::object:
        return object() == other.object();
    }
    return false;
}
