#include "host/runtime/Json.h"

#include "host/api/values/OrderedDictionary.h"
#include "host/runtime/Png.h"
#include "host/runtime/Unusable.h"

#include <cmath>
#include <filesystem>

namespace {

constexpr int maxDepth = 256;

/// Looked at before parsing, because values are copied, converted and destroyed by recursion.
bool isNestedTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t index = 0; index < text.size() && depth <= maxDepth; ++index) {
        const char character = text[index];
        if (character == '"')
            inString = !inString;
        else if (inString)
            index += character == '\\' ? 1 : 0;
        else if (character == '[' || character == '{')
            ++depth;
        else if (character == ']' || character == '}')
            depth = std::max(depth - 1, 0);
    }
    return depth > maxDepth;
}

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
    if (!json.is_array() || json.size() != 4 || !std::all_of(json.begin(), json.end(), isNumber))
        throw Unusable("a colour is [r, g, b, a]");
    const auto component = [&](std::size_t index) { return numberOfJson(json[index]).doubleValue(); };
    return {component(0), component(1), component(2), component(3)};
}

Json jsonOfNumber(double number) {
    if (std::isnan(number))
        return "nan";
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
    if (isNestedTooDeep(text))
        throw Unusable("nested more than " + std::to_string(maxDepth) + " deep");
    try {
        return Json::parse(text);
    } catch (const Json::exception& error) {
        const std::string message = error.what();
        throw Unusable(message.substr(message.find("] ") + 2)); // Without the library's own label.
    }
}

Value valueOfJson(const Json& json) {
    if (json.is_boolean())
        return json.get<bool>();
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

Value inputOfJson(const Json& json, PortType type, const std::string& folder) {
    if (json.is_null())
        return {};
    if (type == PortType::number || type == PortType::index)
        return numberOfJson(json);
    if (type == PortType::color)
        return colorOfJson(json);
    if (type == PortType::image && json.is_string())
        return readPng(std::filesystem::path(folder) / json.get<std::string>());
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
        return jsonOfStructure(QCStructure::list({color.red, color.green, color.blue, color.alpha}));
    }
    case Value::Kind::image:
        return "<QCImage>";
    case Value::Kind::structure:
        return jsonOfStructure(value.structure());
    case Value::Kind::object:
        return "<" + value.object()->className() + ">";
    }
    return nullptr;
}

Json jsonOfPortValue(const QCPort& port) {
    if (port.type() == PortType::index)
        return static_cast<int>(port.value().doubleValue());
    return jsonOfValue(port.value());
}

std::string textOfJson(const Json& json, int indent) {
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}
