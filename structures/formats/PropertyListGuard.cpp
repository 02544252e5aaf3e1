#include "structures/formats/PropertyListGuard.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

constexpr std::size_t notFound = std::string_view::npos;

/// Walks a binary list as libplist will, every reference anew, until the allowance of nodes is spent.
class BinaryWalk {
public:
    static constexpr std::string_view signature = "bplist00";

    BinaryWalk(std::string_view data, const PropertyListLimits& limits)
        : m_data(data), m_maxDepth(limits.depth),
          m_nodesLeft(std::min(limits.nodes, data.size() + limits.sharedNodes)) {}

    bool isSafe() {
        if (m_data.size() < signature.size() + trailerBytes)
            return false;
        const std::string_view trailer = m_data.substr(m_data.size() - trailerBytes);
        m_offsetBytes = bigEndian(trailer.substr(6, 1));
        m_referenceBytes = bigEndian(trailer.substr(7, 1));
        const std::uint64_t objects = bigEndian(trailer.substr(8, 8));
        const std::uint64_t root = bigEndian(trailer.substr(16, 8));
        const std::uint64_t tableStart = bigEndian(trailer.substr(24, 8));
        if (!isIntegerWidth(m_offsetBytes) || !isIntegerWidth(m_referenceBytes) || tableStart > m_data.size())
            return false;
        const std::optional<std::string_view> offsets = items(m_data.substr(tableStart), objects, m_offsetBytes);
        m_offsets = offsets.value_or("");
        return offsets && visit(root, 1);
    }

private:
    static constexpr std::size_t trailerBytes = 32;
    static constexpr std::size_t bytesPerNode = 128; ///< What a node costs; texts are charged by this measure.
    static constexpr unsigned countFollows = 0xF;

    /// The high half of an object's first byte.
    enum Kind : unsigned { integer = 0x1, data = 0x4, ascii = 0x5, utf16 = 0x6, array = 0xA, set = 0xC, dict = 0xD };

    static bool isIntegerWidth(std::size_t bytes) { return bytes >= 1 && bytes <= sizeof(std::uint64_t); }

    static std::uint64_t bigEndian(std::string_view bytes) {
        std::uint64_t value = 0;
        for (const unsigned char byte : bytes)
            value = value << 8 | byte;
        return value;
    }

    /// The first `count` items of `bytes`, if it holds that many.
    static std::optional<std::string_view> items(std::string_view bytes, std::uint64_t count, std::size_t itemBytes) {
        if (count > bytes.size() / itemBytes)
            return {};
        return bytes.substr(0, count * itemBytes);
    }

    /// The items of a text or container, whose count stands in its first byte or in an integer after it.
    static std::optional<std::string_view> contents(std::string_view object, std::size_t itemBytes) {
        const unsigned count = object[0] & 0xF;
        if (count != countFollows)
            return items(object.substr(1), count, itemBytes);
        if (object.size() < 2 || kindOf(object.substr(1)) != integer)
            return {};
        const std::size_t width = std::size_t{1} << (object[1] & 0xF);
        if (!isIntegerWidth(width) || object.size() < 2 + width)
            return {};
        return items(object.substr(2 + width), bigEndian(object.substr(2, width)), itemBytes);
    }

    static unsigned kindOf(std::string_view object) { return static_cast<unsigned char>(object[0]) >> 4; }

    bool spend(std::size_t nodes) {
        if (nodes > m_nodesLeft)
            return false;
        m_nodesLeft -= nodes;
        return true;
    }

    bool visit(std::uint64_t index, std::size_t depth) {
        if (depth > m_maxDepth || !spend(1) || index >= m_offsets.size() / m_offsetBytes)
            return false;
        const std::uint64_t offset = bigEndian(m_offsets.substr(index * m_offsetBytes, m_offsetBytes));
        if (offset >= m_data.size())
            return false;
        const std::string_view object = m_data.substr(offset);
        switch (kindOf(object)) {
        case data:
        case ascii:
            return visitText(contents(object, 1));
        case utf16:
            return visitWideText(contents(object, 2));
        case array:
        case set:
            return visitReferences(contents(object, m_referenceBytes), depth + 1);
        case dict:
            return visitReferences(contents(object, 2 * m_referenceBytes), depth + 1);
        default:
            return true;
        }
    }

    bool visitText(std::optional<std::string_view> bytes) { return bytes && spend(bytes->size() / bytesPerNode); }

    /// libplist aborts the process when it is asked for a key that holds a zero character.
    bool visitWideText(std::optional<std::string_view> bytes) {
        if (!visitText(bytes))
            return false;
        for (std::size_t at = 0; at < bytes->size(); at += 2) {
            if (bigEndian(bytes->substr(at, 2)) == 0)
                return false;
        }
        return true;
    }

    bool visitReferences(std::optional<std::string_view> references, std::size_t depth) {
        if (!references)
            return false;
        for (std::size_t at = 0; at < references->size(); at += m_referenceBytes) {
            if (!visit(bigEndian(references->substr(at, m_referenceBytes)), depth))
                return false;
        }
        return true;
    }

    std::string_view m_data;
    std::size_t m_maxDepth;
    std::size_t m_nodesLeft;
    std::string_view m_offsets;
    std::size_t m_offsetBytes = 0;
    std::size_t m_referenceBytes = 0;
};

/// The position after the first `end`.
std::size_t after(std::string_view text, std::size_t from, std::string_view end) {
    const std::size_t found = text.find(end, from);
    return found == notFound ? notFound : found + end.size();
}

/// The length of a tag or declaration that closes with `end`. One that could hide a tag is refused, so that libplist
/// cannot take it to close anywhere else: that is one with a further '<', or with `end` inside double quotes.
std::size_t plainMarkupLength(std::string_view text, std::string_view end) {
    const std::size_t length = after(text, 1, end);
    if (length == notFound)
        return notFound;
    const std::string_view markup = text.substr(0, length);
    const bool isPlain = markup.find('<', 1) == notFound && std::count(markup.begin(), markup.end(), '"') % 2 == 0;
    return isPlain ? length : notFound;
}

/// The length of the markup with which `text` begins.
std::size_t markupLength(std::string_view text) {
    constexpr std::string_view comment = "<!--";
    constexpr std::string_view characterData = "<![CDATA[";
    if (text.starts_with(comment))
        return after(text, comment.size(), "-->");
    if (text.starts_with(characterData))
        return after(text, characterData.size(), "]]>");
    if (text.starts_with("<?"))
        return plainMarkupLength(text, "?>");
    const std::size_t length = plainMarkupLength(text, ">");
    const bool declaresItsOwnGrammar = text.starts_with("<!") && text.substr(0, length).find('[') != notFound;
    return declaresItsOwnGrammar ? notFound : length;
}

bool isSafeXml(std::string_view text, const PropertyListLimits& limits) {
    constexpr std::size_t wrapper = 1; // The <plist> element is no node.
    std::size_t depth = 0;
    std::size_t elements = 0;
    for (std::size_t start = text.find('<'); start != notFound; start = text.find('<')) {
        text.remove_prefix(start);
        const std::size_t length = markupLength(text);
        if (length == notFound)
            return false;
        const std::string_view markup = text.substr(0, length);
        text.remove_prefix(length);

        if (markup.starts_with("</")) {
            if (depth-- == 0)
                return false;
        } else if (!markup.starts_with("<!") && !markup.starts_with("<?")) {
            if (++elements > limits.nodes + wrapper || depth >= limits.depth + wrapper)
                return false;
            depth += !markup.ends_with("/>");
        }
    }
    return elements > 0 && depth == 0;
}

} // namespace

bool isSafePropertyList(std::string_view data, const PropertyListLimits& limits) {
    return data.starts_with(BinaryWalk::signature) ? BinaryWalk(data, limits).isSafe() : isSafeXml(data, limits);
}
