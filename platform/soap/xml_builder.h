#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zulka::soap {

inline constexpr std::string_view xsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr std::string_view xsdNamespace = "http://www.w3.org/2001/XMLSchema";

// Appends XML to a string. Element namespaces are given by URI; each URI gets a prefix (q1, q2,
// ...) declared on the first element that needs it and kept for that element's subtree. An
// element in no namespace gets no prefix. Names and URIs handed in must outlive the element.
class XmlBuilder {
public:
    explicit XmlBuilder(std::string& out) : out_(out) {}

    // Opens `<prefix:name`, declaring the prefix of uri and of each URI in alsoDeclare (the
    // namespaces of its children) when not yet in scope. Attributes may follow until the first
    // content or end.
    void open(std::string_view uri, std::string_view name,
              std::initializer_list<std::string_view> alsoDeclare = {})
    {
        open(uri, name, std::span<const std::string_view>(alsoDeclare.begin(), alsoDeclare.size()));
    }
    void open(std::string_view uri, std::string_view name,
              std::span<const std::string_view> alsoDeclare);
    // An attribute whose name the caller has spelt out (`xsi:nil`, `xmlns:xsi`).
    void attribute(std::string_view qualifiedName, std::string_view value);
    void text(std::string_view value);
    void raw(std::string_view markup);
    // Closes the innermost element, as `<x/>` when it got no content.
    void close();

    // Escapes text for element content and attribute values.
    static void appendEscaped(std::string& out, std::string_view value);

private:
    struct Binding {
        std::string_view uri;
        unsigned prefix;
        std::size_t depth;
    };
    struct Open {
        unsigned prefix;  // 0: no prefix
        std::string_view name;
    };

    unsigned prefixOf(std::string_view uri);
    void finishStartTag();
    void appendPrefix(unsigned prefix);
    const std::string& prefixText(unsigned prefix);

    std::string& out_;
    std::vector<Binding> bindings_;
    std::vector<Open> open_;
    unsigned nextPrefix_ = 1;
    std::vector<std::string> prefixTexts_;  // "q<n>" by n, built once
    bool startTagOpen_ = false;
};

}  // namespace zulka::soap
