/*
 * Converts between JSON text, JSON trees and the values that ports hold. The parser reports what
 * it reads to a builder, which keeps a stack of the containers still open; one that closes becomes
 * a member of the one beneath it. Depth is limited there, and the recursive conversion of a tree
 * into values relies on that. JSON has no notation for NaN and the infinities, so they are written
 * as "nan", "inf" and "-inf", which are read as numbers only for number, index and colour inputs.
 */
#include "host/runtime/Json.h"

#include "host/api/values/OrderedDictionary.h"
#include "host/runtime/Unusable.h"

#include <cmath>

namespace {

/// Values are copied, converted and destroyed by recursion.
constexpr std::size_t maxDepth = 256;

/// Puts together what the parser reads. The library's own builder compares each key of an ordered object with all
/// those before it, which takes minutes for a large structure.
class JsonBuilder final : public Json::json_sax_t {
public:
    // To be called once, after a parse that succeeded: the bottom container then holds exactly one
    // member, which is moved out.
    Json takeResult() { return std::move(m_open.front().members.front()); }

    bool null() override { return add(nullptr); }
    bool boolean(bool value) override { return add(value); }
    bool number_integer(std::int64_t value) override { return add(value); }
    bool number_unsigned(std::uint64_t value) override { return add(value); }
    bool number_float(double value, const std::string&) override { return add(value); }
    bool string(std::string& value) override { return add(std::move(value)); }
    bool binary(Json::binary_t& value) override { return add(std::move(value)); }

    bool start_array(std::size_t) override { return open(); }
    // The container is closed before its members are added, so that they land in the one around
    // it.
    bool end_array() override { return add(close().members); }

    bool start_object(std::size_t) override { return open(); }
    bool key(std::string& name) override {
        Container& object = m_open.back();
        // A repeated key keeps its first position and takes the last value: {"a": 1, "b": 2, "a":
        // 3} becomes {"a": 3, "b": 2}. The position is kept in the container, so it is still there
        // when a nested value closes.
        object.next = object.keys.positionOf(name);
        if (object.next == KeyTable::absent)
            object.keys.append(std::move(name));
        return true;
    }
    bool end_object() override {
        Container closed = close();
        Json::object_t object;
        object.reserve(closed.members.size());
        for (std::size_t index = 0; index < closed.members.size(); ++index)
            object.emplace_back(closed.keys.keys()[index], std::move(closed.members[index]));
        return add(std::move(object));
    }

    bool parse_error(std::size_t, const std::string&, const Json::exception& error) override {
        const std::string message = error.what();
        throw Unusable(excerptOf(message.substr(message.find("] ") + 2))); // Without the library's own label.
    }

private:
    struct Container {
        Json::array_t members;
        KeyTable keys;
        std::size_t next = KeyTable::absent; ///< The member that a repeated key replaces.
    };

    bool add(Json value) {
        Container& container = m_open.back();
        if (container.next == KeyTable::absent)
            container.members.push_back(std::move(value));
        else
            container.members[container.next] = std::move(value);
        return true;
    }
    bool open() {
        // The bottom container counts too, so at the 256th opening the size is 256 and passes, and
        // at the 257th it is refused.
        if (m_open.size() > maxDepth)
            throw Unusable("nested more than " + std::to_string(maxDepth) + " deep");
        m_open.emplace_back();
        return true;
    }
    Container close() {
        Container closed = std::move(m_open.back());
        m_open.pop_back();
        return closed;
    }

    std::vector<Container> m_open = std::vector<Container>(1); ///< The first takes the whole text's value.
};

// Whatever is not one of the three words is converted as usual, so the result need not be a
// number: "12" stays a text. Callers have to check the kind.
Value numberOfJson(const Json& json) {
    if (json == "nan")
        return NAN;
    if (json == "inf")
        return INFINITY;
    if (json == "-inf")
        return -INFINITY;
    return valueOfJson(json);
}

Color colorOfJson(const Json& json) {
    const auto isNumber = [](const Json& component) { return numberOfJson(component).kind() == Value::Kind::number; };
    // The size is checked before the members. A boolean is no number here, so [1, 1, 1, true] is
    // refused, while "inf" passes as a component.
    if (!json.is_array() || json.size() != 4 || !std::all_of(json.begin(), json.end(), isNumber))
        throw Unusable("a colour is [r, g, b, a]");
    const auto component = [&](std::size_t index) { return numberOfJson(json[index]).doubleValue(); };
    return {component(0), component(1), component(2), component(3)};
}

Json jsonOfNumber(double number) {
    if (std::isnan(number))
        return "nan";
    // Left as a number, it would be written as null by the library.
    if (std::isinf(number))
        return number > 0 ? "inf" : "-inf";
    return number;
}

Json jsonOfStructure(const QCStructure& structure) {
    if (structure.isList()) {
        Json::array_t members;
        for (const Value& member : structure)
            members.push_back(jsonOfValue(member));
        return members;
    }
    Json::object_t members;
    members.reserve(structure.count());
    for (std::size_t index = 0; index < structure.count(); ++index)
        members.emplace_back(structure.keyAtIndex(index), jsonOfValue(structure.memberAtIndex(index)));
    return members;
}

} // namespace

Json parseJson(std::string_view text) {
    JsonBuilder builder;
    // The result can be ignored: the builder never asks the parser to stop, and a parse error
    // leaves by an exception.
    Json::sax_parse(text, &builder);
    return builder.takeResult();
}

Value valueOfJson(const Json& json) {
    if (json.is_boolean())
        return json.get<bool>();
    // Whole numbers become doubles too, so beyond 2^53 neighbours merge: 9007199254740993 becomes
    // 9007199254740992.
    if (json.is_number())
        return json.get<double>();
    if (json.is_string())
        return json.get<std::string>();
    if (json.is_array())
        return QCStructure::generate(json.size(), [&](std::size_t index) { return valueOfJson(json[index]); });
    if (json.is_object()) {
        OrderedDictionary members(json.size());
        for (const auto& [key, member] : json.items())
            members.setObject(valueOfJson(member), key);
        return std::move(members).structure();
    }
    return {};
}

Value inputOfJson(const Json& json, PortType type) {
    // Comes before the types, so that null gives an empty value for a colour as well, where
    // colorOfJson would refuse it.
    if (json.is_null())
        return {};
    if (type == PortType::number || type == PortType::index)
        return numberOfJson(json);
    if (type == PortType::color)
        return colorOfJson(json);
    return valueOfJson(json);
}

Json jsonOfValue(const Value& value) {
    switch (value.kind()) {
    case Value::Kind::empty:
        break;
    case Value::Kind::boolean:
        return value.boolValue();
    case Value::Kind::number:
        return jsonOfNumber(value.doubleValue());
    case Value::Kind::text:
        return value.text();
    case Value::Kind::color: {
        const Color color = value.color();
        // The same form that colorOfJson reads, with components that are not finite written as
        // words.
        return jsonOfStructure(QCStructure::list({color.red, color.green, color.blue, color.alpha}));
    }
    case Value::Kind::image:
        // Only a label: read back, it is a text and not an image.
        return "<QCImage>";
    case Value::Kind::structure:
        return jsonOfStructure(value.structure());
    case Value::Kind::object:
        return "<" + value.object()->className() + ">";
    }
    return nullptr;
}

Json jsonOfPortValue(const QCPort& port) {
    // The cast drops the fraction, so 2.7 gives 2, and an index is written as 2 and not as 2.0.
    if (port.type() == PortType::index)
        return static_cast<int>(port.value().doubleValue());
    return jsonOfValue(port.value());
}

std::string textOfJson(const Json& json, int indent) {
    // Bytes that are not valid UTF-8 are replaced, where the library would throw by default. A
    // negative indent puts everything on one line.
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}
