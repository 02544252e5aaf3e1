/*
 * Checks an XML property list and rewrites it in one pass, without building a tree. Text and
 * markup alternate: text is copied, a tag is matched against a stack of open elements, and the new
 * tags are appended to the output as it goes. The stack carries the depth and the count of
 * children, from which the turn of keys and values follows. The first breach of a rule or limit
 * gives up the whole list, so a partial output never leaves the class.
 */
#include "structures/formats/PropertyListGuard.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::size_t notFound = std::string_view::npos;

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
    // In a tag with a quoted '>' the search stops at that character and leaves one quote inside
    // the markup; the odd count gives it away.
    const bool isPlain = markup.find('<', 1) == notFound && markup.find('\0') == notFound &&
                         std::count(markup.begin(), markup.end(), '"') % 2 == 0;
    return isPlain ? length : notFound;
}

/// The length of the markup with which `text` begins.
std::size_t markupLength(std::string_view text) {
    constexpr std::string_view comment = "<!--";
    constexpr std::string_view characterData = "<![CDATA[";
    // The search starts behind the opening, so that its own dashes can't serve as the end.
    if (text.starts_with(comment))
        return after(text, comment.size(), "-->");
    if (text.starts_with(characterData))
        return after(text, characterData.size(), "]]>");
    if (text.starts_with("<?"))
        return plainMarkupLength(text, "?>");
    const std::size_t length = plainMarkupLength(text, ">");
    // A '[' in a document type opens an inner set of declarations, which this scan doesn't follow.
    const bool declaresItsOwnGrammar = text.starts_with("<!") && text.substr(0, length).find('[') != notFound;
    return declaresItsOwnGrammar ? notFound : length;
}

/// Copies XML tag by tag into the form that `safeXmlPropertyList` describes. libplist then sees no dictionaries, so
/// their grammar is checked here.
class XmlRewrite {
public:
    explicit XmlRewrite(const PropertyListLimits& limits)
        : m_maxDepth(limits.depth), m_nodesLeft(limits.nodes), m_maxBytes(limits.bytes) {}

    // Callable only on a temporary, since a run uses up the stack, the node budget and the output.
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
        // An element still open means that the text was cut short.
        if (!m_open.empty())
            return {};
        return std::move(m_xml);
    }

private:
    struct Element {
        // A view into the input, which therefore has to outlive the rewrite.
        std::string_view name;
        std::size_t depth;
        std::size_t children = 0;

        // An odd count means that a key has come and its value hasn't.
        bool awaitsValue() const { return name == "dict" && children % 2 == 1; }
    };

    // Ends at white space too, so attributes are left out of the new tags.
    static std::string_view nameIn(std::string_view tag) { return tag.substr(0, tag.find_first_of(" \t\r\n/>")); }
    static std::string_view leafFor(std::string_view name) { return name == "key" ? "string" : name; }
    static bool isContainer(std::string_view name) { return name == "dict" || name == "array"; }

    /// For each entity libplist moves the rest of the text, but only as far as the next comment.
    void copyText(std::string_view text) {
        constexpr std::size_t stretch = 256;
        // Cuts right before an '&', so no entity is split. With entities at 100 and 300, the first
        // passes uncut and the comment goes in before the second.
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
        // A self-closing tag is opened and closed at once, so that an empty container gets its
        // groups and marker too.
        return open(name) && (!markup.ends_with("/>") || close(name));
    }

    bool open(std::string_view name) {
        // The outer plist element is no node: it costs neither depth nor budget, and it may not
        // stand inside another element. The root below it has depth 1.
        const bool isNode = name != "plist";
        const std::size_t depth = (m_open.empty() ? 0 : m_open.back().depth) + isNode;
        // The counter wraps when it is tested at 0, which does no harm because that refusal ends
        // the rewrite.
        if (isNode ? depth > m_maxDepth || m_nodesLeft-- == 0 : !m_open.empty())
            return false;
        // Has to come before the child's own tag is written, as it may first start a new group.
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
        // Refuses a key where a value is due, and anything but a key where a key is due.
        if (parent.name == "dict" && parent.awaitsValue() == (name == "key"))
            return false;
        // The break comes before child 2048, so the first group holds 2047 items. In a dictionary
        // that child is a value, parted from its key.
        if (++parent.children % groupSize == 0 && isContainer(parent.name))
            m_xml += "</array><array>";
        return true;
    }

    bool close(std::string_view name) {
        // Tags must close in reverse order of opening, and a dictionary can't end on a key without
        // a value.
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

std::optional<std::string> safeXmlPropertyList(std::string_view text, const PropertyListLimits& limits) {
    return XmlRewrite(limits).of(text);
}
