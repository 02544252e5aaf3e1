#pragma once

#include "host/api/values/QCStructure.h"

#include <array>
#include <bitset>

/// One entry of Bodies Data. It lasts as long as its body, so that a frame rewrites only what moved.
class DataRecord {
public:
    /// Named as their keys are.
    enum Field {
        id,
        X,
        Y,
        rotationZ,
        widthOrRadius,
        height,
        vertices,
        triangles,
        contacts,
        lineWidth,
        lineColor,
        fillColor,
        fieldCount
    };

    /// A record at the origin. `key` is its key in Bodies Data.
    DataRecord(std::string key, Value identifier);

    const std::string& key() const { return m_key; }

    bool has(Field field) const { return m_present[field]; }
    /// Empty for a field that the record doesn't have.
    const Value& operator[](Field field) const { return m_values[field]; }

    /// An empty value leaves the field in the record, as a null.
    void set(Field field, Value value) {
        m_values[field] = std::move(value);
        m_present[field] = true;
    }
    void remove(Field field) {
        m_values[field] = {};
        m_present[field] = false;
    }

    /// The fields as they are now. Outlines, triangles and colours are shared, not copied.
    QCStructure structure() const;

private:
    std::string m_key;
    std::array<Value, fieldCount> m_values;
    std::bitset<fieldCount> m_present;
};
