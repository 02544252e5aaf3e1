#include "structures/formats/PropertyListGuard.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::size_t notFound = std::string_view::npos;

/// Walks a binary list as libplist will, every reference anew, until the limits are met. A shared object costs what
/// each of its copies costs, so the walk stops a list that explodes as soon as its copies pass the limits.
class BinaryWalk {
public:
    BinaryWalk(std::string_view data, const PropertyListLimits& limits)
        : m_data(data), m_maxDepth(limits.depth), m_nodesLeft(limits.nodes), m_bytesLeft(limits.bytes) {}

    bool isSafe() {
        if (m_data.size() < binaryPropertyListSignature.size() + trailerBytes || m_data.size() > m_bytesLeft)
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
        return offsets && visit(root, 1, Role::value);
    }

private:
    static constexpr std::size_t trailerBytes = 32;
    static constexpr unsigned countFollows = 0xF;

    /// A dictionary refers to its keys first and then to their values; one object may serve as both.
    enum class Role { key, value };

    /// The high half of an object's first byte.
    enum Kind : unsigned { integer = 0x1, data = 0x4, ascii = 0x5, utf16 = 0x6, array = 0xA, set = 0xC, dict = 0xD };

    static bool isIntegerWidth(std::size_t bytes) { return bytes >= 1 && bytes <= sizeof(std::uint64_t); }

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

    static bool spend(std::size_t amount, std::size_t& left) {
        if (amount > left)
            return false;
        left -= amount;
        return true;
    }

    bool visit(std::uint64_t index, std::size_t depth, Role role) {
        if (depth > m_maxDepth || !spend(1, m_nodesLeft) || index >= m_offsets.size() / m_offsetBytes)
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
            return visitWideText(contents(object, 2), role);
        case array:
        case set:
            return visitReferences(contents(object, m_referenceBytes), depth + 1, Role::value);
        case dict:
            return visitDictionary(contents(object, 2 * m_referenceBytes), depth + 1);
        default:
            return true;
        }
    }

    bool visitText(std::optional<std::string_view> bytes) { return bytes && spend(bytes->size(), m_bytesLeft); }

    /// libplist aborts the process when it is asked for a key that holds a zero character; a value may hold one.
    bool visitWideText(std::optional<std::string_view> bytes, Role role) {
        if (!visitText(bytes))
            return false;
        for (std::size_t at = 0; role == Role::key && at < bytes->size(); at += 2) {
            if (bigEndian(bytes->substr(at, 2)) == 0)
                return false;
        }
        return true;
    }

    bool visitDictionary(std::optional<std::string_view> references, std::size_t depth) {
        if (!references)
            return false;
        const std::size_t keysEnd = references->size() / 2;
        return visitReferences(references->substr(0, keysEnd), depth, Role::key) &&
               visitReferences(references->substr(keysEnd), depth, Role::value);
    }

    bool visitReferences(std::optional<std::string_view> references, std::size_t depth, Role role) {
        if (!references)
            return false;
        for (std::size_t at = 0; at < references->size(); at += m_referenceBytes) {
            if (!visit(bigEndian(references->substr(at, m_referenceBytes)), depth, role))
                return false;
        }
        return true;
    }

    std::string_view m_data;
    std::size_t m_maxDepth;
    std::size_t m_nodesLeft;
    std::size_t m_bytesLeft;
    std::string_view m_offsets;
    std::size_t m_offsetBytes = 0;
    std::size_t m_referenceBytes = 0;
};

/// The position after the first `end`.
std::size_t after(std::string_view text, std::size_t from, std::string_view end) {
    const std::size_t found = text.find(end, from);
    return found == notFound ? notFound : found + end.size();
}

/// The length of a tag or declaration that closes with `end`. One that libplist could read differently is refused:
/// that is one with a further '<', with a zero byte, or with `end` inside double quotes.
std::size_t plainMarkupLength(std::string_view text, std::string_view end) {
    const std::size_t length = after(text, 1, end);
    if (length == notFound)
        return notFound;
    const std::string_view markup = text.substr(0, length);
    const bool isPlain = markup.find('<', 1) == notFound && markup.find('\0') == notFound &&
                         std::count(markup.begin(), markup.end(), '"') % 2 == 0;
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

/// Copies XML tag by tag into the form that `safeXmlPropertyList` describes. libplist then sees no dictionaries, so
/// their grammar is checked here.
class XmlRewrite {
public:
    explicit XmlRewrite(const PropertyListLimits& limits)
        : m_maxDepth(limits.depth), m_nodesLeft(limits.nodes), m_maxBytes(limits.bytes) {}

    std::optional<std::string> of(std::string_view text) && {
        if (text.size() > m_maxBytes)
            return {};
        for (std::size_t start = text.find('<'); start != notFound; start = text.find('<')) {
            copyText(text.substr(0, start));
            text.remove_prefix(start);
            const std::size_t length = markupLength(text);
            if (length == notFound || !copyMarkup(text.substr(0, length)))
                return {};
            text.remove_prefix(length);
        }
        if (!m_open.empty())
            return {};
        return std::move(m_xml);
    }

private:
    struct Element {
        std::string_view name;
        std::size_t depth;
        std::size_t children = 0;

        bool awaitsValue() const { return name == "dict" && children % 2 == 1; }
    };

    static std::string_view nameIn(std::string_view tag) { return tag.substr(0, tag.find_first_of(" \t\r\n/>")); }
    static std::string_view leafFor(std::string_view name) { return name == "key" ? "string" : name; }
    static bool isContainer(std::string_view name) { return name == "dict" || name == "array"; }

    /// For each entity libplist moves the rest of the text, but only as far as the next comment.
    void copyText(std::string_view text) {
        constexpr std::size_t stretch = 256;
        for (std::size_t cut = text.find('&', stretch); cut != notFound; cut = text.find('&', stretch)) {
            m_xml.append(text, 0, cut).append("<!---->");
            text.remove_prefix(cut);
        }
        m_xml += text;
    }

    bool copyMarkup(std::string_view markup) {
        if (markup.starts_with("<!") || markup.starts_with("<?")) {
            m_xml += markup;
            return true;
        }
        if (markup.starts_with("</"))
            return close(nameIn(markup.substr(2)));
        const std::string_view name = nameIn(markup.substr(1));
        return open(name) && (!markup.ends_with("/>") || close(name));
    }

    bool open(std::string_view name) {
        const bool isNode = name != "plist";
        const std::size_t depth = (m_open.empty() ? 0 : m_open.back().depth) + isNode;
        if (isNode ? depth > m_maxDepth || m_nodesLeft-- == 0 : !m_open.empty())
            return false;
        if (!m_open.empty() && !addChild(m_open.back(), name))
            return false;
        m_open.push_back({name, depth});
        if (isContainer(name))
            m_xml += name == "dict" ? "<array><dict/><array>" : "<array><array>";
        else
            m_xml.append("<").append(leafFor(name)).append(">");
        return true;
    }

    bool addChild(Element& parent, std::string_view name) {
        constexpr std::size_t groupSize = 2048;
        if (parent.name == "dict" && parent.awaitsValue() == (name == "key"))
            return false;
        if (++parent.children % groupSize == 0 && isContainer(parent.name))
            m_xml += "</array><array>";
        return true;
    }

    bool close(std::string_view name) {
        if (m_open.empty() || m_open.back().name != name || m_open.back().awaitsValue())
            return false;
        m_open.pop_back();
        if (isContainer(name))
            m_xml += "</array></array>";
        else
            m_xml.append("</").append(leafFor(name)).append(">");
        return true;
    }

    std::size_t m_maxDepth;
    std::size_t m_nodesLeft;
    std::size_t m_maxBytes;
    std::vector<Element> m_open;
    std::string m_xml;
};

} // namespace

bool isSafeBinaryPropertyList(std::string_view data, const PropertyListLimits& limits) {
    return BinaryWalk(data, limits).isSafe();
}

std::optional<std::string> safeXmlPropertyList(std::string_view text, const PropertyListLimits& limits) {
    return XmlRewrite(limits).of(text);
}
