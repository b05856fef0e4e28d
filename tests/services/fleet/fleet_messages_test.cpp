// What the fleet service's ports put on the wire and read back.
#include "fleet_fixture.h"
#include "schema_validator.h"

#include "platform/soap/date_time.h"
#include "platform/soap/http_port.h"
#include "platform/soap/redaction.h"
#include "platform/soap/soap_error.h"
#include "platform/soap/soap_message.h"
#include "platform/soap/xml_writer.h"
#include "services/fleet/fleet.h"

#include <sstream>

namespace zulka::services {
namespace {

using namespace fleet;
using interfaces::SiviraFullWebServiceHttpGet;
using interfaces::SiviraFullWebServiceHttpPost;
using interfaces::SiviraFullWebServiceSoap;

class FleetMessages : public RegisteredServices {
protected:
    // Validates only the body against the fleet schema, where an empty string means valid, and
    // prints the envelope when validation fails.
    static void expectValid(const std::string& envelope)
    {
        test::SchemaValidator validator(ZULKA_SCHEMA_DIR "/fleet");
        EXPECT_EQ(validator.bodyErrors("fleet.xsd", envelope), "") << envelope;
    }
    static std::string wrapped(const std::string& operation, const std::string& content)
    {
        // Document-literal form: a q1 wrapper bound to the fleet namespace, with no encodingStyle
        // and with qualified children, unlike the encoded postal-code service.
        return envelopeStart + "<q1:" + operation + " xmlns:q1=\"" + fleetNamespace + "\">" + content + "</q1:" +
               operation + ">" + envelopeEnd;
    }
    const soap::SoapMessages messages;
};

TEST_F(FleetMessages, AutenticarWritesAnEmptySenhaAndCarriesTheOperationsAction)
{
    // senha is empty, yet it is still written, as the self-closing <q1:Senha/>.
    std::string login = "erp", senha;
    void* arguments[] = {&login, &senha};
    const auto request = messages.writeRequest(SiviraFullWebServiceSoap, "Autenticar", arguments);
    // The action is the namespace, then "/", then the operation name.
    EXPECT_EQ(request.action, fleetNamespace + "/Autenticar");
    EXPECT_EQ(request.body, wrapped("Autenticar", "<q1:Login>erp</q1:Login><q1:Senha/>"));
    expectValid(request.body);
}

TEST_F(FleetMessages, RequiredValuesAreAlwaysWrittenAndUnsetTextNever)
{
    std::string login = "erp", senha = "s";
    soap::Owned<Viagem> viagem;
    // exchange puts a fresh Viagem into the Owned handle, which is then passed as the third
    // argument.
    viagem.exchange(std::make_unique<Viagem>());
    // A time given without an offset is written without one, and the -03:00 on the next line is
    // kept as given.
    viagem.get()->setEstimativaInicio(soap::DateTimeHolder::parse("2024-03-01T08:00:00"));
    viagem.get()->setEstimativaFim(soap::DateTimeHolder::parse("2024-03-01T18:00:00-03:00"));
    viagem.get()->setIdentificador("V-1");
    // An explicit nil is written as xsi:nil="true" instead of being left out.
    viagem.get()->setIdTransportadoraNil();
    void* arguments[] = {&login, &senha, &viagem};
    const auto request = messages.writeRequest(SiviraFullWebServiceSoap, "ImportarViagem", arguments);
    // IdCliente was never set and is still written; Placa was never set and is not; the null
    // nillable decimals and dates are nil; the array was never set and is left out.
    EXPECT_EQ(request.body,
              wrapped("ImportarViagem",
                      "<q1:Login>erp</q1:Login><q1:Senha>s</q1:Senha><q1:Viagem><q1:Identificador>V-1</q1:Identificador>"
                      "<q1:EstimativaInicio>2024-03-01T08:00:00</q1:EstimativaInicio>"
                      "<q1:EstimativaFim>2024-03-01T18:00:00-03:00</q1:EstimativaFim>"
                      "<q1:IdCliente>0</q1:IdCliente><q1:IdEmbarcador>0</q1:IdEmbarcador><q1:IdUnidade>0</q1:IdUnidade>"
                      "<q1:IdCooperativa>0</q1:IdCooperativa><q1:IdTransportadora xsi:nil=\"true\"/>"
                      "<q1:TemperaturaMinima>0</q1:TemperaturaMinima><q1:TemperaturaMaxima>0</q1:TemperaturaMaxima>"
                      "<q1:Peso xsi:nil=\"true\"/><q1:Valor xsi:nil=\"true\"/><q1:Cubagem xsi:nil=\"true\"/>"
                      "<q1:ViagemPrioritaria>0</q1:ViagemPrioritaria><q1:QtdCaixas>0</q1:QtdCaixas>"
                      "<q1:PossuiOrdemEspecial>false</q1:PossuiOrdemEspecial><q1:InicioCarregamento xsi:nil=\"true\"/>"
                      "<q1:FimCarregamento xsi:nil=\"true\"/><q1:InicioPreFrio xsi:nil=\"true\"/></q1:Viagem>"));
    expectValid(request.body);

    // A required date that nobody set cannot be written as anything the service would take.
    viagem.get()->setEstimativaFim(nullptr);
    try {
        messages.writeRequest(SiviraFullWebServiceSoap, "ImportarViagem", arguments);
        // Reached only if writeRequest returned without throwing.
        ADD_FAILURE() << "a required date left unset was written";
    } catch (const soap::SoapError& error) {
        // The message names the element but does not show its value.
        EXPECT_STREQ(error.what(), "element EstimativaFim is null but not nillable");
    }
}

TEST_F(FleetMessages, RecipientsOfASchedulingTravelAsRegisteredItems)
{
    programacao schedule;
    schedule.setnrProgramacao("P1");
    schedule.setdtPrevIniCarreg(soap::DateTimeHolder::parse("2024-01-02T03:04:05"));
    schedule.setdtPrevFimCarreg(soap::DateTimeHolder::parse("2024-01-02T03:04:05"));
    schedule.setdtConfirmacao(soap::DateTimeHolder::parse("2024-01-02T03:04:05"));
    soap::ObjectArray<DestinatarioProgramacao> recipients;
    for (const char* client : {"A", "B"}) {
        // emplace_back returns a reference to the new default recipient, which is filled in place.
        auto& recipient = recipients.emplace_back();
        recipient.setdsCliDestino(client);
        recipient.setdtPrevChegada(soap::DateTimeHolder::parse("2024-01-03T00:00:00Z"));
    }
    // The array is moved into the schedule, so recipients is not used after this.
    schedule.setdestinatarios(std::move(recipients));
    const std::string xml = soap::XmlWriter().writeDocument(schedule);
    // A template with a '%' for the client. Each replace below swaps the first '%' that is left,
    // so the first copy gets "A" and the second gets "B".
    const std::string recipient = "<q1:DestinatarioProgramacao><q1:dsCliDestino>%</q1:dsCliDestino>"
                                  "<q1:dtPrevChegada>2024-01-03T00:00:00Z</q1:dtPrevChegada>"
                                  "<q1:vlProdutoDestinatario xsi:nil=\"true\"/></q1:DestinatarioProgramacao>";
    std::string expected = "<q1:destinatarios>" + recipient + recipient + "</q1:destinatarios></q1:programacao>";
    expected.replace(expected.find('%'), 1, "A");
    expected.replace(expected.find('%'), 1, "B");
    // The list must follow dtConfirmacao directly and end the document. Its items are named by the
    // registered item name, and the unset nillable vlProdutoDestinatario is nil.
    EXPECT_NE(xml.find("<q1:dtConfirmacao>2024-01-02T03:04:05</q1:dtConfirmacao>" + expected), std::string::npos) << xml;
}

TEST_F(FleetMessages, StatusVeiculoComesAsTheTypeClassOverSoapAndTheElementClassOverHttp)
{
    // The same three members are used in both answers so that the results can be compared.
    const std::string members = "<Placa>ABC1D23</Placa><Status>Em viagem</Status><CodigoStatus>3</CodigoStatus>";
    const std::string soapAnswer = envelopeStart + "<RetornarStatusVeiculoResponse xmlns=\"" + fleetNamespace +
                                   "\"><RetornarStatusVeiculoResult>" + members +
                                   "</RetornarStatusVeiculoResult></RetornarStatusVeiculoResponse>" + envelopeEnd;
    soap::Owned<StatusVeiculo2> overSoap;
    // Over SOAP the result element is read into the type class StatusVeiculo2.
    messages.readResponse(soapAnswer, SiviraFullWebServiceSoap, "RetornarStatusVeiculo", &overSoap);
    ASSERT_NE(overSoap.get(), nullptr);
    EXPECT_EQ(overSoap.get()->classInfo(), &types::StatusVeiculo2);

    // Over HTTP the answer is bare XML whose root is the StatusVeiculo element.
    const std::string httpAnswer = R"(<?xml version="1.0" encoding="utf-8"?><StatusVeiculo xmlns=")" + fleetNamespace +
                                   "\">" + members + "</StatusVeiculo>";
    for (const auto* port : {&SiviraFullWebServiceHttpGet, &SiviraFullWebServiceHttpPost}) {
        soap::Owned<StatusVeiculo2> overHttp;
        // The HTTP codec reads the element class, which is held through the same StatusVeiculo2
        // handle.
        soap::HttpPortMessages().readResponse(httpAnswer, *port, "RetornarStatusVeiculo", &overHttp);
        ASSERT_NE(overHttp.get(), nullptr);
        EXPECT_EQ(overHttp.get()->classInfo(), &types::StatusVeiculo);
        // Both reads must give the same values, whichever class came back.
        for (const StatusVeiculo2* status : {overSoap.get(), overHttp.get()}) {
            EXPECT_EQ(status->Placa(), "ABC1D23");
            EXPECT_EQ(status->Status(), "Em viagem");
            EXPECT_EQ(status->CodigoStatus(), 3);
        }
    }
}

TEST_F(FleetMessages, AReturnedDataSetIsReadBackAsTheSameDocument)
{
    // The schema and the rows of the data set stand directly in ReturnDataset, as the service
    // writes them, with their own namespaces.
    const std::string dataSet =
        R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:msdata="urn:schemas-microsoft-com:xml-msdata" id="NewDataSet">)"
        R"(<xs:element name="NewDataSet" msdata:IsDataSet="true"><xs:complexType><xs:choice maxOccurs="unbounded">)"
        R"(<xs:element name="Table"><xs:complexType><xs:sequence><xs:element name="CDPROGRAMACAO" type="xs:string" minOccurs="0"/>)"
        R"(</xs:sequence></xs:complexType></xs:element></xs:choice></xs:complexType></xs:element></xs:schema>)"
        R"(<diffgr:diffgram xmlns:diffgr="urn:schemas-microsoft-com:xml-diffgram-v1" xmlns:msdata="urn:schemas-microsoft-com:xml-msdata">)"
        R"(<NewDataSet xmlns=""><Table diffgr:id="Table1" msdata:rowOrder="0"><CDPROGRAMACAO>P&amp;1</CDPROGRAMACAO></Table>)"
        R"(<Table diffgr:id="Table2" msdata:rowOrder="1"><CDPROGRAMACAO>P2</CDPROGRAMACAO></Table></NewDataSet></diffgr:diffgram>)";
    const std::string answer = envelopeStart + "<sgrAdicionarProgramacaoResponse xmlns=\"" + fleetNamespace +
                               "\"><sgrAdicionarProgramacaoResult><ReturnID>7</ReturnID>"
                               "<ReturnDescription>ok</ReturnDescription><ReturnDataset>" +
                               dataSet + "</ReturnDataset></sgrAdicionarProgramacaoResult></sgrAdicionarProgramacaoResponse>" +
                               envelopeEnd;
    soap::Owned<sgrAdicionarProgramacaoResult> result;
    // The answer's ReturnDataset holds the schema and the diffgram exactly as the service writes
    // them.
    messages.readResponse(answer, SiviraFullWebServiceSoap, "sgrAdicionarProgramacao", &result);
    ASSERT_NE(result.get(), nullptr);
    EXPECT_EQ(result.get()->ReturnID(), 7);
    // ReturnDataset and its schema are reached through pointers, so each is checked for null
    // before use.
    ASSERT_NE(result.get()->ReturnDataset(), nullptr);
    ASSERT_NE(result.get()->ReturnDataset()->schema(), nullptr);
    std::ostringstream held;
    // Saves raw, with no declaration and no indentation, so the comparison is byte for byte,
    // including the escaped &amp; in P&amp;1.
    result.get()->ReturnDataset()->schema()->document().save(held, "", pugi::format_raw | pugi::format_no_declaration);
    EXPECT_EQ(held.str(), dataSet);

    // Written again, the data set stands where it stood.
    const std::string written = soap::XmlWriter().writeDocument(*result.get());
    EXPECT_NE(written.find("<q1:ReturnDataset>" + dataSet + "</q1:ReturnDataset>"), std::string::npos) << written;
}

TEST_F(FleetMessages, HttpPortsSendQueryStringsAndFormsWithTheParameterNames)
{
    // Values that need escaping: '&' in the password, a space, a '/' and the non-ASCII 'ã'. The
    // empty Anomalia is still sent.
    std::string login = "erp", senha = "s&gredo", id = "12", identificador = "V 1/ã", anomalia = "";
    void* arguments[] = {&login, &senha, &id, &identificador, &anomalia};
    // '&' becomes %26, 'ã' becomes its UTF-8 bytes %C3%A3, and an empty value leaves "Anomalia=".
    const std::string fields = "Login=erp&Senha=s%26gredo&IdViagem=12&Identificador=V%201%2F%C3%A3&Anomalia=";
    const auto get = soap::HttpPortMessages().writeRequest(SiviraFullWebServiceHttpGet, "CancelarViagemPlanejada", arguments);
    EXPECT_EQ(get.method, "GET");
    // GET puts the fields in a query on the operation's relative path and sends no body.
    EXPECT_EQ(get.path, "/CancelarViagemPlanejada?" + fields);
    EXPECT_EQ(get.body, "");
    const auto post = soap::HttpPortMessages().writeRequest(SiviraFullWebServiceHttpPost, "CancelarViagemPlanejada", arguments);
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.path, "/CancelarViagemPlanejada");
    // POST sends the same field string as a form body on the bare path.
    EXPECT_EQ(post.body, fields);
    EXPECT_EQ(post.contentType, "application/x-www-form-urlencoded");

    // What may be logged of either names the password's field but not its value.
    EXPECT_EQ(soap::redactedFieldsForLog(get.path),
              "/CancelarViagemPlanejada?Login=erp&Senha=***&IdViagem=12&Identificador=V%201%2F%C3%A3&Anomalia=");
    // For the form body, the check is only that no part of the password value is left.
    EXPECT_EQ(soap::redactedFieldsForLog(post.body).find("gredo"), std::string::npos);
}

TEST_F(FleetMessages, ThePasswordReachesNeitherALogNorAnError)
{
    const std::string secret = "Segredo-91";
    std::string login = "erp", senha = secret, placa = "ABC1D23";
    void* arguments[] = {&login, &senha, &placa};
    const auto request = messages.writeRequest(SiviraFullWebServiceSoap, "RetornarStatusVeiculo", arguments);
    // The secret must actually be in the body sent on the wire; otherwise the redaction check
    // below would prove nothing.
    ASSERT_NE(request.body.find(secret), std::string::npos);
    EXPECT_EQ(soap::redactedForLog(request.body).find(secret), std::string::npos);

    // Failures name the element, never what it held.
    const std::vector<std::string> failures = {
        envelopeStart + "<RetornarStatusVeiculoResponse xmlns=\"" + fleetNamespace +
            "\"><RetornarStatusVeiculoResult><CodigoStatus>" + secret +
            "</CodigoStatus></RetornarStatusVeiculoResult></RetornarStatusVeiculoResponse>" + envelopeEnd,
        envelopeStart + "<RetornarStatusVeiculoResponse xmlns=\"urn:other\"><Senha>" + secret +
            "</Senha></RetornarStatusVeiculoResponse>" + envelopeEnd,
        envelopeStart + "<Senha>" + secret,
    };
    // Three answers that must fail: text where CodigoStatus needs an integer, a response in
    // another namespace holding Senha, and a document cut off inside Senha. None of the error
    // messages may contain the secret.
    for (const auto& answer : failures) {
        soap::Owned<StatusVeiculo2> result;
        try {
            messages.readResponse(answer, SiviraFullWebServiceSoap, "RetornarStatusVeiculo", &result);
            // Reached only if the answer was read without an error.
            ADD_FAILURE() << answer;
        } catch (const soap::SoapError& error) {
            EXPECT_EQ(std::string(error.what()).find(secret), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace zulka::services
