#include "physics/model/DataRecord.h"

#include <map>

namespace {

constexpr std::array<const char*, DataRecord::fieldCount> fieldKeys{
    "id",       "X",         "Y",        "rotationZ", "widthOrRadius", "height",
    "vertices", "triangles", "contacts", "lineWidth", "lineColor",     "fillColor"};

/// What all the records with the same fields share.
struct Layout {
    std::vector<std::size_t> fields;
    SharedKeyTable keys;
};

const Layout& layoutOf(std::bitset<DataRecord::fieldCount> present) {
    static std::map<unsigned long, Layout> layouts;
    const auto [entry, isNew] = layouts.try_emplace(present.to_ulong());
    Layout& layout = entry->second;
    if (isNew) {
        KeyTable table;
        for (std::size_t field = 0; field < present.size(); ++field) {
            if (present[field]) {
                layout.fields.push_back(field);
                table.append(fieldKeys[field]);
            }
        }
        layout.keys = SharedKeyTable(std::move(table));
    }
    return layout;
}

} // namespace

DataRecord::DataRecord(std::string key, Value identifier) : m_key(std::move(key)) {
    set(id, std::move(identifier));
    for (const Field field : {X, Y, rotationZ})
        set(field, 0);
}

QCStructure DataRecord::structure() const {
    const Layout& layout = layoutOf(m_present);
    const auto member = [&](std::size_t i) -> const Value& { return m_values[layout.fields[i]]; };
    return QCStructure::generate(layout.fields.size(), member, layout.keys);
}
