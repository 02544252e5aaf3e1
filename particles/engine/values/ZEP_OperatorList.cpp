/*
 * Keeps operators in order under ids and routes a value by the id at the front of a path.
 * Appending shares an operator, while copying the list clones it.
 */
#include "particles/engine/values/ZEP_OperatorList.h"

#include "particles/engine/support/Diagnostics.h"

#include <typeinfo>

namespace {
constexpr std::size_t idLengthLimit = 1000;
}

ZEP_OperatorList::ZEP_OperatorList(const ZEP_OperatorList& source) {
    m_entries.reserve(source.size());
    for (const Entry& entry : source.m_entries)
        m_entries.push_back({entry.id, entry.op->clone()});
}

ZEP_OperatorList& ZEP_OperatorList::operator=(const ZEP_OperatorList& source) {
    // The clones are complete before the old entries go, so self-assignment works and a clone that
    // throws leaves this list unchanged.
    m_entries = ZEP_OperatorList(source).m_entries;
    return *this;
}

void ZEP_OperatorList::appendOperator(std::shared_ptr<ZEP_Operator> op, const char* id) {
    if (!op)
        zepFatal("ZEP_OperatorList::appendOperator # NULL argument");
    m_entries.push_back({id ? id : "UNNAMED", std::move(op)});
}

bool ZEP_OperatorList::removeOperator(const char* id) {
    return id && std::erase_if(m_entries, [id](const Entry& entry) { return entry.id.text() == id; }) > 0;
}

bool ZEP_OperatorList::setValue(ZEP_Key rest, ZEP_Value* value) {
    const std::string_view path = rest.text();
    const std::size_t slash = path.find('/');
    // A path without a slash fails here too, as `npos` exceeds the limit.
    if (slash == 0 || slash >= idLengthLimit || !value)
        return false;
    // Only the first slash splits: "a/type/size" gives the id "a" and the key "type/size".
    const std::string_view id = path.substr(0, slash);
    const ZEP_Key key = path.substr(slash + 1);

    int accepted = 0;
    int refused = 0;
    for (const Entry& entry : m_entries) {
        if (entry.id.text() != id)
            continue;
        ZEP_Operator& op = *entry.op;
        // A refusal doesn't end the loop: if one of two operators under the id refuses, the other
        // still takes the value, yet the answer is false.
        if (op.setValue(key, value)) {
            ++accepted;
            continue;
        }
        ++refused;
        zepError("ZEP_OperatorList::setValue # Could not match id \"%s with %s", key.text().c_str(), typeid(op).name());
    }
    if (accepted == 0)
        zepError("ZEP_OperatorList::setValue # Could not match id \"%s with %s (%d %d)", rest.text().c_str(),
                 typeid(*value).name(), refused, accepted);
    return accepted > 0 && refused == 0;
}
