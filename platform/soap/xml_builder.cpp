/*
 * Writes XML into a caller's string through a sequence of calls. open starts an element and leaves
 * its start tag unfinished, so that attribute calls can add to it; text, raw, a child's open or
 * close then finish it. Two stacks hold the state. open_ keeps each open element's prefix and name
 * for its end tag. bindings_ keeps each declared namespace with the depth of the element that
 * declared it. Text passes through appendEscaped, which also checks that the text is UTF-8 that
 * XML can carry, and throws SoapError if it is not.
 */
#include "platform/soap/xml_builder.h"

#include "platform/soap/soap_error.h"

#include <array>

namespace zulka::soap {

void XmlBuilder::open(std::string_view uri, std::string_view name,
                      std::span<const std::string_view> alsoDeclare)
{
    finishStartTag();
    const std::size_t depth = open_.size() + 1;
    // Reuses the innermost prefix already bound to the URI. A URI not in scope gets the next
    // number, and numbers are never handed out again, so two sibling elements in the same unbound
    // namespace get q1 and then q2.
    const auto declare = [&](std::string_view namespaceUri) -> unsigned {
        if (namespaceUri.empty())
            return 0;
        if (const unsigned known = prefixOf(namespaceUri); known != 0)
            return known;
        bindings_.push_back({namespaceUri, nextPrefix_++, depth});
        return bindings_.back().prefix;
    };
    const std::size_t firstNew = bindings_.size();
    const unsigned prefix = declare(uri);
    for (const auto other : alsoDeclare)
        declare(other);

    out_ += '<';
    appendPrefix(prefix);
    out_ += name;
    // Only the bindings added by this call get an xmlns attribute, so an element in a namespace
    // its ancestor declared writes no declaration.
    for (std::size_t i = firstNew; i < bindings_.size(); ++i) {
        out_ += " xmlns:";
        out_ += prefixText(bindings_[i].prefix);
        out_ += "=\"";
        appendEscaped(out_, bindings_[i].uri);
        out_ += '"';
    }
    open_.push_back({prefix, name});
    startTagOpen_ = true;
}

// Writes straight into the unfinished start tag, so it must come after open and before any text,
// raw or child of that element.
void XmlBuilder::attribute(std::string_view qualifiedName, std::string_view value)
{
    out_ += ' ';
    out_ += qualifiedName;
    out_ += "=\"";
    appendEscaped(out_, value);
    out_ += '"';
}

void XmlBuilder::text(std::string_view value)
{
    if (value.empty())
        return;  // an empty element stays <x/>
    finishStartTag();
    appendEscaped(out_, value);
}

void XmlBuilder::raw(std::string_view markup)
{
    finishStartTag();
    out_ += markup;
}

void XmlBuilder::close()
{
    // Needs an open element. If nothing was written since its open, the start tag is still
    // unfinished and becomes an empty-element tag.
    const Open element = open_.back();
    if (startTagOpen_) {
        out_ += "/>";
        startTagOpen_ = false;
    } else {
        out_ += "</";
        appendPrefix(element.prefix);
        out_ += element.name;
        out_ += '>';
    }
    // open_.size() is the depth this element was given in open, so the loop drops exactly the
    // bindings it declared, before the element itself is popped.
    const std::size_t depth = open_.size();
    while (!bindings_.empty() && bindings_.back().depth == depth)
        bindings_.pop_back();
    open_.pop_back();
}

namespace {

constexpr std::array<bool, 256> needsEscapeTable()
{
    std::array<bool, 256> table{};
    for (int c = 0; c < 0x20; ++c)
        table[static_cast<std::size_t>(c)] = true;
    for (const unsigned char c : {'<', '>', '&', '"'})
        table[c] = true;
    for (int c = 0x80; c < 0x100; ++c)
        table[static_cast<std::size_t>(c)] = true;  // checked as UTF-8
    return table;
}

// The length of the well-formed UTF-8 sequence at text[at]; throws for anything else, since a
// message body must be UTF-8 and a peer refuses the whole message over one bad byte.
std::size_t utf8SequenceLength(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // Lead bytes 0x80 to 0xC1 give length 0, which covers continuation bytes and overlong two-byte
    // forms. Bytes 0xF5 to 0xFF land in the three-byte branch and are refused by the lead < 0xF5
    // test. For example, C3 A9 is one two-byte character, while a C3 at the end of the text fails
    // the bounds test.
    const std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    bool valid = length != 0 && lead < 0xF5 && at + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k)
        valid = (byte(at + k) & 0xC0) == 0x80;
    if (valid && length == 3)  // no overlong forms, no surrogates
        valid = !(lead == 0xE0 && byte(at + 1) < 0xA0) && !(lead == 0xED && byte(at + 1) > 0x9F);
    // U+FFFE and U+FFFF are not characters XML can carry.
    if (valid && length == 3 && lead == 0xEF && byte(at + 1) == 0xBF && byte(at + 2) >= 0xBE)
        throw SoapError("text holds a character that XML cannot carry");
    if (valid && length == 4)  // no overlong forms, nothing above U+10FFFF
        valid = !(lead == 0xF0 && byte(at + 1) < 0x90) && !(lead == 0xF4 && byte(at + 1) > 0x8F);
    if (!valid)
        throw SoapError("text is not valid UTF-8");
    return length;
}

constexpr auto needsEscape = needsEscapeTable();

}  // namespace

void XmlBuilder::appendEscaped(std::string& out, std::string_view value)
{
    std::size_t plain = 0;
    // plain marks where the run of bytes not yet copied begins. An escape copies that run and then
    // its replacement, so a<b becomes a&lt;b. Carriage return, tab and line feed become character
    // references so that a reader's attribute-value normalisation does not turn them into spaces.
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!needsEscape[static_cast<unsigned char>(value[i])])
            continue;
        const char c = value[i];
        const char* replacement = nullptr;
        switch (c) {
        case '<': replacement = "&lt;"; break;
        case '>': replacement = "&gt;"; break;
        case '&': replacement = "&amp;"; break;
        case '"': replacement = "&quot;"; break;
        case '\r': replacement = "&#13;"; break;
        case '\t': replacement = "&#9;"; break;
        case '\n': replacement = "&#10;"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
                throw SoapError("text holds a control character that XML cannot carry");
            // Bytes from 0x80 up are validated as a whole sequence and then left in the plain run,
            // so they are copied unchanged.
            i += utf8SequenceLength(value, i) - 1;
            continue;
        }
        out.append(value.data() + plain, i - plain);
        out += replacement;
        plain = i + 1;
    }
    out.append(value.data() + plain, value.size() - plain);
}

unsigned XmlBuilder::prefixOf(std::string_view uri)
{
    for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it) {
        if (it->uri == uri)
            return it->prefix;
    }
    return 0;
}

void XmlBuilder::finishStartTag()
{
    if (startTagOpen_) {
        out_ += '>';
        startTagOpen_ = false;
    }
}

void XmlBuilder::appendPrefix(unsigned prefix)
{
    if (prefix == 0)
        return;
    out_ += prefixText(prefix);
    out_ += ':';
}

const std::string& XmlBuilder::prefixText(unsigned prefix)
{
    // Builds the texts lazily up to the number asked for: prefixText(2) on an empty cache adds q0,
    // q1 and q2. q0 is never written, because appendPrefix skips prefix 0.
    while (prefixTexts_.size() <= prefix)
        prefixTexts_.push_back('q' + std::to_string(prefixTexts_.size()));
    return prefixTexts_[prefix];
}

}  // namespace zulka::soap
