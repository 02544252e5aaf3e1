#pragma once

#include "host/api/values/QCStructure.h"
#include "structures/formats/PropertyListLimits.h"

#include <string_view>

/// The bytes with which every binary property list begins.
inline constexpr std::string_view binaryPropertyListSignature = "bplist00";

/// The root of a binary property list; none unless the list begins with its signature, its root is a dictionary, and
/// it is whole and within `limits`, measured as the tree that its shared objects expand to. Each object is read once,
/// however often it is referred to, so that the time taken follows the size of the list, whatever its depth and that
/// tree's size. A text that serves as a key is made a key once, and shared by every dictionary that refers to it.
QCStructure parseBinaryPropertyList(std::string_view data, const PropertyListLimits& limits = {});
