#pragma once

#include "platform/soap/arena.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zulka::soap {

inline constexpr std::string_view xmlNamespace = "http://www.w3.org/XML/1998/namespace";
inline constexpr std::string_view xmlnsNamespace = "http://www.w3.org/2000/xmlns/";

struct XmlAttribute {
    std::string_view qualifiedName;  // as written
    std::string_view localName;
    std::string_view uri;            // bound to the prefix; empty for an unprefixed attribute
    std::string_view value;          // with references replaced and blanks normalised
    const XmlAttribute* next;
    bool declaration;                // xmlns or xmlns:prefix
};

enum class XmlNodeType : std::uint8_t { Element, Text, Comment, ProcessingInstruction };

// One node of a parsed document. Text nodes hold character data (CDATA sections included) with
// references replaced and line ends normalised; adjacent runs may be separate nodes.
struct XmlNode {
    XmlNodeType type;
    unsigned depth;                  // the root element is at depth 0
    std::string_view qualifiedName;  // element: as written; instruction: its target
    std::string_view localName;
    std::string_view uri;            // the element's namespace, resolved while parsing
    std::string_view value;          // text, comment or instruction content
    const XmlAttribute* attributes;
    const XmlNode* parent;
    const XmlNode* firstChild;
    const XmlNode* next;

    bool isElement() const noexcept { return type == XmlNodeType::Element; }
    bool is(std::string_view namespaceUri, std::string_view name) const noexcept
    {
        return type == XmlNodeType::Element && localName == name && uri == namespaceUri;
    }
    const XmlNode* firstElement() const noexcept;
    const XmlNode* nextElement() const noexcept;
    // The value of the attribute of that namespace and local name; null when absent.
    const XmlAttribute* attribute(std::string_view namespaceUri, std::string_view name) const noexcept;
    // True for xsi:nil="true" or "1".
    bool isNil() const noexcept;
    // The character data directly inside the element; without a copy when it is one run.
    std::string_view text(std::string& scratch) const;
    // The URI a prefix is bound to at this element (the in-scope declarations); empty when none.
    std::string_view lookupPrefix(std::string_view prefix) const noexcept;
};

// A parsed, namespace-resolved XML 1.0 document. Anything that is not well-formed is refused
// with a SoapError naming the line and column and never quoting content: undeclared entities,
// references to characters XML excludes, invalid UTF-8, misplaced or repeated markup, undeclared
// prefixes. A document type declaration is refused, so nothing is ever expanded or fetched.
// Documents in UTF-8, UTF-16 (with a byte-order mark or a declaration) and ISO-8859-1 are read;
// text is kept as UTF-8. Unless the text had to be converted, the nodes point into it: it must
// outlive the tree.
class XmlTree {
public:
    static constexpr unsigned defaultMaxDepth = 200;

    explicit XmlTree(std::string_view text, unsigned maxDepth = defaultMaxDepth);
    explicit XmlTree(const char* text, unsigned maxDepth = defaultMaxDepth)
        : XmlTree(std::string_view(text), maxDepth)
    {
    }
    // A temporary text would be gone while the nodes still point into it.
    XmlTree(std::string&& text, unsigned maxDepth = defaultMaxDepth) = delete;
    XmlTree(const XmlTree&) = delete;
    XmlTree& operator=(const XmlTree&) = delete;
    XmlTree(XmlTree&&) noexcept = default;

    const XmlNode& root() const noexcept { return *root_; }
    // Bytes held by the tree (nodes and copied texts).
    std::size_t memoryUsed() const noexcept { return arena_.reserved() + converted_.capacity(); }

private:
    Arena arena_;
    std::string converted_;  // the text as UTF-8 when it came in another encoding
    const XmlNode* root_ = nullptr;

    friend class XmlParser;
};

}  // namespace zulka::soap
