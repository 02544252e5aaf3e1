#pragma once

#include "host/api/ports/QCPort.h"

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

/// Throws `Unusable` for text that is no JSON or is nested more than 256 deep.
Json parseJson(std::string_view text);

/// Arrays and objects become structures, strings text.
Value valueOfJson(const Json& json);
/// A composition's input as the port's type reads it. The path of an image stays text. Throws `Unusable`.
Value inputOfJson(const Json& json, PortType type);

/// Written as inputs are; an image or an object as "<its class>".
Json jsonOfValue(const Value& value);
Json jsonOfPortValue(const QCPort& port);

/// On one line unless indented. Text that is no UTF-8 gets replacement characters.
std::string textOfJson(const Json& json, int indent = -1);
