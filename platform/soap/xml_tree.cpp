/*
 * Parses a UTF-8 XML document with namespaces into a tree of nodes allocated in the tree's arena,
 * refusing anything malformed and any document type declaration. XmlParser reads the text once
 * with a single cursor: run() handles what lies around the root, content() dispatches inside
 * elements to text, tags, CDATA, comments and instructions, and append() links each new node under
 * the innermost open element. Namespace declarations go on a stack of bindings, with a map from
 * each prefix to its newest binding; every open element records where its own bindings begin, so
 * closing it restores the outer ones. Text and attribute values point straight into the parsed
 * text unless a reference or a line end needs rewriting, in which case they are copied into the
 * arena. The XmlNode accessors at the end only read the finished tree.
 */
#include "platform/soap/xml_tree.h"

#include "platform/soap/soap_error.h"
#include "platform/soap/xml_builder.h"
#include "platform/soap/xml_encoding.h"
#include "platform/soap/xml_text.h"

#include <array>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace zulka::soap {
namespace {

// Bytes that a run of character data takes as they are: printable ASCII except the markup
// characters, and tab and line feed. Everything else is looked at one by one.
constexpr std::array<bool, 256> plainTable(std::string_view excluded)
{
    // Starts all false, so control bytes and every byte from 0x80 up leave the fast path and go
    // through full UTF-8 and XML character checks.
    std::array<bool, 256> table{};
    for (int c = 0x20; c < 0x80; ++c)
        table[static_cast<std::size_t>(c)] = true;
    for (const char c : excluded)
        table[static_cast<unsigned char>(c)] = false;
    return table;
}
constexpr auto plainText = [] {
    // '<' ends text, '&' starts a reference and ']' may begin the forbidden "]]>". Carriage return
    // stays off the table so it can be normalised.
    auto table = plainTable("<&]");
    table['\t'] = table['\n'] = true;
    return table;
}();
// Both quote kinds are excluded, so the closing quote stops the fast path. Tab and line feed stay
// off because attribute values turn them into spaces.
constexpr auto plainAttribute = plainTable("<&\"'");

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

bool isNameStartChar(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' ||
           (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
           (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool isNameChar(char32_t c)
{
    return isNameStartChar(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// An attribute as written in the start tag. Attributes are held here until every namespace
// declaration of the tag has been bound, because a declaration may come after an attribute that
// uses its prefix.
struct RawAttribute {
    std::string_view name;
    std::string_view value;
    // Where the attribute's name starts, for error positions.
    const char* at;
};

struct Binding {
    std::string_view prefix;
    std::string_view uri;
    int previous;  // the binding of the same prefix that this one hides; -1 for none
};

// An element whose end tag has not yet been read.
struct OpenElement {
    XmlNode* node;
    // The newest child, so that appending stays constant time.
    XmlNode* lastChild;
    // The size of the binding stack before this element's declarations; closeElement pops back to
    // it.
    std::size_t bindingMark;
};

}  // namespace

class XmlParser {
public:
    XmlParser(XmlTree& tree, std::string_view text, unsigned maxDepth)
        : tree_(tree), begin_(text.data()), p_(text.data()), end_(text.data() + text.size()),
          maxDepth_(maxDepth)
    {
        // The xml prefix is bound from the start at index 0, with no earlier binding, and is never
        // popped because no element's mark lies below it.
        bindings_.push_back({"xml", xmlNamespace, -1});
        current_.emplace("xml", 0);
    }

    // Handles the optional declaration, then loops: inside the root, content() does the work;
    // outside it, only blanks, comments, instructions and exactly one root element are allowed.
    void run()
    {
        declaration();
        bool rootSeen = false;
        while (p_ < end_) {
            if (!open_.empty()) {
                content();
                continue;
            }
            if (isBlank(*p_)) {
                ++p_;
                continue;
            }
            if (*p_ != '<')
                fail(rootSeen ? "text after the root element" : "text before the root element");
            if (startsWith("<?")) {
                instruction();
            } else if (startsWith("<!--")) {
                comment();
            } else if (startsWith("<!DOCTYPE")) {
                // Refused outright rather than reported as malformed, so no entity definitions are
                // ever processed.
                throw SoapError("XML with a document type declaration is refused");
            } else if (startsWith("</") || startsWith("<!")) {
                fail("markup outside the root element");
            } else {
                if (rootSeen)
                    fail("a second root element");
                rootSeen = true;
                startTag();
            }
        }
        // The root is only recorded in the tree when its end tag closes it, so an unclosed root
        // fails here.
        if (!open_.empty())
            fail("the document ends inside an element");
        if (!rootSeen)
            throw SoapError("XML holds no element");
    }

private:
    [[noreturn]] void fail(const char* reason) const { failAt(p_, reason); }
    [[noreturn]] void failAt(const char* at, const char* reason) const
    {
        std::size_t line = 1;
        const char* lineStart = begin_;
        for (const char* c = begin_; c < at && c < end_; ++c) {
            if (*c == '\n') {
                ++line;
                lineStart = c + 1;
            }
        }
        throw SoapError("malformed XML at line " + std::to_string(line) + ", column " +
                        std::to_string(at - lineStart + 1) + ": " + reason);
    }

    bool startsWith(std::string_view text) const
    {
        // Checks the remaining length first, so memcmp never reads past the end.
        return static_cast<std::size_t>(end_ - p_) >= text.size() &&
               std::memcmp(p_, text.data(), text.size()) == 0;
    }
    void expect(std::string_view text, const char* reason)
    {
        if (!startsWith(text))
            fail(reason);
        p_ += text.size();
    }
    bool skipBlanks()
    {
        const char* start = p_;
        while (p_ < end_ && isBlank(*p_))
            ++p_;
        return p_ != start;
    }

    // `= "` or `= '` with blanks around the equals sign; returns the quote.
    char equalsAndQuote(const char* noEquals, const char* noQuote)
    {
        skipBlanks();
        expect("=", noEquals);
        skipBlanks();
        if (p_ == end_ || (*p_ != '"' && *p_ != '\''))
            fail(noQuote);
        // Returns the opening quote and steps past it, so the caller scans for that same quote to
        // end the value.
        return *p_++;
    }

    // Decodes the character at `at` (UTF-8), checks that XML allows it and returns its length.
    std::size_t character(const char* at, char32_t& code) const
    {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(at[i]); };
        const unsigned char lead = byte(0);
        std::size_t length = 1;
        if (lead < 0x80) {
            code = lead;
        } else {
            // Lead bytes 0xC0, 0xC1 and those above 0xF4 give length 0 and are refused, which
            // excludes two-byte overlong forms and values far beyond Unicode.
            length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xC2 && lead <= 0xDF ? 2 : 0;
            // The length is checked against the end before any continuation byte is read.
            if (length == 0 || at + length > end_)
                failAt(at, "text that is not UTF-8");
            // Keeps the payload bits of the lead byte: the mask is 0x1F for two bytes, 0x0F for
            // three and 0x07 for four. For example, E2 82 AC gives 0x2 then 0x82 and 0x20AC.
            code = lead & (0x7F >> length);
            for (std::size_t k = 1; k < length; ++k) {
                if ((byte(k) & 0xC0) != 0x80)
                    failAt(at, "text that is not UTF-8");
                code = code << 6 | (byte(k) & 0x3F);
            }
            // Refuses overlong three- and four-byte forms. Surrogates and values above 0x10FFFF
            // are then rejected by isXmlChar.
            if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000))
                failAt(at, "text that is not UTF-8");
        }
        if (!isXmlChar(code))
            failAt(at, "a character that XML does not allow");
        return length;
    }

    // Checks a run of comment, instruction or CDATA content; true when it holds a carriage return.
    bool checkRun(const char* from, const char* to) const
    {
        bool carriageReturn = false;
        while (from < to) {
            const auto c = static_cast<unsigned char>(*from);
            if (c >= 0x20 && c < 0x80) {
                ++from;
                continue;
            }
            carriageReturn |= c == '\r';
            char32_t code;
            from += character(from, code);
        }
        return carriageReturn;
    }

    // Copies text with carriage returns normalised to line feeds.
    std::string_view normalisedLineEnds(const char* from, const char* to)
    {
        // Normalising never lengthens the text, so the input's length is enough. For example,
        // "a\r\nb\rc" becomes "a\nb\nc".
        char* out = tree_.arena_.characters(static_cast<std::size_t>(to - from));
        char* o = out;
        for (; from < to; ++from) {
            if (*from == '\r') {
                *o++ = '\n';
                if (from + 1 < to && from[1] == '\n')
                    ++from;
            } else {
                *o++ = *from;
            }
        }
        return {out, static_cast<std::size_t>(o - out)};
    }

    // Consumes the longest run of name characters at the cursor. Non-ASCII bytes are decoded
    // first, so invalid UTF-8 fails here rather than ending the name.
    std::string_view name(const char* reason)
    {
        const char* start = p_;
        bool first = true;
        while (p_ < end_) {
            const auto c = static_cast<unsigned char>(*p_);
            if (c < 0x80) {
                const bool ok = first ? isNameStartChar(c) : isNameChar(c);
                if (!ok)
                    break;
                ++p_;
            } else {
                char32_t code;
                const std::size_t length = character(p_, code);
                if (!(first ? isNameStartChar(code) : isNameChar(code)))
                    break;
                p_ += length;
            }
            first = false;
        }
        if (p_ == start)
            fail(reason);
        return {start, static_cast<std::size_t>(p_ - start)};
    }

    // Splits a qualified name into prefix and local part; refuses what namespaces do not allow.
    void splitQualified(std::string_view qualified, const char* at, std::string_view& prefix,
                        std::string_view& local) const
    {
        const auto colon = qualified.find(':');
        if (colon == std::string_view::npos) {
            prefix = {};
            local = qualified;
            return;
        }
        // Refuses ":a", "a:" and "a:b:c".
        if (colon == 0 || colon + 1 == qualified.size() ||
            qualified.find(':', colon + 1) != std::string_view::npos)
            failAt(at, "a name that is not a valid qualified name");
        prefix = qualified.substr(0, colon);
        local = qualified.substr(colon + 1);
    }

    // Replaces the reference at p_ (just past '&'); writes its text at out.
    char* reference(char* out)
    {
        // The '&', for error positions.
        const char* at = p_ - 1;
        if (p_ < end_ && *p_ == '#') {
            ++p_;
            const bool hex = p_ < end_ && *p_ == 'x';
            if (hex)
                ++p_;
            char32_t code = 0;
            const char* digits = p_;
            while (p_ < end_ && *p_ != ';') {
                const char c = *p_;
                int digit = -1;
                if (c >= '0' && c <= '9')
                    digit = c - '0';
                else if (hex && c >= 'a' && c <= 'f')
                    digit = c - 'a' + 10;
                else if (hex && c >= 'A' && c <= 'F')
                    digit = c - 'A' + 10;
                if (digit < 0)
                    failAt(at, "a malformed character reference");
                // The check after each digit keeps the value small enough that the next
                // multiplication cannot overflow char32_t. For example, "&#x41;" accumulates 4,
                // then 0x41, and writes "A".
                code = code * (hex ? 16 : 10) + static_cast<char32_t>(digit);
                if (code > 0x10FFFF)
                    failAt(at, "a character reference outside Unicode");
                ++p_;
            }
            // Refuses "&#;", "&#x;" and a reference cut off by the end of the text.
            if (p_ == end_ || p_ == digits)
                failAt(at, "a malformed character reference");
            ++p_;
            // Refuses references to characters XML forbids, such as "&#0;" or a surrogate.
            if (!isXmlChar(code))
                failAt(at, "a reference to a character that XML does not allow");
            return writeUtf8(out, code);
        }
        const char* start = p_;
        // Entity names are scanned for at most 8 bytes, so a stray '&' fails near where it stands
        // instead of searching far ahead for a ';'.
        while (p_ < end_ && *p_ != ';' && p_ - start < 8)
            ++p_;
        if (p_ == end_ || *p_ != ';')
            failAt(at, "a malformed entity reference");
        const std::string_view entity(start, static_cast<std::size_t>(p_ - start));
        ++p_;
        char c = 0;
        if (entity == "lt")
            c = '<';
        else if (entity == "gt")
            c = '>';
        else if (entity == "amp")
            c = '&';
        else if (entity == "apos")
            c = '\'';
        else if (entity == "quot")
            c = '"';
        else
            failAt(at, "a reference to an undeclared entity");
        *out++ = c;
        return out;
    }

    // Character data up to the next '<' (content) or the closing quote (attribute value).
    // Returns a view of the text itself when nothing in it needs replacing.
    std::string_view characterData(char quote)
    {
        const bool attribute = quote != 0;
        const auto& plain = attribute ? plainAttribute : plainText;
        const char* start = p_;
        // Stays null while the text can be returned as a view of the input. The copy starts at the
        // first reference or line end that must be rewritten.
        char* out = nullptr;  // set once the text needs a copy
        char* o = nullptr;
        const auto startCopy = [&] {
            // The copy is sized up to the next '<' or quote. It is never too small, because no
            // replacement writes more bytes than it consumes: "&#x10000;" takes 9 bytes and writes
            // 4, and "\r\n" becomes one byte.
            const void* stop = std::memchr(p_, attribute ? quote : '<', static_cast<std::size_t>(end_ - p_));
            const char* limit = stop != nullptr ? static_cast<const char*>(stop) : end_;
            out = tree_.arena_.characters(static_cast<std::size_t>(limit - start));
            std::memcpy(out, start, static_cast<std::size_t>(p_ - start));
            o = out + (p_ - start);
        };
        while (p_ < end_) {
            const auto c = static_cast<unsigned char>(*p_);
            if (plain[c]) {
                if (out != nullptr)
                    *o++ = static_cast<char>(c);
                ++p_;
                continue;
            }
            if (c == '<') {
                // A '<' can never appear in an attribute value, even inside the other kind of
                // quote.
                if (attribute)
                    fail("'<' in an attribute value");
                break;
            }
            // Only the quote that opened the value ends it; the other kind is kept as ordinary
            // text below.
            if (attribute && c == static_cast<unsigned char>(quote))
                break;
            if (c == '&') {
                if (out == nullptr)
                    startCopy();
                ++p_;
                o = reference(o);
                continue;
            }
            // A ']' is kept as text unless it begins "]]>".
            if (c == ']' && !attribute) {
                if (startsWith("]]>"))
                    fail("']]>' in text");
            } else if (c == '\r' || (attribute && (c == '\t' || c == '\n'))) {
                if (out == nullptr)
                    startCopy();
                *o++ = attribute ? ' ' : '\n';
                ++p_;
                if (c == '\r' && p_ < end_ && *p_ == '\n')
                    ++p_;
                continue;
            } else if (c == '"' || c == '\'') {
                // a quote of the other kind inside an attribute value
            } else {
                // Validates the character and copies its bytes unchanged.
                char32_t code;
                const std::size_t length = character(p_, code);
                if (out != nullptr) {
                    std::memcpy(o, p_, length);
                    o += length;
                }
                p_ += length;
                continue;
            }
            if (out != nullptr)
                *o++ = static_cast<char>(c);
            ++p_;
        }
        // With no replacement, the result is a view into the parsed text rather than a copy.
        if (out == nullptr)
            return {start, static_cast<std::size_t>(p_ - start)};
        return {out, static_cast<std::size_t>(o - out)};
    }

    void declaration()
    {
        // Only "<?xml" followed by a blank is a declaration; "<?xml-..." goes on to instruction(),
        // and "<?xml?>" there is refused because its target is xml.
        if (!startsWith("<?xml") || end_ - p_ < 6 || !isBlank(p_[5]))
            return;
        p_ += 5;
        // Each pseudo-attribute must follow a blank. When it is absent, the cursor is put back and
        // a view with no data is returned, which tells "not given" apart from an empty value.
        const auto pseudoAttribute = [&](std::string_view wanted, bool required) -> std::string_view {
            const char* before = p_;
            if (!skipBlanks() || !startsWith(wanted)) {
                p_ = before;
                if (required)
                    fail("an XML declaration without a version");
                return {};
            }
            p_ += wanted.size();
            const char quote = equalsAndQuote("a malformed XML declaration", "a malformed XML declaration");
            const char* start = p_;
            while (p_ < end_ && *p_ != quote)
                ++p_;
            if (p_ == end_)
                fail("a malformed XML declaration");
            return {start, static_cast<std::size_t>(p_++ - start)};
        };
        const std::string_view version = pseudoAttribute("version", true);
        // Accepts "1." followed by one or more digits, such as "1.0" or "1.1".
        if (version.size() < 3 || version.substr(0, 2) != "1." ||
            version.find_first_not_of("0123456789", 2) != std::string_view::npos)
            fail("an unsupported XML version");
        const std::string_view encoding = pseudoAttribute("encoding", false);
        // The encoding name is only checked for form here: a letter first, then letters, digits,
        // '.', '_' or '-'.
        if (encoding.data() != nullptr &&
            (encoding.empty() || !std::isalpha(static_cast<unsigned char>(encoding[0])) ||
             encoding.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._-") !=
                 std::string_view::npos))
            fail("a malformed encoding name");
        // The pseudo-attributes must come in the order version, encoding, standalone; anything
        // else fails at the final "?>".
        const std::string_view standalone = pseudoAttribute("standalone", false);
        if (standalone.data() != nullptr && standalone != "yes" && standalone != "no")
            fail("a malformed XML declaration");
        skipBlanks();
        expect("?>", "a malformed XML declaration");
    }

    void comment()
    {
        // Skips "<!--".
        p_ += 4;
        const char* start = p_;
        for (;;) {
            // Jumps to each '-' in turn until a "--" is found. A comment may not contain "--", so
            // that pair must start the "-->" that ends it.
            const void* dash = std::memchr(p_, '-', static_cast<std::size_t>(end_ - p_));
            if (dash == nullptr)
                fail("an unterminated comment");
            p_ = static_cast<const char*>(dash);
            if (startsWith("--"))
                break;
            ++p_;
        }
        const char* stop = p_;
        // Also refuses a comment ending in "--->", because "--" then comes before "->".
        if (!startsWith("-->"))
            fail("'--' inside a comment");
        p_ += 3;
        // The content is checked and copied only when it contains a carriage return that must be
        // normalised.
        const bool carriageReturn = checkRun(start, stop);
        append(XmlNodeType::Comment, {}, carriageReturn ? normalisedLineEnds(start, stop)
                                                        : std::string_view(start, static_cast<std::size_t>(stop - start)));
    }

    void instruction()
    {
        p_ += 2;
        const char* at = p_;
        const std::string_view target = name("a processing instruction without a target");
        // The target "xml" is reserved in any letter case; or-ing with 0x20 lowers ASCII letters.
        if (target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' &&
            (target[2] | 0x20) == 'l')
            failAt(at, "an XML declaration that is not at the start");
        if (target.find(':') != std::string_view::npos)
            failAt(at, "a processing instruction target with a colon");
        std::string_view content;
        if (!startsWith("?>")) {
            // A target must be followed by a blank or directly by "?>".
            if (!skipBlanks())
                fail("a malformed processing instruction");
            const char* start = p_;
            const std::string_view rest(p_, static_cast<std::size_t>(end_ - p_));
            const auto stop = rest.find("?>");
            if (stop == std::string_view::npos)
                fail("an unterminated processing instruction");
            p_ += stop;
            content = checkRun(start, p_) ? normalisedLineEnds(start, p_) : std::string_view(start, stop);
        }
        // Steps past "?>"; on the path with content the cursor was left at the found "?>".
        p_ += 2;
        XmlNode* node = append(XmlNodeType::ProcessingInstruction, target, content);
        node->localName = target;
    }

    void cdata()
    {
        // Skips "<![CDATA[", which is 9 bytes.
        p_ += 9;
        const char* start = p_;
        const std::string_view rest(p_, static_cast<std::size_t>(end_ - p_));
        const auto stop = rest.find("]]>");
        if (stop == std::string_view::npos)
            fail("an unterminated CDATA section");
        p_ += stop;
        const bool carriageReturn = checkRun(start, p_);
        // CDATA becomes an ordinary Text node, so adjacent text and CDATA are separate siblings
        // that XmlNode::text joins.
        append(XmlNodeType::Text, {}, carriageReturn ? normalisedLineEnds(start, p_) : std::string_view(start, stop));
        p_ += 3;
    }

    XmlNode* append(XmlNodeType type, std::string_view qualifiedName, std::string_view value)
    {
        if (open_.empty() && type != XmlNodeType::Element)
            return tree_.arena_.make<XmlNode>();  // comments and instructions outside the root
        XmlNode* parent = open_.empty() ? nullptr : open_.back().node;
        XmlNode* node = tree_.arena_.make<XmlNode>();
        node->type = type;
        // The number of enclosing elements, so the root has depth 0.
        node->depth = static_cast<unsigned>(open_.size());
        node->qualifiedName = qualifiedName;
        node->value = value;
        node->parent = parent;
        if (parent != nullptr) {
            XmlNode*& last = open_.back().lastChild;
            if (last == nullptr)
                parent->firstChild = node;
            else
                last->next = node;
            last = node;
        }
        return node;
    }

    void content()
    {
        // Character data runs up to the next '<'; whitespace between elements also becomes a Text
        // node.
        if (p_ < end_ && *p_ != '<') {
            const std::string_view text = characterData(0);
            append(XmlNodeType::Text, {}, text);
            return;
        }
        if (startsWith("</"))
            endTag();
        else if (startsWith("<!--"))
            comment();
        else if (startsWith("<![CDATA["))
            cdata();
        else if (startsWith("<?"))
            instruction();
        else if (startsWith("<!DOCTYPE"))
            throw SoapError("XML with a document type declaration is refused");
        else if (startsWith("<!"))
            fail("malformed markup");
        else
            startTag();
    }

    std::string_view resolve(std::string_view prefix, const char* at) const
    {
        const auto found = current_.find(prefix);
        // A prefix whose bindings have all been popped keeps its map entry with -1. An unbound
        // empty prefix means no namespace; an unbound named prefix is an error.
        if (found == current_.end() || found->second < 0) {
            if (prefix.empty())
                return {};
            failAt(at, "a namespace prefix that is not declared");
        }
        return bindings_[static_cast<std::size_t>(found->second)].uri;
    }

    void bind(std::string_view prefix, std::string_view uri, const char* at)
    {
        // Refuses binding the xmlns prefix, binding xml to any other namespace, binding any other
        // prefix to the xml namespace, and binding anything to the xmlns namespace. Only the
        // default namespace may be set to an empty URI.
        if (prefix == "xmlns")
            failAt(at, "a declaration of the xmlns prefix");
        if ((prefix == "xml") != (uri == xmlNamespace) || uri == xmlnsNamespace)
            failAt(at, "a declaration that binds a reserved namespace or prefix");
        if (!prefix.empty() && uri.empty())
            failAt(at, "a prefix declared with an empty namespace");
        // The new binding records the index that the prefix pointed to, so closeElement can
        // restore it.
        auto [entry, added] = current_.try_emplace(prefix, -1);
        bindings_.push_back({prefix, uri, entry->second});
        entry->second = static_cast<int>(bindings_.size() - 1);
    }

    void startTag()
    {
        const char* at = p_;
        ++p_;
        // The depth limit is checked before the name is read, so deep nesting fails at the first
        // tag over the limit.
        if (open_.size() >= maxDepth_)
            fail("elements nested too deeply");
        const std::string_view qualified = name("a malformed element name");
        raw_.clear();
        for (;;) {
            const bool blank = skipBlanks();
            if (p_ == end_)
                fail("the document ends inside a start tag");
            if (*p_ == '>' || startsWith("/>"))
                break;
            // A blank is required between the name and each attribute and between attributes, so
            // "a='1'b='2'" fails.
            if (!blank)
                fail("attributes without a blank between them");
            const char* attributeAt = p_;
            const std::string_view attributeName = name("a malformed attribute name");
            const char quote = equalsAndQuote("an attribute without a value", "an attribute value without quotes");
            const std::string_view value = characterData(quote);
            if (p_ == end_)
                fail("the document ends inside an attribute value");
            // Steps past the closing quote.
            ++p_;
            raw_.push_back({attributeName, value, attributeAt});
        }
        const bool empty = *p_ == '/';
        p_ += empty ? 2 : 1;

        // All declarations on this tag are bound before the element's and attributes' prefixes are
        // resolved, so a declaration applies to its own element whatever order the attributes come
        // in.
        const std::size_t mark = bindings_.size();
        for (const RawAttribute& attribute : raw_) {
            if (attribute.name == "xmlns")
                bind({}, attribute.value, attribute.at);
            else if (attribute.name.size() > 6 && attribute.name.substr(0, 6) == "xmlns:")
                bind(attribute.name.substr(6), attribute.value, attribute.at);
        }
        // The element is appended before it is pushed on open_, so its parent is the enclosing
        // element and its depth counts only the elements around it.
        XmlNode* node = append(XmlNodeType::Element, qualified, {});
        std::string_view prefix;
        // at + 1 is where the name starts, after '<'.
        splitQualified(qualified, at + 1, prefix, node->localName);
        node->uri = resolve(prefix, at + 1);
        attributes(*node);
        // The empty-element form is pushed and closed at once, so its bindings are popped the same
        // way as an element with an end tag.
        open_.push_back({node, nullptr, mark});
        if (empty)
            closeElement();
    }

    void attributes(XmlNode& node)
    {
        XmlAttribute* last = nullptr;
        for (const RawAttribute& raw : raw_) {
            auto* attribute = tree_.arena_.make<XmlAttribute>();
            attribute->qualifiedName = raw.name;
            attribute->value = raw.value;
            std::string_view prefix;
            splitQualified(raw.name, raw.at, prefix, attribute->localName);
            // Declarations are put in the xmlns namespace. An unprefixed attribute is left in no
            // namespace, since the default namespace never applies to attributes.
            attribute->declaration = raw.name == "xmlns" || prefix == "xmlns";
            if (attribute->declaration)
                attribute->uri = xmlnsNamespace;
            else if (!prefix.empty())
                attribute->uri = resolve(prefix, raw.at);
            if (last == nullptr)
                node.attributes = attribute;
            else
                last->next = attribute;
            last = attribute;
        }
        checkUniqueAttributes(node);
    }

    // Two attributes of one name, or of one namespace and local name, make the element malformed.
    void checkUniqueAttributes(const XmlNode& node)
    {
        const auto sameName = [](const XmlAttribute& a, const XmlAttribute& b) {
            return a.qualifiedName == b.qualifiedName ||
                   (!a.uri.empty() && a.uri == b.uri && a.localName == b.localName);
        };
        // raw_ has one entry per attribute of the node. Up to 16 attributes are compared pairwise;
        // beyond that, hash sets keep the check close to linear.
        if (raw_.size() <= 16) {
            for (const XmlAttribute* a = node.attributes; a != nullptr; a = a->next) {
                for (const XmlAttribute* b = a->next; b != nullptr; b = b->next) {
                    if (sameName(*a, *b))
                        fail("an attribute given twice");
                }
            }
            return;
        }
        std::unordered_set<std::string_view> written;
        std::unordered_set<std::string> expanded;
        for (const XmlAttribute* a = node.attributes; a != nullptr; a = a->next) {
            if (!written.insert(a->qualifiedName).second)
                fail("an attribute given twice");
            // Names cannot contain a line feed, so in each key the last line feed marks where the
            // URI ends and different pairs never give the same key.
            if (!a->uri.empty() &&
                !expanded.insert(std::string(a->uri) + '\n' + std::string(a->localName)).second)
                fail("an attribute given twice");
        }
    }

    void endTag()
    {
        p_ += 2;
        const std::string_view qualified = name("a malformed end tag");
        // Blanks are allowed between the name and '>', but nothing else.
        skipBlanks();
        expect(">", "a malformed end tag");
        // content() is only called with an element open, so open_ is not empty here. Names are
        // compared as written, prefix included.
        if (open_.back().node->qualifiedName != qualified)
            fail("an end tag that does not match its start tag");
        closeElement();
    }

    void closeElement()
    {
        const std::size_t mark = open_.back().bindingMark;
        // Pops this element's bindings newest first, pointing each prefix back at the binding it
        // hid.
        while (bindings_.size() > mark) {
            const Binding& binding = bindings_.back();
            current_[binding.prefix] = binding.previous;
            bindings_.pop_back();
        }
        // The root is recorded only once its end tag has been read.
        if (open_.size() == 1)
            tree_.root_ = open_.back().node;
        open_.pop_back();
    }

    XmlTree& tree_;
    const char* begin_;
    const char* p_;
    const char* end_;
    unsigned maxDepth_;
    std::vector<OpenElement> open_;
    std::vector<RawAttribute> raw_;
    std::vector<Binding> bindings_;
    std::unordered_map<std::string_view, int> current_;
};

XmlTree::XmlTree(std::string_view text, unsigned maxDepth)
    : arena_(std::max<std::size_t>(16 * 1024, text.size()))
{
    const std::string_view utf8 = documentAsUtf8(text, converted_);
    // The parser runs on the view that documentAsUtf8 returns for the text, with converted_ passed
    // to that call.
    XmlParser(*this, utf8, maxDepth).run();
}

const XmlNode* XmlNode::firstElement() const noexcept
{
    const XmlNode* child = firstChild;
    // Skips text, comment and instruction nodes.
    while (child != nullptr && child->type != XmlNodeType::Element)
        child = child->next;
    return child;
}

const XmlNode* XmlNode::nextElement() const noexcept
{
    const XmlNode* sibling = next;
    while (sibling != nullptr && sibling->type != XmlNodeType::Element)
        sibling = sibling->next;
    return sibling;
}

const XmlAttribute* XmlNode::attribute(std::string_view namespaceUri,
                                       std::string_view name) const noexcept
{
    for (const XmlAttribute* a = attributes; a != nullptr; a = a->next) {
        // Declarations never match, so xmlns attributes cannot be read through this. Unprefixed
        // attributes are found with an empty namespaceUri.
        if (a->localName == name && a->uri == namespaceUri && !a->declaration)
            return a;
    }
    return nullptr;
}

bool XmlNode::isNil() const noexcept
{
    const XmlAttribute* nil = attribute(xsiNamespace, "nil");
    if (nil == nullptr)
        return false;
    const std::string_view value = trimmedXmlText(nil->value);
    // Only the true forms of xsd:boolean count. Surrounding blanks are ignored, so " 1 " is nil
    // and "false", "0" or any other text is not.
    return value == "true" || value == "1";
}

std::string_view XmlNode::text(std::string& scratch) const
{
    const XmlNode* first = firstChild;
    while (first != nullptr && first->type != XmlNodeType::Text)
        first = first->next;
    if (first == nullptr)
        return {};
    const XmlNode* second = first->next;
    while (second != nullptr && second->type != XmlNodeType::Text)
        second = second->next;
    // A single text child is returned as it is, without copying.
    if (second == nullptr)
        return first->value;
    scratch.clear();
    // Several text children are joined in scratch, skipping whatever lies between them. For
    // example, "a<!--x-->b" gives "ab". The result is only valid while scratch is unchanged.
    for (const XmlNode* child = first; child != nullptr; child = child->next) {
        if (child->type == XmlNodeType::Text)
            scratch += child->value;
    }
    return scratch;
}

std::string_view XmlNode::lookupPrefix(std::string_view prefix) const noexcept
{
    // The xml prefix is always bound, and no element needs to declare it.
    if (prefix == "xml")
        return xmlNamespace;
    // Searches the element's own declarations first, then those of each ancestor, so the nearest
    // declaration wins.
    for (const XmlNode* element = this; element != nullptr; element = element->parent) {
        for (const XmlAttribute* a = element->attributes; a != nullptr; a = a->next) {
            if (!a->declaration)
                continue;
            // A declaration is named either "xmlns" or "xmlns:" plus a prefix, so a name of
            // exactly 5 bytes is a default-namespace declaration.
            const bool isDefault = a->qualifiedName.size() == 5;
            if (prefix.empty() ? isDefault : (!isDefault && a->localName == prefix))
                return a->value;
        }
    }
    // An undeclared prefix gives an empty view.
    return {};
}

}  // namespace zulka::soap
