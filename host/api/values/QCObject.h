#pragma once

#include <string>
#include <typeinfo>

/// A class's name as it stands in the source. Patches, ports and objects are known to compositions by it.
std::string classNameOf(const std::type_info& type);

/// The base of whatever a bundle passes through a port that is none of the host's own values.
class QCObject {
public:
    virtual ~QCObject() = default;

    std::string className() const { return classNameOf(typeid(*this)); }

    /// "<class: address>"
    std::string description() const;
};
