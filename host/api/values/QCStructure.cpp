/*
 * Builds structures as one block with the members behind it, and lets records with the same fields
 * share a key table. Construction goes from generate to allocate, which makes a block without
 * members, and then appends them one at a time.
 */
#include "host/api/values/QCStructure.h"

#include <algorithm>
#include <stdexcept>

namespace {

/// Longer key lists belong to dictionaries, which seldom come twice.
constexpr std::size_t maxRecordFields = 32;

bool countsFromZero(const std::vector<StructureKey>& keys) {
    for (std::size_t position = 0; position < keys.size(); ++position) {
        // A key that is no index never equals a position. Order matters: 0, 1 is a list, 1, 0 is
        // not.
        if (keys[position].index() != position)
            return false;
    }
    return true;
}

} // namespace

SharedKeyTable::SharedKeyTable(std::initializer_list<std::string_view> keys)
    : SharedKeyTable(KeyTable(std::vector<StructureKey>(keys.begin(), keys.end()))) {}

SharedKeyTable::SharedKeyTable(KeyTable keys) {
    if (countsFromZero(keys.keys()))
        return;

    // Records that are made one by one, as a file's are, find their table among those made last.
    static std::array<Ref<const Shared>, 32> recent;
    static std::size_t next = 0;
    const auto known = std::ranges::find_if(
        recent, [&](const Ref<const Shared>& shared) { return shared && shared->table.keys() == keys.keys(); });
    if (known != recent.end()) {
        m_shared = *known;
        return;
    }
    m_shared = Ref<const Shared>(new Shared(std::move(keys)));
    // A ring: the 33rd table takes the place of the first, which lives on while structures hold
    // it.
    if (m_shared->table.keys().size() <= maxRecordFields)
        recent[next++ % recent.size()] = m_shared;
}

QCStructure::Block::~Block() {
    // The count grows after each member is made, so a block abandoned half filled destroys just
    // those it has.
    std::destroy_n(members(), count);
}

QCStructure::QCStructure(GFList members, const SharedKeyTable& keys)
    : QCStructure(generate(
          members.size(), [&](std::size_t index) { return std::move(members[index]); }, keys)) {}

QCStructure QCStructure::list(std::initializer_list<Value> members) {
    return generate(members.size(), [&](std::size_t index) { return members.begin()[index]; });
}

QCStructure QCStructure::allocate(std::size_t count, const SharedKeyTable& keys) {
    if (count > UINT32_MAX || (keys.m_shared && keys.m_shared->table.keys().size() != count))
        throw std::length_error("a structure needs one member for each key, and fewer than 2^32");
    QCStructure structure;
    // The room behind the block is raw memory until append constructs members in it.
    structure.m_block = Ref(new (::operator new(sizeof(Block) + count * sizeof(Value))) Block(keys));
    return structure;
}

std::string QCStructure::keyAtIndex(std::size_t index) const {
    if (index >= count())
        return {};
    return keys() ? std::string(keys()->keys()[index].text()) : std::to_string(index);
}

const Value& QCStructure::memberForStoredKey(std::size_t key) const {
    // Needs a key table, which memberForKey checks for. The number 7 is looked up as the text "7".
    return memberAtIndex(keys()->positionOf(std::to_string(key)));
}
