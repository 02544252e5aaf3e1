#pragma once

#include "host/api/QCPlugIn.h"
#include "host/api/ports/PortFamily.h"

/// The very members of all its inputs, one input after the other, numbered anew from 0.
class _Halvo_Structure_MergePlugIn final : public QCPlugIn {
public:
    static constexpr PlugInInfo info{.name = "_Halvo_Structure_Merge", .description = "Merges structures together."};
    bool execute(Context&, double time, const Arguments&) override;

    double numberOfInputPorts() const { return static_cast<double>(m_structures.size()); }
    /// Makes at least two, and cuts a fraction off. Refuses not-a-number and more than `maxFamilyPorts`.
    bool setNumberOfInputPorts(double count);

    std::vector<std::string> plugInKeys() const override { return {"numberOfInputPorts"}; }
    Value serializedValueForKey(std::string_view) const override { return numberOfInputPorts(); }
    bool setSerializedValue(const Value& value, std::string_view) override;
    std::unique_ptr<QCPlugInViewController> createViewController() override;

private:
    static constexpr std::size_t minInputs = 2;

    PortFamily<StructureInput> m_structures{
        this, [](std::size_t i) { return PortDeclaration{"Structure_" + std::to_string(i)}; }, minInputs};
    StructureOutput outputStructure{this, "outputStructure", {.name = "Structure"}};
};
