// The meat-traceability reader: document style without a SOAP action, its document as text.
#include "fleet_fixture.h"

#include "platform/soap/redaction.h"
#include "platform/soap/soap_message.h"
#include "services/meatreader/meatreader.h"

namespace zulka::services {
namespace {

using meatreader::interfaces::LeitorCarnesWS;

// The namespace that the registration must report, and that qualifies the operation wrapper and
// each parameter element of the request.
const std::string readerNamespace = "http://leitorcarnes.invalid/";

TEST_F(RegisteredServices, MeatReaderSendsItsDocumentAsEscapedTextWithoutAnAction)
{
    // The registration must be document style, UTF-8 and have an empty method table, and the
    // request below is expected to go out with an empty action.
    const auto& registration = soap::invokableClassRegistry().get(LeitorCarnesWS);
    EXPECT_EQ(LeitorCarnesWS.guid, "{A48CE8A4-A109-2C0F-7C19-6F8A7CD753CD}");
    EXPECT_EQ(registration.ns, readerNamespace);
    EXPECT_EQ(registration.encoding, "UTF-8");
    EXPECT_TRUE(registration.document);
    EXPECT_TRUE(registration.methods.empty());

    // The document holds raw markup with quotes and an ampersand, which must reach the wire
    // escaped as text. The password is left empty and is written as an empty element.
    std::string document = R"(<caixa lote="L&1"><peso>12.5</peso></caixa>)", company = "77", senha;
    // writeRequest takes the arguments by position, as pointers, in the order document, company
    // code, password.
    void* arguments[] = {&document, &company, &senha};
    const auto request = soap::SoapMessages().writeRequest(LeitorCarnesWS, "xml", arguments);
    EXPECT_EQ(request.action, "");
    EXPECT_EQ(request.body, envelopeStart + R"(<q1:xml xmlns:q1="http://leitorcarnes.invalid/">)"
                                            R"(<q1:xml>&lt;caixa lote=&quot;L&amp;1&quot;&gt;&lt;peso&gt;12.5&lt;/peso&gt;&lt;/caixa&gt;</q1:xml>)"
                                            R"(<q1:codigoEmpresa>77</q1:codigoEmpresa><q1:senha/></q1:xml>)" +
                                envelopeEnd);

    // The array holds the address of senha, so this new value reaches the second request without
    // rebuilding the arguments.
    senha = "Segredo-77";
    const auto withPassword = soap::SoapMessages().writeRequest(LeitorCarnesWS, "xml", arguments);
    EXPECT_EQ(soap::redactedForLog(withPassword.body).find("Segredo-77"), std::string::npos);

    std::string answer;
    // The result arrives escaped, and the reader must hand back the unescaped markup as a plain
    // string.
    soap::SoapMessages().readResponse(envelopeStart + R"(<xmlResponse xmlns="http://leitorcarnes.invalid/">)"
                                                      R"(<xmlResult>&lt;ok/&gt;</xmlResult></xmlResponse>)" +
                                          envelopeEnd,
                                      LeitorCarnesWS, "xml", &answer);
    EXPECT_EQ(answer, "<ok/>");
}

}  // namespace
}  // namespace zulka::services
