/*
 * Keeps keys and members in two parallel sequences, so that one position serves both, and adding
 * or removing an entry must touch both. Appending is cheap, while removing or inserting builds the
 * key table anew. Descriptions recurse: a dictionary describes its members, and a structure among
 * them is turned into a dictionary again.
 */
#include "host/api/values/OrderedDictionary.h"

#include <charconv>

namespace {

std::string shortestText(double number) {
    char text[32];
    // The shortest digits that read back as the same double, so 0.1 stays 0.1 and 2.0 becomes 2.
    // No terminator is written; the returned pointer ends the text.
    return {text, std::to_chars(text, text + sizeof text, number).ptr};
}

template <class T>
auto at(std::vector<T>& items, std::size_t index) {
    return items.begin() + static_cast<std::ptrdiff_t>(index);
}

} // namespace

// A list gets the keys "0", "1" and so on. If a key comes twice, its first place and its last
// member remain.
OrderedDictionary::OrderedDictionary(const QCStructure& structure) : OrderedDictionary(structure.count()) {
    for (std::size_t index = 0; index < structure.count(); ++index)
        setObject(structure.memberAtIndex(index), structure.keyAtIndex(index));
}

const Value& OrderedDictionary::objectForKey(std::string_view key) const {
    const std::size_t position = m_keys.positionOf(key);
    return position < count() ? m_members[position] : Value::none;
}

std::optional<std::string> OrderedDictionary::keyAtIndex(std::size_t index) const {
    if (index >= count())
        return {};
    return std::string(m_keys.keys()[index].text());
}

std::vector<std::string> OrderedDictionary::reverseKeyEnumerator() const {
    std::vector<std::string> keys;
    keys.reserve(count());
    for (auto key = m_keys.keys().rbegin(); key != m_keys.keys().rend(); ++key)
        keys.emplace_back(key->text());
    return keys;
}

void OrderedDictionary::append(Value object, StructureKey key) {
    m_keys.append(std::move(key));
    m_members.push_back(std::move(object));
}

void OrderedDictionary::removeObjectForKey(std::string_view key) {
    const std::size_t position = m_keys.positionOf(key);
    if (position >= count())
        return;
    std::vector<StructureKey> keys = m_keys.keys();
    keys.erase(at(keys, position));
    // Later keys have moved down by one, so the index must be made again.
    m_keys = KeyTable(std::move(keys));
    m_members.erase(at(m_members, position));
}

bool OrderedDictionary::insertObject(Value object, std::string_view key, std::size_t index) {
    // With three entries, a new key may go to 0 to 3, but one already there only to 0 to 2, as it
    // is taken out first.
    if (index > count() - (m_keys.positionOf(key) < count() ? 1 : 0))
        return false;
    StructureKey ownKey(key); // The view may be of a key that is about to go.
    removeObjectForKey(ownKey);
    std::vector<StructureKey> keys = m_keys.keys();
    keys.insert(at(keys, index), std::move(ownKey));
    m_keys = KeyTable(std::move(keys));
    m_members.insert(at(m_members, index), std::move(object));
    return true;
}

QCStructure OrderedDictionary::structure() && {
    // This dictionary is left empty. Keys that run 0, 1, 2 in order are dropped by the shared
    // table, and the result is a list.
    return QCStructure(std::exchange(m_members, {}), SharedKeyTable(std::exchange(m_keys, {})));
}

std::string OrderedDictionary::descriptionWithLocale(std::size_t indentLevel) const {
    const std::string indent(4 * indentLevel, ' ');
    std::string text = indent + "{\n";
    for (std::size_t index = 0; index < count(); ++index)
        text += indent + "    " + std::string(m_keys.keys()[index].text()) + " = " +
                DescriptionForObject(m_members[index], indentLevel) + ";\n";
    return text + indent + "}\n";
}

std::string DescriptionForObject(const Value& object, std::size_t indentLevel) {
    switch (object.kind()) {
    case Value::Kind::empty:
        break;
    case Value::Kind::boolean:
    case Value::Kind::number:
        return shortestText(object.doubleValue());
    case Value::Kind::text:
        return std::string(object.text());
    case Value::Kind::color: {
        const Color color = object.color();
        return shortestText(color.red) + " " + shortestText(color.green) + " " + shortestText(color.blue) + " " +
               shortestText(color.alpha);
    }
    case Value::Kind::image:
        return "<QCImage>";
    case Value::Kind::structure:
        return OrderedDictionary(object.structure()).descriptionWithLocale(indentLevel);
    case Value::Kind::object:
        return object.object()->description();
    }
    return "<null>";
}
