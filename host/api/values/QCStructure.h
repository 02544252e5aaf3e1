#pragma once

#include "host/api/values/KeyTable.h"
#include "host/api/values/Value.h"

#include <initializer_list>
#include <vector>

/// The members of a structure while they are being gathered.
using GFList = std::vector<Value>;

/// The key table that a structure holds, shared by reference. Whoever makes many records with the same fields keeps
/// one of these for all of them.
class SharedKeyTable {
public:
    /// The keys 0, 1, 2 … of a list, which are not stored.
    SharedKeyTable() = default;
    SharedKeyTable(std::initializer_list<std::string_view> keys);
    explicit SharedKeyTable(KeyTable keys);

    /// A structure of these keys with one member for each, in one allocation.
    template <class... Members>
    QCStructure record(Members&&... members) const;

private:
    friend class QCStructure;

    struct Shared final : Counted {
        explicit Shared(KeyTable keys) : table(std::move(keys)) {}
        KeyTable table;
    };
    Ref<const Shared> m_shared;
};

/// A reference to ordered members that never change, or to none: the one form of lists, records and dictionaries.
/// Members are found in constant time by position and by key; the keys 7 and "7" are the same. A member that
/// isn't there reads as the empty value, and no structure at all reads as one without members.
class QCStructure {
public:
    /// No structure. One without members is `QCStructure::list({})`.
    QCStructure() = default;

    /// With keys, there is a member for each key; without, a list.
    explicit QCStructure(GFList members, const SharedKeyTable& keys = {});
    static QCStructure list(std::initializer_list<Value> members);
    /// Member i is `member(i)`, asked for in order.
    template <class Member>
    static QCStructure generate(std::size_t count, Member member, const SharedKeyTable& keys = {});

    /// The structure that a value holds, if any.
    static QCStructure in(const Value& value);
    operator Value() const& { return QCStructure(*this); }
    operator Value() && { return {Value::Kind::structure, m_block.detach()}; }

    explicit operator bool() const { return static_cast<bool>(m_block); }
    /// Whether both are the very same structure.
    bool operator==(const QCStructure&) const = default;

    std::size_t count() const { return m_block ? m_block->count : 0; }
    /// Whether the keys are 0 … count − 1, in order.
    bool isList() const { return !keys(); }

    const Value& memberAtIndex(std::size_t index) const { return index < count() ? begin()[index] : Value::none; }
    const Value& memberForKey(std::string_view key) const {
        return memberAtIndex(keys() ? keys()->positionOf(key) : indexOfKey(key).value_or(KeyTable::absent));
    }
    const Value& memberForKey(std::size_t key) const { return keys() ? memberForStoredKey(key) : memberAtIndex(key); }
    /// "" beyond the count.
    std::string keyAtIndex(std::size_t index) const;

    const Value* begin() const { return m_block ? m_block->members() : nullptr; }
    const Value* end() const { return begin() + count(); }

private:
    friend class SharedKeyTable;

    /// The members follow it in the same allocation.
    struct Block final : Counted {
        explicit Block(SharedKeyTable blockKeys) : keys(std::move(blockKeys)) {}
        ~Block() override;
        static void operator delete(void* block) { ::operator delete(block); }

        Value* members() { return reinterpret_cast<Value*>(this + 1); }
        template <class Member>
        void append(Member&& member) {
            new (members() + count) Value(std::forward<Member>(member));
            ++count;
        }

        std::uint32_t count = 0;
        SharedKeyTable keys;
    };

    /// A structure that has yet to be filled with exactly `count` members.
    static QCStructure allocate(std::size_t count, const SharedKeyTable& keys);

    const KeyTable* keys() const {
        return m_block && m_block->keys.m_shared ? &m_block->keys.m_shared->table : nullptr;
    }
    const Value& memberForStoredKey(std::size_t key) const;

    Ref<Block> m_block;
};

template <class... Members>
QCStructure SharedKeyTable::record(Members&&... members) const {
    QCStructure structure = QCStructure::allocate(sizeof...(members), *this);
    (structure.m_block->append(std::forward<Members>(members)), ...);
    return structure;
}

template <class Member>
QCStructure QCStructure::generate(std::size_t count, Member member, const SharedKeyTable& keys) {
    QCStructure structure = allocate(count, keys);
    for (std::size_t index = 0; index < count; ++index)
        structure.m_block->append(member(index));
    return structure;
}

inline QCStructure QCStructure::in(const Value& value) {
    QCStructure structure;
    if (value.kind() == Value::Kind::structure)
        structure.m_block = Ref(static_cast<Block*>(const_cast<Counted*>(value.m_payload.shared)));
    return structure;
}
