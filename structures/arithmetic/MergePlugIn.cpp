/*
 * Joins the members of the inputs into one structure. `execute` first sums the counts, then pulls
 * that many members while walking the inputs in port order. The generator ignores the index it is
 * given, so it relies on being called in ascending order.
 */
#include "structures/arithmetic/MergePlugIn.h"

bool _Halvo_Structure_MergePlugIn::execute(Context&, double, const Arguments&) {
    std::size_t total = 0;
    for (const StructureInput* input : m_structures)
        total += input->structureValue().count();

    auto nextInput = m_structures.begin();
    QCStructure current;
    std::size_t position = 0;
    outputStructure.set(QCStructure::generate(total, [&](std::size_t) {
        // Loops instead of testing once, so that empty inputs are skipped: with counts 2, 0 and 3,
        // the third member comes from the last input.
        for (; position == current.count(); position = 0)
            current = (*nextInput++)->structureValue();
        return current.memberAtIndex(position++);
    }));
    return true;
}

bool _Halvo_Structure_MergePlugIn::setNumberOfInputPorts(double count) {
    const std::optional<std::size_t> whole = savedPortCount(count < minInputs ? minInputs : count);
    if (whole)
        m_structures.resize(*whole);
    return whole.has_value();
}

bool _Halvo_Structure_MergePlugIn::setSerializedValue(const Value& value, std::string_view) {
    return value.kind() == Value::Kind::number && setNumberOfInputPorts(value.doubleValue());
}

std::unique_ptr<QCPlugInViewController> _Halvo_Structure_MergePlugIn::createViewController() {
    return std::make_unique<QCPlugInViewController>(*this, "Structure_Merge_Settings");
}
