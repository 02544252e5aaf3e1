/*
 * Turns property lists into QCStructure values and writes points as XML. The first bytes choose
 * the way in: a binary list goes to its own parser, and anything else is rewritten by the guard
 * before libplist sees it. The resulting node tree is then walked recursively, containers calling
 * back into valueOf for their items. That recursion has no depth check of its own and relies on
 * the limit that the guard enforces. Both forms share propertyListDictionary for the order of
 * keys.
 */
#include "structures/formats/PropertyList.h"

#include "host/api/values/OrderedDictionary.h"
#include "structures/formats/BigEndian.h"
#include "structures/formats/BinaryPropertyList.h"
#include "structures/formats/PropertyListGuard.h"
#include "structures/formats/PropertyListLimits.h"
#include "structures/formats/RegularFile.h"

#include <plist/plist.h>

#include <algorithm>
#include <bit>
#include <clocale>
#include <cstdlib>
#include <utility>

namespace {

constexpr std::size_t nodesPerPoint = 8; // Its key, its record, and three keys with their numbers.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

template <auto release>
struct ReleaseWith {
    // unique_ptr calls this only for a pointer that isn't null, so the release functions never see
    // null from here.
    void operator()(auto* resource) const { release(resource); }
};
using OwnedNode = std::unique_ptr<void, ReleaseWith<plist_free>>;
template <class T>
using Allocated = std::unique_ptr<T, ReleaseWith<free>>;

/// libplist reads numbers with the thread's decimal separator; this makes that the point for a scope.
class ScopedNeutralLocale {
public:
    ScopedNeutralLocale() = default;
    ScopedNeutralLocale(const ScopedNeutralLocale&) = delete;
    ScopedNeutralLocale& operator=(const ScopedNeutralLocale&) = delete;
    ~ScopedNeutralLocale() {
        // The order matters: a locale must not be freed while the thread still uses it.
        uselocale(m_previous);
        freelocale(m_neutral);
    }

private:
    // Must stay declared before m_previous, whose initializer switches the thread to this locale.
    locale_t m_neutral = newlocale(LC_ALL_MASK, "C", nullptr);
    locale_t m_previous = uselocale(m_neutral);
};

/// What one of libplist's getters leaves in its last argument.
template <class T>
T get(void (*getter)(plist_t, T*), plist_t node) {
    // Starts at zero or null, which is the answer if the getter leaves its argument alone.
    T result{};
    getter(node, &result);
    return result;
}

// Empty when libplist gives no text, which the writing functions take as failure.
std::string xmlOf(plist_t node) {
    char* text = nullptr;
    std::uint32_t length = 0;
    plist_to_xml(node, &text, &length);
    const std::unique_ptr<char, ReleaseWith<plist_to_xml_free>> owner(text);
    return text ? std::string(text, length) : std::string();
}

double integerOf(plist_t node) {
    const std::uint64_t bits = get(plist_get_uint_val, node);
    const auto asSigned = static_cast<std::int64_t>(bits);
    // libplist hands out -1 and 2^64 - 1 alike; only its XML tells them apart.
    const bool isNegative = asSigned < 0 && xmlOf(node).find("<integer>-") != std::string::npos;
    // XML is made only when the top bit is set, so ordinary integers stay cheap. With all 64 bits
    // set, a minus sign in the XML gives -1, and its absence gives 2^64, the nearest double to
    // 2^64 - 1.
    return isNegative ? static_cast<double>(asSigned) : static_cast<double>(bits);
}

/// libplist's getter has only 32 bits for the seconds, which reach from 1933 to 2069; its binary form is exact.
double secondsOf(plist_t date) {
    constexpr std::size_t start = binaryPropertyListSignature.size() + 1; // After the byte that says "date".
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(date, &bytes, &length);
    const std::unique_ptr<char, ReleaseWith<plist_to_bin_free>> owner(bytes);
    // The number fills the 8 bytes from offset 9, so the list must be longer than 17 bytes before
    // they are read.
    return length > start + sizeof(double) ? std::bit_cast<double>(bigEndian({bytes + start, sizeof(double)})) : 0;
}

// A view of the node's own bytes, valid only while the tree lives. The length comes from libplist,
// so zero bytes don't cut it short.
std::string_view bytesOf(const char* (*getter)(plist_t, std::uint64_t*), plist_t node) {
    std::uint64_t length = 0;
    const char* bytes = getter(node, &length);
    return bytes ? std::string_view(bytes, length) : "";
}

/// Appends the items of an array, or the keys and values of a dictionary in turn.
void appendChildren(plist_t container, std::vector<plist_t>& children) {
    plist_t item = nullptr;
    if (plist_get_node_type(container) == PLIST_ARRAY) {
        const Allocated<void> iterator(get(plist_array_new_iter, container));
        for (std::uint32_t left = plist_array_get_size(container); left > 0; --left) {
            plist_array_next_item(container, iterator.get(), &item);
            children.push_back(item);
        }
    } else {
        const Allocated<void> iterator(get(plist_dict_new_iter, container));
        for (std::uint32_t left = plist_dict_get_size(container); left > 0; --left) {
            // Passing null for the key spares a copy of its text; the key's node is reached from
            // the value instead.
            plist_dict_next_item(container, iterator.get(), nullptr, &item);
            children.insert(children.end(), {plist_dict_item_get_key(item), item});
        }
    }
}

// The guard turns keys into strings, so keys from XML take the first branch. The getter for real
// key nodes hands out a copy, which is freed here.
std::string keyOf(plist_t node) {
    if (plist_get_node_type(node) == PLIST_STRING)
        return std::string(bytesOf(plist_get_string_ptr, node));
    const Allocated<char> key(get(plist_get_key_val, node));
    return key ? key.get() : "";
}

// libplist is given XML in the form that `safeXmlPropertyList` makes: each container is an array of groups, and an
// empty dictionary first marks a dictionary.

bool isDictionary(plist_t node) {
    // The marker is the first item of a rewritten dictionary, where a rewritten array has its
    // first group.
    return plist_get_node_type(plist_array_get_item(node, 0)) == PLIST_DICT;
}

// Flattens the groups before anything is paired, because a group may end with a key whose value
// opens the next one. The marker is an empty group and adds nothing.
std::vector<plist_t> childrenOf(plist_t container) {
    std::vector<plist_t> groups;
    appendChildren(container, groups);
    std::vector<plist_t> children;
    for (const plist_t group : groups)
        appendChildren(group, children);
    return children;
}

// Declared ahead because values and containers call each other.
Value valueOf(plist_t node);

QCStructure listOf(std::span<const plist_t> items) {
    return QCStructure::generate(items.size(), [&](std::size_t i) { return valueOf(items[i]); });
}

QCStructure dictionaryOf(std::span<const plist_t> keysAndValues) {
    std::vector<PropertyListMember> members;
    members.reserve(keysAndValues.size() / 2);
    // Keys stand at even positions and their values right after them; the guard has refused
    // dictionaries with a key left over.
    for (std::size_t i = 0; i + 1 < keysAndValues.size(); i += 2)
        members.push_back({StructureKey(keyOf(keysAndValues[i])), valueOf(keysAndValues[i + 1])});
    return propertyListDictionary(std::move(members));
}

QCStructure structureOf(plist_t container) {
    const std::vector<plist_t> children = childrenOf(container);
    return isDictionary(container) ? dictionaryOf(children) : listOf(children);
}

Value valueOf(plist_t node) {
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN:
        return get(plist_get_bool_val, node) != 0;
    case PLIST_UINT:
        return integerOf(node);
    case PLIST_UID:
        return get(plist_get_uid_val, node);
    case PLIST_REAL:
        return get(plist_get_real_val, node);
    case PLIST_DATE:
        return secondsOf(node);
    case PLIST_STRING:
        return bytesOf(plist_get_string_ptr, node);
    case PLIST_DATA:
        return bytesOf(plist_get_data_ptr, node);
    // Rewritten containers of both kinds arrive as arrays, and structureOf tells them apart by the
    // first item.
    case PLIST_ARRAY:
    case PLIST_DICT:
        return structureOf(node);
    default:
        return {};
    }
}

QCStructure parseXmlPropertyList(std::string_view data) {
    // Has to be in force while libplist parses, since that is when the text of real numbers is
    // read.
    const ScopedNeutralLocale locale;
    plist_t root = nullptr;
    // The size fits into 32 bits: the text has at most 512 MiB, and the rewrite adds at most 30
    // bytes to a container, apart from sparse group breaks and comments. When the guard refuses,
    // root stays null.
    if (const std::optional<std::string> xml = safeXmlPropertyList(data))
        plist_from_xml(xml->data(), static_cast<std::uint32_t>(xml->size()), &root);
    // Keeps the tree alive until the structure has been built from it.
    const OwnedNode owner(root);
    return root && isDictionary(root) ? structureOf(root) : QCStructure();
}

/// A whole list of the points from `first` up to `end`.
std::string xmlOfBatch(std::span<const mox::Vec3<double>> points, std::size_t first, std::size_t end) {
    const OwnedNode root(plist_new_dict());
    for (std::size_t index = first; index < std::min(end, points.size()); ++index) {
        const plist_t record = plist_new_dict();
        plist_dict_set_item(record, "X", plist_new_real(points[index].x));
        plist_dict_set_item(record, "Y", plist_new_real(points[index].y));
        plist_dict_set_item(record, "Z", plist_new_real(points[index].z));
        // The root takes ownership of the record, so freeing the root frees them all.
        plist_dict_set_item(root.get(), std::to_string(index).c_str(), record);
    }
    return xmlOf(root.get());
}

/// libplist fills a dictionary in quadratic time, so it writes small ones, whose entries are joined. Empty on failure.
std::string xmlOfPoints(std::span<const mox::Vec3<double>> points) {
    constexpr std::size_t batchSize = 64;
    constexpr std::string_view opening = "<dict>\n";
    const ScopedNeutralLocale locale;
    std::string xml = xmlOfBatch(points, 0, batchSize);
    // 1000 points make 16 batches, the last with the 40 points from 960 on. Later batches are
    // never empty, so there is an opening tag to find in them.
    for (std::size_t first = batchSize; first < points.size(); first += batchSize) {
        const std::string batch = xmlOfBatch(points, first, first + batchSize);
        if (xml.empty() || batch.empty())
            return {};
        // The last closing tag of a dictionary is the root's. It is cut off with all that follows,
        // and the batch brings its entries and its own ending, so the text is a complete list
        // after each round.
        xml.erase(xml.rfind("</dict>")).append(batch, batch.find(opening) + opening.size());
    }
    return xml;
}

} // namespace

QCStructure parsePropertyList(std::string_view data) {
    // Comes before the choice of parser, so a mark in front of a binary list is skipped as well.
    if (data.starts_with(byteOrderMark))
        data.remove_prefix(byteOrderMark.size());
    return data.starts_with(binaryPropertyListSignature) ? parseBinaryPropertyList(data) : parseXmlPropertyList(data);
}

QCStructure readPropertyList(const std::string& path) {
    // The mark is allowed on top of the limit, because it is removed before the limit is applied.
    const std::optional<std::string> data = readRegularFile(path, byteOrderMark.size() + PropertyListLimits().bytes);
    return data ? parsePropertyList(*data) : QCStructure();
}

std::error_code writePropertyList(const std::string& path, std::span<const mox::Vec3<double>> points) {
    // A million points need 1 + 8,000,000 nodes, exactly the limit; one more point is refused.
    if (1 + points.size() * nodesPerPoint > PropertyListLimits().nodes)
        return std::make_error_code(std::errc::file_too_large);
    const std::string xml = xmlOfPoints(points);
    return xml.empty() ? std::make_error_code(std::errc::not_enough_memory) : writeFileAtomically(path, xml);
}

QCStructure propertyListDictionary(std::vector<PropertyListMember> members) {
    std::vector<std::pair<std::size_t, std::size_t>> order; // The rank of each key, and its position.
    order.reserve(members.size());
    // Keys that are no index share the highest rank, so their positions decide and keep them as
    // they stand. Keys b, 10, 2, a come out as 2, 10, b, a.
    for (std::size_t position = 0; position < members.size(); ++position)
        order.emplace_back(members[position].key.index().value_or(SIZE_MAX), position);
    std::sort(order.begin(), order.end());

    OrderedDictionary dictionary(members.size());
    // Equal keys come in order of position, so the last value is set last. No position occurs
    // twice, so no value is moved from twice.
    for (const auto& [rank, position] : order)
        dictionary.setObject(std::move(members[position].value), members[position].key);
    return std::move(dictionary).structure();
}
