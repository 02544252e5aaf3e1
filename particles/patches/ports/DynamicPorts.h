#pragma once

#include "host/api/ports/PortFamily.h"
#include "particles/patches/ParticlePatch.h"

/// Inputs of one kind whose number the user chooses in an inspector. Declared as a member, they have their patch save
/// that number.
class DynamicPorts {
public:
    DynamicPorts(const DynamicPorts&) = delete;
    DynamicPorts& operator=(const DynamicPorts&) = delete;
    virtual ~DynamicPorts() = default;

    /// Adds a port at the end, up to as many as a saved state may have.
    void add();
    /// Deletes the last port, unless it is the only one.
    void remove();

    virtual void save(OrderedDictionary& state) const;
    bool canRestore(const QCStructure& state) const { return countIn(state).has_value(); }
    /// Replaces all the ports by new ones. The state is one that `canRestore`.
    virtual void restore(const QCStructure& state);

protected:
    DynamicPorts(ParticlePatch* patch, std::string countKey);

    /// Declares ports with the keys "stem 1", "stem 2" …
    static PortDeclaration numbered(const std::string& stem, std::size_t index, PortAttributes attributes = {});

private:
    virtual std::size_t size() const = 0;
    virtual void resize(std::size_t count) = 0;

    std::optional<std::size_t> countIn(const QCStructure& state) const;

    std::string m_countKey;
};
