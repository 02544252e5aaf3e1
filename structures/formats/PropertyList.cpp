#include "structures/formats/PropertyList.h"

#include "host/api/values/OrderedDictionary.h"
#include "structures/formats/PropertyListGuard.h"
#include "structures/formats/RegularFile.h"

#include <plist/plist.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>

namespace {

constexpr std::size_t maxFileBytes = std::size_t{512} << 20;
constexpr std::size_t nodesPerPoint = 8; // Its key, its record, and three keys with their numbers.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

template <auto release>
struct ReleaseWith {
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
        uselocale(m_previous);
        freelocale(m_neutral);
    }

private:
    locale_t m_neutral = newlocale(LC_ALL_MASK, "C", nullptr);
    locale_t m_previous = uselocale(m_neutral);
};

/// What one of libplist's getters leaves in its last argument.
template <class T>
T get(void (*getter)(plist_t, T*), plist_t node) {
    T result{};
    getter(node, &result);
    return result;
}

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
    return isNegative ? static_cast<double>(asSigned) : static_cast<double>(bits);
}

double secondsOf(plist_t date) {
    std::int32_t seconds = 0;
    std::int32_t microseconds = 0;
    plist_get_date_val(date, &seconds, &microseconds);
    return seconds + std::copysign(microseconds / 1e6, seconds);
}

std::string_view bytesOf(const char* (*getter)(plist_t, std::uint64_t*), plist_t node) {
    std::uint64_t length = 0;
    const char* bytes = getter(node, &length);
    return bytes ? std::string_view(bytes, length) : "";
}

Value valueOf(plist_t node);

QCStructure listOf(plist_t array) {
    const Allocated<void> iterator(get(plist_array_new_iter, array));
    return QCStructure::generate(plist_array_get_size(array), [&](std::size_t) {
        plist_t item = nullptr;
        plist_array_next_item(array, iterator.get(), &item);
        return valueOf(item);
    });
}

QCStructure dictionaryOf(plist_t dictionary) {
    struct Entry {
        std::size_t rank;
        Allocated<char> key;
        plist_t item;
    };
    std::vector<Entry> entries;
    const Allocated<void> iterator(get(plist_dict_new_iter, dictionary));
    for (std::uint32_t left = plist_dict_get_size(dictionary); left > 0; --left) {
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(dictionary, iterator.get(), &key, &item);
        if (key)
            entries.push_back({indexOfKey(key).value_or(SIZE_MAX), Allocated<char>(key), item});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.rank < b.rank; });

    OrderedDictionary members(entries.size());
    for (const Entry& entry : entries)
        members.setObject(valueOf(entry.item), entry.key.get());
    return std::move(members).structure();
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
    case PLIST_ARRAY:
        return listOf(node);
    case PLIST_DICT:
        return dictionaryOf(node);
    default:
        return {};
    }
}

std::string xmlOfPoints(std::span<const mox::Vec3<double>> points) {
    const ScopedNeutralLocale locale;
    const OwnedNode root(plist_new_dict());
    for (std::size_t index = 0; index < points.size(); ++index) {
        const plist_t record = plist_new_dict();
        plist_dict_set_item(record, "X", plist_new_real(points[index].x));
        plist_dict_set_item(record, "Y", plist_new_real(points[index].y));
        plist_dict_set_item(record, "Z", plist_new_real(points[index].z));
        plist_dict_set_item(root.get(), std::to_string(index).c_str(), record);
    }
    return xmlOf(root.get());
}

} // namespace

QCStructure parsePropertyList(std::string_view data) {
    if (data.starts_with(byteOrderMark))
        data.remove_prefix(byteOrderMark.size());
    if (data.size() > maxFileBytes || !isSafePropertyList(data))
        return {};
    const ScopedNeutralLocale locale;
    plist_t parsed = nullptr;
    plist_from_memory(data.data(), static_cast<std::uint32_t>(data.size()), &parsed);
    const OwnedNode root(parsed);
    return plist_get_node_type(parsed) == PLIST_DICT ? dictionaryOf(parsed) : QCStructure();
}

QCStructure readPropertyList(const std::string& path) {
    const std::optional<std::string> data = readRegularFile(path, maxFileBytes);
    return data ? parsePropertyList(*data) : QCStructure();
}

std::error_code writePropertyList(const std::string& path, std::span<const mox::Vec3<double>> points) {
    if (1 + points.size() * nodesPerPoint > PropertyListLimits().nodes)
        return std::make_error_code(std::errc::file_too_large);
    const std::string xml = xmlOfPoints(points);
    return xml.empty() ? std::make_error_code(std::errc::not_enough_memory) : writeFileAtomically(path, xml);
}
