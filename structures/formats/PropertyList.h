#pragma once

#include "host/api/values/VertexStructure.h"

#include <span>
#include <system_error>
#include <vector>

/// The root of an XML or binary property list; none unless that is a dictionary and the list is whole and within the
/// `PropertyListLimits`. At every level index keys come first, in numeric order, and then the others as they stand.
/// Data is given as text, and a date as the seconds since the start of 2001.
QCStructure parsePropertyList(std::string_view data);

/// The same from a regular file.
QCStructure readPropertyList(const std::string& path);

/// Saves an XML property list of exact "X", "Y", "Z" records under "0", "1" …, atomically. More points than could be
/// read back are refused.
[[nodiscard]] std::error_code writePropertyList(const std::string& path, std::span<const mox::Vec3<double>> points);

/// A member of a dictionary as a list holds it.
struct PropertyListMember {
    StructureKey key;
    Value value;
};

/// A dictionary in the order in which both forms are read: index keys first, in numeric order, and then the others
/// as they stand. A repeated key keeps its first place and takes its last value.
QCStructure propertyListDictionary(std::vector<PropertyListMember> members);
