#pragma once

#include "particles/engine/values/ZEP_Value.h"
#include "particles/engine/values/ZEP_Variable.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

/// The keys of the class `Owner`, each declared once for both `setValue` and `getVariable`, and found by index.
template <class Owner>
class ZEP_KeyTable {
public:
    using Setter = std::function<bool(Owner&, ZEP_Value*)>;
    using Getter = std::function<ZEP_Variable(Owner&)>;

    /// One key. Written out in full where the setter must see the value itself, which may be null.
    struct Row {
        ZEP_Key key;
        Setter set;
        Getter get; ///< Empty for a key that cannot be read.
    };

    /// A key that reads a float, int, bool or vector `T` from the value and, if there is one, calls `apply(owner, T)`.
    template <class T, class Apply>
    static Row setter(ZEP_Key key, Apply apply, Getter get = {}) {
        const auto set = [apply](Owner& owner, ZEP_Value* value) {
            T read{};
            if (!zepRead(value, read))
                return false;
            apply(owner, read);
            return true;
        };
        return {key, set, std::move(get)};
    }

    /// A key that writes a field and reads as a copy of it.
    template <class T, class Holder>
    static Row field(ZEP_Key key, T Holder::*member) {
        return {key, writing(member), copying(member)};
    }

    /// A key that writes a field and reads as a pointer to it.
    template <class T, class Holder>
    static Row exposedField(ZEP_Key key, T Holder::*member) {
        return {key, writing(member), [member](Owner& owner) { return ZEP_Variable(&(owner.*member)); }};
    }

    template <class T, class Holder>
    static Setter writing(T Holder::*member) {
        return [member](Owner& owner, ZEP_Value* value) { return zepRead(value, owner.*member); };
    }

    template <class T, class Holder>
    static Getter copying(T Holder::*member) {
        return [member](Owner& owner) { return ZEP_Variable(owner.*member); };
    }

    ZEP_KeyTable(std::initializer_list<Row> rows) : m_rows(rows) {
        for (const Row& row : m_rows) {
            m_rowsByKey.resize(std::max(m_rowsByKey.size(), row.key.index() + 1));
            m_rowsByKey[row.key.index()] = &row;
        }
    }

    ZEP_KeyTable(const ZEP_KeyTable&) = delete;
    ZEP_KeyTable& operator=(const ZEP_KeyTable&) = delete;

    /// What the key's setter answers; nothing for a key that is not in the table.
    std::optional<bool> set(Owner& owner, ZEP_Key key, ZEP_Value* value) const {
        const Row* row = find(key);
        return row ? std::optional(row->set(owner, value)) : std::nullopt;
    }

    ZEP_Variable get(Owner& owner, ZEP_Key key) const {
        const Row* row = find(key);
        return row && row->get ? row->get(owner) : ZEP_Variable();
    }

private:
    const Row* find(ZEP_Key key) const { return key.index() < m_rowsByKey.size() ? m_rowsByKey[key.index()] : nullptr; }

    std::vector<Row> m_rows;
    std::vector<const Row*> m_rowsByKey;
};

/// Stands between the class `Self` and its `Base`, and tries the table `Self::keys()` before the keys of `Base`.
template <class Self, class Base>
class ZEP_Keyed : public Base {
public:
    using Keys = ZEP_KeyTable<Self>;

    bool setValue(ZEP_Key key, ZEP_Value* value) override {
        const std::optional<bool> answer = Self::keys().set(static_cast<Self&>(*this), key, value);
        return answer ? *answer : Base::setValue(key, value);
    }

    ZEP_Variable getVariable(ZEP_Key key) override {
        const ZEP_Variable variable = Self::keys().get(static_cast<Self&>(*this), key);
        return variable ? variable : Base::getVariable(key);
    }
};
