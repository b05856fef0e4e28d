// Files uploaded through the NF-e, MDF-e and CT-e services: each travels whole as the Base64 text
// of one element, over the transport to a server on the loopback address, which answers with a
// token as the services do.
#include "fiscal_fixture.h"
#include "loopback_server.h"

#include "platform/soap/soap_client.h"
#include "platform/soap/xml_reader.h"
#include "platform/soap/xml_tree.h"
#include "services/contracts/contracts.h"
#include "services/cte/cte.h"
#include "services/mdfe/mdfe.h"
#include "services/nfe/nfe.h"

#include <random>

namespace zulka::services::fiscal_test {
namespace {

using test::HttpRequest;
using test::LoopbackServer;

// The generator is seeded with the size, so each case always sends the same bytes and cases of
// different sizes send different ones; size 0 gives an empty file.
soap::ByteArray sampleFile(std::size_t size)
{
    std::mt19937 random(static_cast<std::uint32_t>(size));
    soap::ByteArray bytes(size);
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(random());
    return bytes;
}

// Reads the file back from the request's parameter element as the runtime reads a file.
soap::ByteArray fileInRequest(const std::string& body, std::string_view operation, std::string_view param)
{
    // The root's first element and that element's first element are the SOAP body and the
    // operation wrapper. The wrapper must hold exactly one element, the file parameter.
    const soap::XmlTree tree(body);
    const auto* wrapper = tree.root().firstElement()->firstElement();
    EXPECT_TRUE(wrapper->is(serviceNs, operation));
    const auto* element = wrapper->firstElement();
    EXPECT_NE(element, nullptr);
    EXPECT_TRUE(element->is(serviceNs, param));
    EXPECT_EQ(element->nextElement(), nullptr);
    soap::ByteArray bytes;
    // readValue decodes the element's Base64 text into bytes, reading it as a Bytes member of the
    // stream-body type as the client runtime reads a file.
    soap::XmlReader().readValue(*element, {soap::MemberKind::Bytes, &contracts::types::StreamBody, &bytes});
    return bytes;
}

class Uploads : public FiscalTest {};

TEST_F(Uploads, EveryUploadOperationCarriesItsFileWholeAsBase64)
{
    // The handler takes the operation name from the quoted SOAPAction header: everything after its
    // last '/', minus the closing quote. A header ending in /EnviarCTe" yields EnviarCTe. The
    // answer's token carries the request body's size.
    LoopbackServer server([](const HttpRequest& request) {
        const auto start = request.headers.at("soapaction").rfind('/') + 1;
        const std::string operation =
            request.headers.at("soapaction").substr(start, request.headers.at("soapaction").size() - start - 1);
        return LoopbackServer::response(
            200, "text/xml; charset=utf-8",
            answer(operation, R"(<a:CodigoMensagem>200</a:CodigoMensagem><a:Objeto>token-)" +
                                  std::to_string(request.body.size()) + R"(</a:Objeto><a:Status>true</a:Status>)"));
    });
    // One transport serves every case, while each case gets its own client and URL.
    soap::HttpTransport transport;
    const struct {
        const soap::InterfaceInfo& info;
        const char* operation;
        const char* param;
        std::size_t size;
    } cases[] = {
        {nfe::interfaces::INFe, "EnviarArquivoXMLNFe", "arquivo", 5 * 1024 * 1024},
        {nfe::interfaces::INFe, "EnviarXMLNotaFiscal", "arquivo", 1},
        {nfe::interfaces::INFe, "EnviarStreamImagemCanhoto", "imagem", 2},
        {nfe::interfaces::INFe, "EnviarStreamImagemOcorrencia", "imagem", 0},
        {mdfe::interfaces::IMDFe, "EnviarArquivoXMLMDFe", "arquivo", 4099},
        {cte::interfaces::ICTe, "EnviarArquivoXMLCTe", "arquivo", 3},
    };
    // server.requests() keeps every request since the server started, so after the n-th call there
    // must be exactly n, and back() is the one just sent.
    std::size_t calls = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        // substr(1) drops the interface name's first letter, so INFe is served at /NFe.svc and
        // ICTe at /CTe.svc.
        soap::SoapClient client(server.url("/" + std::string(c.info.name).substr(1) + ".svc"), transport);
        soap::ByteArray file = sampleFile(c.size);
        void* const arguments[] = {&file};
        soap::Owned<contracts::RetornoOfstring2> result;
        // The single argument is the file. The result lands in an owned RetornoOfstring2 that the
        // client fills from the answer.
        client.call(c.info, c.operation, arguments, static_cast<soap::OwnedStorage*>(&result));

        const auto requests = server.requests();
        ASSERT_EQ(requests.size(), ++calls);
        const HttpRequest& sent = requests.back();
        EXPECT_EQ(sent.headers.at("soapaction"),
                  "\"http://tempuri.org/" + std::string(c.info.name) + "/" + c.operation + "\"");
        // This compares the whole byte array, so it catches a dropped, padded or altered byte,
        // including in the 0- and 1-byte cases.
        EXPECT_TRUE(fileInRequest(sent.body, c.operation, c.param) == file) << "the file changed on the way";
        ASSERT_NE(result.get(), nullptr);
        EXPECT_TRUE(result.get()->Status());
        // The token repeats the size of the body the server received. This ties the parsed answer
        // to the request just sent rather than to an earlier one.
        EXPECT_EQ(result.get()->Objeto(), "token-" + std::to_string(sent.body.size()));
    }
    // Base64 of 5 MB: four characters for every three bytes, in one element.
    EXPECT_GT(server.requests().front().body.size(), (5u * 1024 * 1024 + 2) / 3 * 4);
}

}  // namespace
}  // namespace zulka::services::fiscal_test
