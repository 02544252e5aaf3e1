#pragma once

#include "host/api/values/QCStructure.h"

/// A structure that can still change. It keeps its keys in the order in which each was first set.
/// Lists and records of known fields are made faster by `QCStructure` and `SharedKeyTable` themselves.
class OrderedDictionary {
public:
    OrderedDictionary() = default;
    explicit OrderedDictionary(std::size_t capacity) { m_members.reserve(capacity); }
    explicit OrderedDictionary(const QCStructure& structure);

    std::size_t count() const { return m_members.size(); }

    /// The empty value for a key that isn't there.
    const Value& objectForKey(std::string_view key) const;
    /// None beyond the count.
    std::optional<std::string> keyAtIndex(std::size_t index) const;
    const std::vector<StructureKey>& keyEnumerator() const { return m_keys.keys(); }
    std::vector<std::string> reverseKeyEnumerator() const;

    /// A key that is there keeps its place. A new `StructureKey` is held itself, any other key as a copy of its text.
    template <class Key>
    void setObject(Value object, const Key& key);
    void removeObjectForKey(std::string_view key);
    /// A key that is there moves. False, and nothing changes, for an index beyond the count without that key.
    bool insertObject(Value object, std::string_view key, std::size_t index);

    OrderedDictionary copy() const { return *this; }
    /// The entries as they are now, for a port.
    QCStructure structure() const& { return copy().structure(); }
    QCStructure structure() &&;

    /// The entries a line each, between braces. The text is the same in every locale.
    std::string descriptionWithLocale(std::size_t indentLevel = 0) const;

private:
    void append(Value object, StructureKey key);

    KeyTable m_keys;
    GFList m_members;
};

template <class Key>
void OrderedDictionary::setObject(Value object, const Key& key) {
    const std::size_t position = m_keys.positionOf(key);
    if (position < count())
        m_members[position] = std::move(object);
    else
        append(std::move(object), StructureKey(key));
}

/// Text as it is, a structure as a dictionary describes itself, anything else in its plain form.
std::string DescriptionForObject(const Value& object, std::size_t indentLevel = 0);
