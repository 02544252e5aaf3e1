#pragma once

#include "structures/formats/PropertyListLimits.h"

#include <optional>
#include <string>
#include <string_view>

/// An XML list that is complete and within the limits, in a form that libplist reads in linear time, as it does not
/// read dictionaries and long arrays. Each container has become an array of groups, short arrays that hold its items,
/// or its keys (as strings) and values in turn. The groups of a dictionary follow an empty one, which marks it.
std::optional<std::string> safeXmlPropertyList(std::string_view text, const PropertyListLimits& limits = {});
