#include "structures/formats/BinaryPropertyList.h"

#include "structures/formats/BigEndian.h"
#include "structures/formats/PropertyList.h"
#include "structures/formats/TextEncoding.h"

#include <algorithm>
#include <bit>
#include <deque>
#include <optional>
#include <unordered_map>
#include <utility>

namespace {

constexpr std::size_t trailerBytes = 32;
constexpr unsigned countFollows = 0xF;

/// The high half of an object's first byte.
enum Kind : unsigned {
    simple = 0x0,
    integer = 0x1,
    real = 0x2,
    date = 0x3,
    data = 0x4,
    ascii = 0x5,
    utf16 = 0x6,
    uid = 0x8,
    array = 0xA,
    set = 0xC,
    dict = 0xD,
};

/// The low half of the first byte of a boolean.
enum Simple : unsigned { no = 0x8, yes = 0x9 };

unsigned kindOf(std::string_view object) {
    return static_cast<unsigned char>(object[0]) >> 4;
}

unsigned lowHalfOf(std::string_view object) {
    return static_cast<unsigned char>(object[0]) & 0xF;
}

bool isIntegerWidth(std::size_t bytes) {
    return bytes >= 1 && bytes <= sizeof(std::uint64_t);
}

/// The first `count` items of `bytes`, if it holds that many.
std::optional<std::string_view> items(std::string_view bytes, std::uint64_t count, std::size_t itemBytes) {
    if (count > bytes.size() / itemBytes)
        return {};
    return bytes.substr(0, count * itemBytes);
}

/// The items of a text or container, whose count stands in its first byte or in an integer after it.
std::optional<std::string_view> contents(std::string_view object, std::size_t itemBytes) {
    const unsigned count = lowHalfOf(object);
    if (count != countFollows)
        return items(object.substr(1), count, itemBytes);
    if (object.size() < 2 || kindOf(object.substr(1)) != integer)
        return {};
    const std::size_t width = std::size_t{1} << lowHalfOf(object.substr(1));
    if (!isIntegerWidth(width) || object.size() < 2 + width)
        return {};
    return items(object.substr(2 + width), bigEndian(object.substr(2, width)), itemBytes);
}

/// The `width` bytes that follow the first, if there are as many.
std::optional<std::string_view> fixedBytes(std::string_view object, std::size_t width) {
    return object.size() > width ? std::optional(object.substr(1, width)) : std::nullopt;
}

/// The low half of the first byte of a number is the power of two that is its width in bytes.
constexpr unsigned widestIntegerPower = 4;
constexpr unsigned singlePower = 2;
constexpr unsigned doublePower = 3;

/// An integer of 1, 2 or 4 bytes is unsigned, one of 8 or 16 bytes signed.
std::optional<Value> integerIn(std::string_view object) {
    if (lowHalfOf(object) > widestIntegerPower)
        return {};
    const std::optional<std::string_view> bytes = fixedBytes(object, std::size_t{1} << lowHalfOf(object));
    if (!bytes)
        return {};
    if (bytes->size() < sizeof(std::uint64_t))
        return bigEndian(*bytes);
    if (bytes->size() == sizeof(std::uint64_t))
        return static_cast<std::int64_t>(bigEndian(*bytes));
    const auto bits =
        static_cast<unsigned __int128>(bigEndian(bytes->substr(0, 8))) << 64 | bigEndian(bytes->substr(8));
    return static_cast<double>(static_cast<__int128>(bits));
}

/// A real of 4 or 8 bytes.
std::optional<Value> realIn(std::string_view object) {
    const unsigned power = lowHalfOf(object);
    if (power != singlePower && power != doublePower)
        return {};
    const std::optional<std::string_view> bytes = fixedBytes(object, std::size_t{1} << power);
    if (!bytes)
        return {};
    if (power == singlePower)
        return std::bit_cast<float>(static_cast<std::uint32_t>(bigEndian(*bytes)));
    return std::bit_cast<double>(bigEndian(*bytes));
}

/// Booleans, numbers, and dates as the seconds since the start of 2001.
std::optional<Value> scalarIn(std::string_view object) {
    const unsigned low = lowHalfOf(object);
    switch (kindOf(object)) {
    case simple:
        return low == no || low == yes ? std::optional<Value>(low == yes) : std::nullopt;
    case integer:
        return integerIn(object);
    case real:
        return realIn(object);
    case date:
        return low == doublePower ? realIn(object) : std::nullopt;
    case uid: {
        const std::optional<std::string_view> bytes = fixedBytes(object, low + 1);
        return bytes && isIntegerWidth(bytes->size()) ? std::optional<Value>(bigEndian(*bytes)) : std::nullopt;
    }
    default:
        return {};
    }
}

/// An object as it has been read, and the size of the tree that it expands to.
struct Object {
    Value value;
    std::size_t nodes = 1;
    std::size_t bytes = 0; ///< Of its texts and data.
    std::size_t levels = 1;
    bool isKey = false; ///< Whether it is a text read exactly and free of zero characters, as a key must be.
    std::optional<StructureKey> key; ///< Made the first time that it serves as one, and then shared.
};

/// What a reference asks for.
enum class Use { value, key };

/// The texts and containers read so far, by index. They are found in a table of all objects, unless the list claims
/// more objects than it may have nodes: then those that it reaches, no more than its nodes, are kept in a map.
class ReadObjects {
public:
    ReadObjects(std::uint64_t objects, std::size_t nodes) : m_table(objects <= nodes ? objects : 0) {}

    /// Where the object is kept, and whether it was new there.
    std::pair<std::optional<Object>&, bool> placeOf(std::uint64_t index) {
        std::uint32_t& slot = index < m_table.size() ? m_table[index] : m_others[index];
        const bool isNew = slot == 0;
        if (isNew) {
            m_objects.emplace_back();
            slot = static_cast<std::uint32_t>(m_objects.size());
        }
        return {m_objects[slot - 1], isNew};
    }

private:
    std::vector<std::uint32_t> m_table; ///< Positions in `m_objects` + 1, so that 0 marks one not yet read.
    std::unordered_map<std::uint64_t, std::uint32_t> m_others;
    std::deque<std::optional<Object>> m_objects; ///< Where they stay while others are added.
};

/// Reads the objects that the root reaches. A text or container is read the first time it is reached and then
/// remembered, so that its other references cost no more than a boolean does, while each of them adds the whole
/// size of its tree to that of the container that holds it.
class BinaryReader {
public:
    BinaryReader(std::string_view data, const PropertyListLimits& limits)
        : m_data(data), m_limits(limits), m_objectsLeft(limits.nodes), m_bytesLeft(limits.bytes) {}

    QCStructure root() && {
        if (!m_data.starts_with(binaryPropertyListSignature) ||
            m_data.size() < binaryPropertyListSignature.size() + trailerBytes || m_data.size() > m_limits.bytes)
            return {};
        const std::string_view trailer = m_data.substr(m_data.size() - trailerBytes);
        m_offsetBytes = bigEndian(trailer.substr(6, 1));
        m_referenceBytes = bigEndian(trailer.substr(7, 1));
        const std::uint64_t objects = bigEndian(trailer.substr(8, 8));
        const std::uint64_t root = bigEndian(trailer.substr(16, 8));
        const std::uint64_t tableStart = bigEndian(trailer.substr(24, 8));
        if (!isIntegerWidth(m_offsetBytes) || !isIntegerWidth(m_referenceBytes) || tableStart > m_data.size())
            return {};
        const std::optional<std::string_view> offsets = items(m_data.substr(tableStart), objects, m_offsetBytes);
        m_offsets = offsets.value_or("");
        m_read.emplace(m_offsets.size() / m_offsetBytes, m_limits.nodes);
        const std::optional<std::string_view> rootObject = objectAt(root);
        if (!rootObject || kindOf(*rootObject) != dict)
            return {};
        const std::optional<Object> read = objectFor(root, 1, Use::value);
        return read && isWithinLimits(*read, 1) ? QCStructure::in(read->value) : QCStructure();
    }

private:
    static bool spend(std::size_t amount, std::size_t& left) {
        if (amount > left)
            return false;
        left -= amount;
        return true;
    }

    bool isWithinLimits(const Object& object, std::size_t depth) const {
        return object.nodes <= m_limits.nodes && object.bytes <= m_limits.bytes &&
               depth + object.levels - 1 <= m_limits.depth;
    }

    std::optional<std::string_view> objectAt(std::uint64_t index) const {
        if (index >= m_offsets.size() / m_offsetBytes)
            return {};
        const std::uint64_t offset = bigEndian(m_offsets.substr(index * m_offsetBytes, m_offsetBytes));
        return offset < m_data.size() ? std::optional(m_data.substr(offset)) : std::nullopt;
    }

    /// The object with that index, reached at that depth. Every object read anew counts against the limits at once,
    /// so that the work done before a list is refused stays within them too.
    std::optional<Object> objectFor(std::uint64_t index, std::size_t depth, Use use) {
        const std::optional<std::string_view> object = objectAt(index);
        if (!object || depth > m_limits.depth)
            return {};
        const unsigned kind = kindOf(*object);
        const bool isText = kind == data || kind == ascii || kind == utf16;
        if (!isText && kind != array && kind != set && kind != dict) {
            std::optional<Value> scalar = scalarIn(*object);
            return scalar && spend(1, m_objectsLeft) ? std::optional(Object{.value = std::move(*scalar)})
                                                     : std::nullopt;
        }
        // A reference stays valid while others are added. An object that is reached again while it is still being
        // read holds itself: its tree has no end.
        const auto [read, isNew] = m_read->placeOf(index);
        if (isNew && spend(1, m_objectsLeft))
            read = isText ? textIn(*object) : containerIn(*object, depth);
        if (use == Use::key && read && read->isKey && !read->key)
            read->key.emplace(read->value.text());
        return read;
    }

    std::optional<Object> textIn(std::string_view object) {
        const unsigned kind = kindOf(object);
        const std::optional<std::string_view> bytes = contents(object, kind == utf16 ? 2 : 1);
        if (!bytes || !spend(bytes->size(), m_bytesLeft))
            return {};
        Object text{.bytes = bytes->size(), .isKey = kind == ascii};
        if (kind == utf16)
            std::tie(text.value, text.isKey) = utf8OfUtf16(*bytes);
        else
            text.value = *bytes;
        // A key ends at its first zero character wherever keys are texts of C, so that two keys could become one.
        text.isKey = text.isKey && text.value.text().find('\0') == std::string_view::npos;
        return text;
    }

    std::uint64_t referenceAt(std::string_view references, std::size_t position) const {
        return bigEndian(references.substr(position * m_referenceBytes, m_referenceBytes));
    }

    /// The object that a reference of `container`, which stands at `depth`, leads to, counted in its size.
    std::optional<Object> member(Object& container, std::uint64_t index, std::size_t depth, Use use = Use::value) {
        std::optional<Object> object = objectFor(index, depth + 1, use);
        if (!object)
            return {};
        container.nodes += object->nodes;
        container.bytes += object->bytes;
        container.levels = std::max(container.levels, object->levels + 1);
        return isWithinLimits(container, depth) ? std::move(object) : std::nullopt;
    }

    /// A dictionary refers to its keys first and then to their values; one object may serve as both.
    std::optional<Object> containerIn(std::string_view object, std::size_t depth) {
        const std::size_t referencesPerMember = kindOf(object) == dict ? 2 : 1;
        const std::optional<std::string_view> references = contents(object, referencesPerMember * m_referenceBytes);
        if (!references)
            return {};
        const std::size_t count = references->size() / m_referenceBytes / referencesPerMember;
        if (count >= m_limits.nodes)
            return {};
        Object container;
        if (referencesPerMember == 1) {
            GFList list;
            list.reserve(count);
            for (std::size_t position = 0; position < count; ++position) {
                std::optional<Object> item = member(container, referenceAt(*references, position), depth);
                if (!item)
                    return {};
                list.push_back(std::move(item->value));
            }
            container.value = QCStructure(std::move(list));
            return container;
        }
        std::vector<PropertyListMember> members;
        members.reserve(count);
        for (std::size_t position = 0; position < count; ++position) {
            std::optional<Object> key = member(container, referenceAt(*references, position), depth, Use::key);
            std::optional<Object> value =
                key && key->key ? member(container, referenceAt(*references, count + position), depth) : std::nullopt;
            if (!value)
                return {};
            members.push_back({std::move(*key->key), std::move(value->value)});
        }
        container.value = propertyListDictionary(std::move(members));
        return container;
    }

    std::string_view m_data;
    PropertyListLimits m_limits;
    std::size_t m_objectsLeft;
    std::size_t m_bytesLeft;
    std::string_view m_offsets;
    std::size_t m_offsetBytes = 0;
    std::size_t m_referenceBytes = 0;
    std::optional<ReadObjects> m_read;
};

} // namespace

QCStructure parseBinaryPropertyList(std::string_view data, const PropertyListLimits& limits) {
    return BinaryReader(data, limits).root();
}
