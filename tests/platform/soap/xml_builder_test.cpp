#include "platform/soap/soap_error.h"
#include "platform/soap/xml_builder.h"

#include <gtest/gtest.h>

namespace zulka::soap {
namespace {

TEST(XmlBuilder, EscapesMarkupAndKeepsUtf8)
{
    std::string out;
    XmlBuilder::appendEscaped(out, "a<b>&\"c\"\r\n\tção €𝄞");
    EXPECT_EQ(out, "a&lt;b&gt;&amp;&quot;c&quot;&#13;&#10;&#9;ção €𝄞");
}

TEST(XmlBuilder, RefusesTextXmlCannotCarry)
{
    for (const char* text : {"\x01", "bad \xC3 end", "\xC3\x28", "\xE0\x80\xAF", "\xED\xA0\x80",
                             "\xF4\x90\x80\x80", "\xC0\xAF", "caf\xE9"}) {
        SCOPED_TRACE(text);
        std::string out;
        EXPECT_THROW(XmlBuilder::appendEscaped(out, text), SoapError);
    }
}

TEST(XmlBuilder, DeclaresEachNamespaceOnceWhereItIsFirstNeeded)
{
    std::string out;
    XmlBuilder xml(out);
    xml.open("urn:a", "Root", {"urn:b"});
    xml.open("urn:b", "Child");
    xml.text("x");
    xml.close();
    xml.open("", "Plain");
    xml.close();
    xml.open("urn:c", "Other");
    xml.close();
    xml.close();
    EXPECT_EQ(out, R"(<q1:Root xmlns:q1="urn:a" xmlns:q2="urn:b"><q2:Child>x</q2:Child><Plain/>)"
                   R"(<q3:Other xmlns:q3="urn:c"/></q1:Root>)");
}

}  // namespace
}  // namespace zulka::soap
