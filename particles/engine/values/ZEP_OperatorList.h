#pragma once

#include "particles/engine/values/ZEP_Operator.h"

#include <vector>

/// Operators under ids, which need not be unique, applied in the order in which they were appended.
class ZEP_OperatorList {
public:
    ZEP_OperatorList() = default;

    /// A copy has clones of the operators, which no longer follow changes to those of the source.
    ZEP_OperatorList(const ZEP_OperatorList& source);
    ZEP_OperatorList& operator=(const ZEP_OperatorList& source);

    /// Shares the operator with the caller. A null operator is fatal; a null id is "UNNAMED".
    void appendOperator(std::shared_ptr<ZEP_Operator> op, const char* id = nullptr);

    /// Removes every entry under the id, and answers whether there was one.
    bool removeOperator(const char* id);

    void apply(ZEP_Object* object, float dt) const {
        for (const Entry& entry : m_entries)
            entry.op->apply(object, dt);
    }

    /// Sends "id/key" to the operators under that id. True if there are some and they all take it.
    bool setValue(ZEP_Key rest, ZEP_Value* value);

    std::size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        ZEP_Key id;
        std::shared_ptr<ZEP_Operator> op;
    };

    std::vector<Entry> m_entries;
};
