// The postal-code service against a peer that gSOAP generated from our WSDL (RPC/encoded), over
// the runtime's transport on a loopback port: every operation once, in-out and output
// parameters read back from the answer.
#include "fleet_fixture.h"
#include "peer_calls.h"

#include "platform/soap/soap_client.h"
#include "platform/soap/variant.h"
#include "services/cep/cep.h"


namespace zulka::services {
namespace {

using namespace cep;
using interfaces::ISDMCep;
using soap::Variant;

// provider is sent as the first argument of every operation that takes one; the peer echoes it, so
// expected texts begin with dspCep.
class CepPeer : public RegisteredServices {
protected:
    std::string provider = "dspCep";
};

TEST_F(CepPeer, EveryOperationRoundTripsThroughAGeneratedServer)
{
    // Each entry pairs an operation name with a call. test::callEveryOperation runs the calls
    // against the generated peer, whose path comes from ZULKA_CEP_PEER.
    const test::PeerCalls calls = {
        {"AS_ApplyUpdates",
         [&](soap::SoapClient& client) {
             // arguments follow the operation's parameter order. outputs runs parallel to them: a
             // non-null entry receives that in-out or output parameter from the answer, and a null
             // entry marks an input only.
             Variant delta = std::string("d"), ownerData = std::int64_t{5}, result;
             std::int32_t maxErrors = 2, errorCount = 0;
             void* arguments[] = {&provider, &delta, &maxErrors, &ownerData, &errorCount};
             void* outputs[] = {nullptr, nullptr, nullptr, &ownerData, &errorCount};
             client.call(ISDMCep, "AS_ApplyUpdates", arguments, &result, outputs);
             EXPECT_EQ(result, Variant(std::string("dspCep applied a delta")));
             EXPECT_EQ(ownerData, Variant(std::string("other")));  // a long is no int to the peer
             // The peer answers MaxErrors + 1, so the 2 sent becomes 3.
             EXPECT_EQ(errorCount, 3);
         }},
        {"AS_GetRecords",
         [&](soap::SoapClient& client) {
             // recsOut goes out as 0 and must come back as 21 × 2 = 42. The command's quotes and
             // '<' must reach the peer intact to be echoed in the result.
             std::int32_t count = 21, options = 4, recsOut = 0;
             std::string command = "select * from cep where uf = 'SP' and n < 3";
             Variant params = std::string("p <&>"), ownerData, result;
             void* arguments[] = {&provider, &count, &options, &command, &params, &ownerData, &recsOut};
             void* outputs[] = {nullptr, nullptr, nullptr, nullptr, &params, &ownerData, &recsOut};
             client.call(ISDMCep, "AS_GetRecords", arguments, &result, outputs);
             EXPECT_EQ(result, Variant("dspCep|4|" + command));
             // The XML-special characters in the variant survive both directions of escaping, with
             // the peer's "string " prefix added.
             EXPECT_EQ(params, Variant(std::string("string p <&>")));
             EXPECT_EQ(ownerData, Variant());  // sent nil, answered nil
             EXPECT_EQ(recsOut, 42);
         }},
        {"AS_DataRequest",
         [&](soap::SoapClient& client) {
             // A boolean variant is enough here, since the peer only reports whether Data was
             // non-nil.
             Variant data = true, result;
             void* arguments[] = {&provider, &data};
             client.call(ISDMCep, "AS_DataRequest", arguments, &result);
             EXPECT_EQ(result, Variant(std::string("dspCep with data")));
         }},
        {"AS_GetProviderNames",
         [&](soap::SoapClient& client) {
             Variant result;
             // The operation takes no parameters, so the arguments list is empty.
             client.call(ISDMCep, "AS_GetProviderNames", {}, &result);
             EXPECT_EQ(result, Variant(std::string("dspCep")));
         }},
        {"AS_GetParams",
         [&](soap::SoapClient& client) {
             // A one-space string must keep its space. The peer's "string " prefix plus that space
             // gives two trailing spaces.
             Variant ownerData = std::string(" "), result;
             void* arguments[] = {&provider, &ownerData};
             void* outputs[] = {nullptr, &ownerData};
             client.call(ISDMCep, "AS_GetParams", arguments, &result, outputs);
             EXPECT_EQ(result, Variant(std::string("dspCep")));
             EXPECT_EQ(ownerData, Variant(std::string("string  ")));
         }},
        {"AS_RowRequest",
         [&](soap::SoapClient& client) {
             // A negative request type must survive as -7. The double owner data only has to
             // arrive non-nil for the peer to report it.
             Variant row = std::string("r1"), ownerData = 0.5, result;
             std::int32_t requestType = -7;
             void* arguments[] = {&provider, &row, &requestType, &ownerData};
             void* outputs[] = {nullptr, nullptr, nullptr, &ownerData};
             client.call(ISDMCep, "AS_RowRequest", arguments, &result, outputs);
             EXPECT_EQ(result, Variant(std::string("string r1")));
             EXPECT_EQ(ownerData, Variant(std::string("dspCep -7 with owner data")));
         }},
        {"AS_Execute",
         [&](soap::SoapClient& client) {
             std::string command = "commit";
             Variant params, ownerData = std::string("o");
             void* arguments[] = {&provider, &command, &params, &ownerData};
             void* outputs[] = {nullptr, nullptr, &params, &ownerData};
             // The result pointer is null because AS_Execute returns nothing; Params and OwnerData
             // are read only through outputs.
             client.call(ISDMCep, "AS_Execute", arguments, nullptr, outputs);
             EXPECT_EQ(params, Variant(std::string("dspCep: commit")));
             EXPECT_EQ(ownerData, Variant(std::string("string o")));
         }},
        {"ConsultaCep",
         [&](soap::SoapClient& client) {
             std::string hash = "h#1", cepCode = "01310-100", info;
             void* arguments[] = {&hash, &cepCode, &info};
             // The encoded array of records is read into an ObjectArray, one CepStruct per
             // element.
             soap::ObjectArray<CepStruct> records;
             client.call(ISDMCep, "ConsultaCep", arguments, &records);
             ASSERT_EQ(records.size(), 1u);
             EXPECT_EQ(records[0]->cep(), "01310-100");
             EXPECT_EQ(records[0]->endereco(), "hash h#1");
             EXPECT_EQ(records[0]->bairro(), "sem info");  // the empty pInfo arrived
             EXPECT_EQ(records[0]->nome_munic(), "São Paulo");
         }},
        {"ConsultaEndereco",
         [&](soap::SoapClient& client) {
             // bairro is sent empty and must come back empty in every record.
             std::string hash = "h", endereco = "Rua Augusta", bairro = "", municipio = "São Paulo", uf = "SP",
                         info = "i";
             std::int32_t limit = 3;
             void* arguments[] = {&hash, &endereco, &bairro, &municipio, &uf, &limit, &info};
             soap::ObjectArray<CepStruct> records;
             client.call(ISDMCep, "ConsultaEndereco", arguments, &records);
             ASSERT_EQ(records.size(), 3u);
             EXPECT_EQ(records[2]->endereco(), "Rua Augusta 2");
             EXPECT_EQ(records[2]->bairro(), "");
             EXPECT_EQ(records[2]->nome_munic(), "São Paulo/SP/h/i");
         }},
    };
    // Every entry of calls runs once against the peer, each through a client that the helper
    // supplies.
    test::callEveryOperation(ISDMCep, ZULKA_CEP_PEER, calls);
}

}  // namespace
}  // namespace zulka::services
