/*
 * Describes patch classes as JSON and prints either that JSON or text tables made from it, so that
 * both forms show the same facts. `listing` goes through the registered classes, and `describe`
 * makes a node of each wanted one to read its name, description and ports. `overview` and
 * `portTable` then pick fields out of the JSON by key and have `table` align them, so a key
 * renamed in `describe` must be renamed there too.
 */
#include "host/cli/List.h"

#include "host/api/Node.h"
#include "host/runtime/Json.h"
#include "host/runtime/Unusable.h"

namespace {

// Object and any ports have no fixed word: they break out of the switch and are named after their
// port class.
std::string typeName(const QCPort& port) {
    switch (port.type()) {
    case PortType::number:
        return "number";
    case PortType::index:
        return "index";
    case PortType::boolean:
        return "boolean";
    case PortType::string:
        return "string";
    case PortType::color:
        return "color";
    case PortType::structure:
        return "structure";
    case PortType::image:
        return "image";
    case PortType::object:
    case PortType::any:
        break;
    }
    return classNameOf(typeid(port));
}

Json describe(const QCPort& port) {
    const PortAttributes& attributes = port.attributes();
    // Bounds are held as floating-point numbers; an index port's 7.0 becomes the integer 7, like
    // the values that the port takes.
    const auto limit = [&](double bound) {
        return port.type() == PortType::index ? Json(static_cast<int>(bound)) : jsonOfValue(bound);
    };
    // The first three entries are in every description. The others are added only where the port
    // has them, so readers must ask with `contains` first, as `portTable` does.
    Json json{{"key", port.key()}, {"name", attributes.name}, {"type", typeName(port)}};
    if (!port.isOutput() && port.holdsPlainValue())
        json["default"] = jsonOfPortValue(port);
    if (attributes.min)
        json["min"] = limit(*attributes.min);
    if (attributes.max)
        json["max"] = limit(*attributes.max);
    if (!attributes.menu.empty())
        json["menu"] = attributes.menu;
    return json;
}

Json describe(const std::vector<QCPort*>& ports) {
    Json json = Json::array();
    for (const QCPort* port : ports)
        json.push_back(describe(*port));
    return json;
}

Json describe(const NodeClass& nodeClass) {
    // Names and ports belong to an instance, not to the class, so listing a class runs its node's
    // constructor. The node is destroyed on return, when the JSON has its own copy of everything.
    const std::unique_ptr<Node> node = nodeClass.instantiate();
    return {{"class", nodeClass.className},
            {"name", node->attributes().name},
            {"description", node->attributes().description},
            {"bundle", Bundles::nameOfBundleWith(nodeClass)},
            {"executionMode", nodeClass.executionMode},
            {"timeMode", nodeClass.timeMode},
            {"inputs", describe(node->inputs())},
            {"outputs", describe(node->outputs())}};
}

using Row = std::vector<std::string>;

/// Rows of equal length, in aligned columns.
std::string table(const std::vector<Row>& rows, const std::string& indent) {
    // The first row sets the number of columns; a longer row after it would write past the end of
    // `widths`.
    std::vector<std::size_t> widths(rows.empty() ? 0 : rows[0].size());
    for (const Row& row : rows) {
        for (std::size_t column = 0; column < row.size(); ++column)
            widths[column] = std::max(widths[column], row[column].size());
    }
    std::string text;
    for (const Row& row : rows) {
        std::string line = indent;
        for (std::size_t column = 0; column < row.size(); ++column)
            line += row[column] + std::string(widths[column] - row[column].size() + 2, ' ');
        // Cuts the padding after the last filled column. In a line of spaces alone nothing is
        // found, and the largest index plus 1 wraps to 0, which leaves an empty line.
        text += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
    }
    return text;
}

std::string portTable(const std::string& heading, const Json& ports) {
    std::vector<Row> rows;
    for (const Json& port : ports) {
        // Comes out as "default 0, min 0, max 1", or empty for a port with none of the fields.
        std::string details;
        for (const std::string field : {"default", "min", "max", "menu"}) {
            if (port.contains(field))
                details += (details.empty() ? "" : ", ") + field + " " + textOfJson(port[field]);
        }
        rows.push_back({port["key"], port["type"], port["name"], details});
    }
    return rows.empty() ? "" : "\n" + heading + "\n" + table(rows, "  ");
}

std::string overview(const Json& patches) {
    std::vector<Row> rows;
    for (const Json& patch : patches)
        rows.push_back({patch["class"], patch["name"], patch["bundle"]});
    return table(rows, "");
}

} // namespace

std::string listing(const Bundles& bundles, const ListOptions& options) {
    Json patches = Json::array();
    for (const NodeClass& nodeClass : bundles.manager().nodes()) {
        if (options.className.empty() || options.className == nodeClass.className)
            patches.push_back(describe(nodeClass));
    }
    // Only a class that was asked for can be unknown. Without any bundles the full list is empty,
    // which is no error.
    if (patches.empty() && !options.className.empty())
        throw Unusable("unknown class " + inQuotes(options.className));

    // The JSON is an array even when a single class was asked for.
    if (options.asJson)
        return textOfJson(patches, 2) + "\n";
    if (options.className.empty())
        return overview(patches);
    // There is a first entry: a class name was given, and one without a match has thrown above.
    const Json& patch = patches[0];
    return overview(patches) + patch["description"].get<std::string>() + "\n" + portTable("Inputs", patch["inputs"]) +
           portTable("Outputs", patch["outputs"]);
}
