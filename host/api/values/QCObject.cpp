/*
 * Gives types and objects readable names for use in compositions and descriptions.
 */
#include "host/api/values/QCObject.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

std::string classNameOf(const std::type_info& type) {
    // The demangled text comes from malloc, hence free. On failure it is null, and the raw name
    // serves.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    return name ? name.get() : type.name();
}

std::string QCObject::description() const {
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    return "<" + className() + ": " + address + ">";
}
