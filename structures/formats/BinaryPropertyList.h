#pragma once

#include "host/api/values/QCStructure.h"
#include "structures/formats/PropertyListGuard.h"

#include <string_view>
#include <vector>

/// The root of a binary property list; none unless that is a dictionary and the list is whole and within `limits`,
/// measured as the tree that its shared objects expand to. Each object is read once, however often it is referred
/// to, so that the time taken follows the size of the list, whatever its depth and that tree's size.
QCStructure parseBinaryPropertyList(std::string_view data, const PropertyListLimits& limits = {});

/// A member of a dictionary as a list holds it.
struct PropertyListMember {
    std::string_view key;
    Value value;
};

/// A dictionary in the order in which both forms are read: index keys first, in numeric order, and then the others
/// as they stand. A repeated key keeps its first place and takes its last value.
QCStructure propertyListDictionary(std::vector<PropertyListMember> members);
