// How the fleet service is registered: its three ports, its member rule, its item names, its
// pairs of classes of one XML name, and its types kept apart from the shared catalog's.
#include "fleet_fixture.h"
#include "registration_order.h"

#include "platform/soap/invokable_registry.h"
#include "platform/soap/type_registry.h"
#include "services/contracts/contracts.h"
#include "services/fleet/fleet.h"

#include <set>
#include <string>
#include <vector>

namespace zulka::services {
namespace {

namespace types = fleet::types;
using soap::mfNillable;
using soap::mfOptional;
using soap::mfReference;

// References to the two process-wide registries, which registerAll fills in SetUpTestSuite and
// unregisterAll clears after the suite.
class FleetRegistration : public RegisteredServices {
protected:
    const soap::TRemotableTypeRegistry& registry = soap::remotableTypeRegistry();
    const soap::TInvokableClassRegistry& interfaces = soap::invokableClassRegistry();
};

// Each operation as "name(parameter type, ...) result", from the interface's descriptor.
std::vector<std::string> signatures(const soap::InterfaceInfo& info)
{
    std::vector<std::string> out;
    for (const auto& operation : info.operations) {
        std::string text = std::string(operation.name) + "(";
        // Each parameter adds "name type, ", including after the last one, so Autenticar reads
        // "Autenticar(Login scalar, Senha scalar, ) Retorno". A parameter with no class type shows
        // as scalar.
        for (const auto& param : operation.params)
            text += std::string(param.name) + " " + (param.type != nullptr ? std::string(param.type->name) : "scalar") + ", ";
        // Three cases: "none" when there is no result descriptor, the class name when the result
        // has a type, and "scalar" otherwise. GravarLog, for example, ends in ") none".
        text += ") " + (operation.result == nullptr                ? std::string("none")
                        : operation.result->type != nullptr ? std::string(operation.result->type->name)
                                                            : std::string("scalar"));
        out.push_back(text);
    }
    return out;
}

TEST_F(FleetRegistration, ThreePortsInOneNamespaceWithoutMethodInformation)
{
    // One row per port: its expected GUID, operation count, style, HTTP method and Autenticar
    // action (null when the port has none).
    const struct {
        const soap::InterfaceInfo* info;
        const char* guid;
        std::size_t operations;
        bool document;
        const char* httpMethod;
        const char* autenticarAction;
    } ports[] = {
        {&fleet::interfaces::SiviraFullWebServiceSoap, "{E24CA0A5-92F0-51BF-1AA6-0E95E3A55D99}", 27, true, "", "/Autenticar"},
        {&fleet::interfaces::SiviraFullWebServiceHttpGet, "{B967EE7D-5068-8102-A688-E873E4CF59D9}", 11, false, "GET", nullptr},
        {&fleet::interfaces::SiviraFullWebServiceHttpPost, "{6C49A10C-1583-6431-6EDC-3E776CC236E0}", 11, false, "POST", nullptr},
    };
    for (const auto& port : ports) {
        // Tags any failure in this iteration with the port's name.
        SCOPED_TRACE(std::string(port.info->name));
        const auto& registration = interfaces.get(*port.info);
        EXPECT_EQ(port.info->guid, port.guid);
        EXPECT_EQ(port.info->operations.size(), port.operations);
        EXPECT_EQ(registration.ns, fleetNamespace);
        EXPECT_EQ(registration.encoding, "utf-8");
        // Only the SOAP port is document style; the two HTTP ports are not.
        EXPECT_EQ(registration.document, port.document);
        // Empty for the SOAP port, and the verb to use for each HTTP port.
        EXPECT_EQ(registration.httpMethod, port.httpMethod);
        EXPECT_TRUE(registration.methods.empty());
        // Only the SOAP port has actions, joined with "/" rather than the "#" the postal-code
        // service uses; the HTTP ports give an empty action.
        EXPECT_EQ(registration.soapAction("Autenticar"),
                  port.autenticarAction != nullptr ? fleetNamespace + port.autenticarAction : "");
        for (const auto& operation : port.info->operations) {
            // The ASSERT guards params[1] below, and it stops only the current port's loop body.
            ASSERT_GE(operation.params.size(), 2u) << operation.name;
            EXPECT_EQ(operation.params[0].name, "Login");
            EXPECT_EQ(operation.params[1].name, "Senha");
        }
    }
    // The HTTP ports carry the same eleven operations, every parameter as text, and answer with
    // the element classes and the arrays that share their XML names with the SOAP port's.
    const auto get = signatures(fleet::interfaces::SiviraFullWebServiceHttpGet);
    // The GET and POST ports must match signature for signature, in the same order.
    EXPECT_EQ(get, signatures(fleet::interfaces::SiviraFullWebServiceHttpPost));
    const std::vector<std::string> expected = {
        "sgrCancelaProgramacao(Login scalar, Senha scalar, CNPJUnidade scalar, IdUnidade scalar, cdProgramacao scalar, "
        "cdMotivoCancelaProg scalar, dsDetalhamentoCancela scalar, dsEmail scalar, ) sgrCancelaProgramacaoResult",
        "sgrRetornaReservasCliente(Login scalar, Senha scalar, CNPJUnidade scalar, IdUnidade scalar, dtInicial scalar, "
        "dtFinal scalar, ) sgrRetornaReservasClienteResult",
        "Autenticar(Login scalar, Senha scalar, ) Retorno",
        "GravarLog(Login scalar, Senha scalar, Texto scalar, Arquivo scalar, ) none",
        "RetornarViagemDevolucao(Login scalar, Senha scalar, CNPJEmissor scalar, viagemFechadas scalar, "
        "viagensCanceladas scalar, periodoHoras scalar, ) ArrayOfRetornoDevolucao",
        "CancelarViagem(Login scalar, Senha scalar, IdViagem scalar, Identificador scalar, Cnpj scalar, Anomalia scalar, ) Retorno",
        "RetornarAnomalias(Login scalar, Senha scalar, CNPJEmissor scalar, viagemFechadas scalar, viagensCanceladas scalar, "
        "periodoHoras scalar, ) ArrayOfAnomalia",
        "RetornarNFsEntregues(Login scalar, Senha scalar, CNPJEmissor scalar, viagemFechadas scalar, periodoHoras scalar, ) "
        "ArrayOfNotaEntregue",
        "RetornarStatusVeiculo(Login scalar, Senha scalar, Placa scalar, ) StatusVeiculo",
        "ConsultarPlacaDisponivel(Login scalar, Senha scalar, Placa scalar, ) StatusVeiculo",
        "CancelarViagemPlanejada(Login scalar, Senha scalar, IdViagem scalar, Identificador scalar, Anomalia scalar, ) Retorno",
    };
    // A vector comparison, so both the set of eleven operations and their order are checked.
    EXPECT_EQ(get, expected);
    // On the HTTP ports every parameter is sent as a string.
    for (const auto& operation : fleet::interfaces::SiviraFullWebServiceHttpGet.operations) {
        for (const auto& param : operation.params)
            EXPECT_EQ(param.kind, soap::MemberKind::String) << operation.name << " " << param.name;
        // Object results must be the element classes, whose names in this service carry no '2';
        // the '2' names are the SOAP port's type classes.
        if (operation.result != nullptr && operation.result->kind == soap::MemberKind::Object) {
            EXPECT_EQ(operation.result->type->name.find('2'), std::string_view::npos) << operation.name;
        }
    }
    // One pair of the rule above: the same operation answers with Retorno over HTTP and Retorno2
    // over SOAP.
    EXPECT_EQ(fleet::interfaces::SiviraFullWebServiceHttpGet.operation("Autenticar")->result->type, &types::Retorno);
    EXPECT_EQ(fleet::interfaces::SiviraFullWebServiceSoap.operation("Autenticar")->result->type, &types::Retorno2);
}

TEST_F(FleetRegistration, MembersFollowTheServicesOwnRule)
{
    // Finds a member's flags by name. For an absent member it records a failure and returns -1, so
    // the case still reaches a comparison.
    const auto flagsOf = [](const soap::ClassInfo& info, std::string_view member) {
        for (const auto& m : info.members) {
            if (m.name == member)
                return static_cast<int>(m.flags);
        }
        ADD_FAILURE() << info.name << " has no member " << member;
        return -1;
    };
    const struct {
        const soap::ClassInfo* info;
        const char* member;
        int flags;
    } cases[] = {
        {&types::Viagem, "Placa", mfOptional},                // text: optional, not nillable
        {&types::Viagem, "Entregas", mfOptional},             // array
        {&types::Viagem, "IdCliente", mfNillable},            // int?: required, nillable
        {&types::Viagem, "ViagemPrioritaria", 0},             // int: required
        {&types::Viagem, "PossuiOrdemEspecial", 0},           // boolean
        {&types::Viagem, "EstimativaInicio", 0},              // dateTime
        {&types::Viagem, "InicioCarregamento", mfNillable},   // dateTime?
        {&types::programacao, "vlPeso", mfNillable},          // decimal?
        {&types::CoordenadaRoteiro, "Latitude", 0},           // decimal
        {&types::Item, "Sequencia", 0},                       // unsignedByte
        {&types::Entrega, "Sequencia", 0},                    // short
        {&types::sgrAdicionarProgramacaoResult, "ReturnDataset", mfOptional},  // object
        {&types::ReturnDataset, "schema", mfReference | soap::mfInline},       // required document
        {&types::ReturnDataset2, "schema", mfReference | soap::mfInline},
    };
    // The streamed class and member names identify which case failed.
    for (const auto& c : cases)
        EXPECT_EQ(flagsOf(*c.info, c.member), c.flags) << c.info->name << "." << c.member;

    // Companions exist exactly for the optional members.
    fleet::Viagem viagem;
    // A new Viagem reports its optional Placa as unspecified.
    EXPECT_FALSE(viagem.Placa_Specified());
    // Setting even an empty string marks Placa as specified, so presence is tracked apart from the
    // value.
    viagem.setPlaca("");
    EXPECT_TRUE(viagem.Placa_Specified());
    // IdCliente is nillable but not optional, so its companion is a nil marker rather than a
    // Specified flag.
    viagem.setIdClienteNil();
    EXPECT_TRUE(viagem.IdCliente_Nil());
}

TEST_F(FleetRegistration, SixArrayMembersRegisterTheirItemNamesAndThreeDoNot)
{
    // Collects "Class.member=itemName" for each member whose registration carries a non-empty item
    // name.
    std::set<std::string> registered;
    for (const auto* info : fleet::classes()) {
        const auto& registration = registry.get(*info);
        for (std::size_t i = 0; i < info->members.size(); ++i) {
            // itemNames is indexed in parallel with the class's members.
            if (!registration.itemNames[i].empty())
                registered.insert(std::string(info->name) + "." + std::string(info->members[i].name) + "=" +
                                  registration.itemNames[i]);
        }
    }
    const std::set<std::string> expected = {
        "sgrRetornaReservasCliente.Table=Table1",
        "programacao.destinatarios=DestinatarioProgramacao",
        "Anomalia.ItensDevolvidos=ItemAnomalia",
        "RoteiroViagem.Coordenadas=CoordenadaRoteiro",
        "ViagemPlanejada.Entregas=EntregaPlanejada",
        "RetornoDevolucao.ItensDevolvidos=ItemDevolucao",
    };
    // An exact set comparison, so any extra registered item name fails the test as well.
    EXPECT_EQ(registered, expected);
    // The others' items take the item type's XML name, as the service describes them.
    EXPECT_EQ(types::ArrayOfEntrega.itemName, "Entrega");
    // These arrays carry the item name in their own descriptor instead of in the registry.
    EXPECT_EQ(types::ArrayOfNotaFiscal.itemName, "NotaFiscal");
    EXPECT_EQ(types::ArrayOfItem.itemName, "Item");

    // Each is registered right after its class, before the next type.
    std::size_t itemNames = 0;
    // An empty string means no ordering fault. The call also counts the item-name registrations it
    // walked, and that count must match the six in the set above.
    EXPECT_EQ(test::registrationOrderFault(registry, fleet::allTypes(), itemNames), "");
    EXPECT_EQ(itemNames, 6u);
}

TEST_F(FleetRegistration, ClassesOfOneXmlNameShareItsRegistration)
{
    const struct {
        const soap::TypeInfo* first;
        const soap::TypeInfo* second;
        const char* xmlName;
    } pairs[] = {
        {&types::sgrRetornaReservasClienteResult2, &types::sgrRetornaReservasClienteResult, "sgrRetornaReservasClienteResult"},
        {&types::Retorno2, &types::Retorno, "Retorno"},
        {&types::sgrCancelaProgramacaoResult2, &types::sgrCancelaProgramacaoResult, "sgrCancelaProgramacaoResult"},
        {&types::StatusVeiculo2, &types::StatusVeiculo, "StatusVeiculo"},
        {&types::ArrayOfAnomalia2, &types::ArrayOfAnomalia, "ArrayOfAnomalia"},
        {&types::ArrayOfNotaEntregue2, &types::ArrayOfNotaEntregue, "ArrayOfNotaEntregue"},
        {&types::ArrayOfRetornoDevolucao2, &types::ArrayOfRetornoDevolucao, "ArrayOfRetornoDevolucao"},
        {&types::ReturnDataset, &types::ReturnDataset2, "ReturnDataset"},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.xmlName);
        // findAll returns both registrations of one XML name in the order they are kept, and find
        // returns the first of them. For ReturnDataset the first is the class without the '2'.
        const auto all = registry.findAll(fleetNamespace, pair.xmlName);
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[0]->type, pair.first);
        EXPECT_EQ(all[1]->type, pair.second);
        EXPECT_EQ(registry.find(fleetNamespace, pair.xmlName)->type, pair.first);
    }
    // Only the four answer types have an element class: 31 type classes, 35 classes in all.
    EXPECT_EQ(fleet::classes().size(), 35u);
}

TEST_F(FleetRegistration, FleetTypesAreNotTheCargoFamilysTypesOfTheSameNames)
{
    // The shared catalog has its own Viagem, NotaFiscal and ArrayOfNotaFiscal, in its own
    // namespaces and with other members; each XML name resolves within its namespace.
    for (const char* name : {"Viagem", "NotaFiscal", "ArrayOfNotaFiscal"}) {
        SCOPED_TRACE(name);
        // Our type is resolved through the fleet namespace and must carry the same class name.
        const auto* ours = registry.find(fleetNamespace, name);
        ASSERT_NE(ours, nullptr);
        EXPECT_EQ(ours->type->name, name);
        std::size_t catalogTypes = 0;
        // Each catalog type with this XML name must be a different descriptor, registered under a
        // URI other than the fleet namespace. A lookup by that URI must resolve within it.
        for (const auto* type : contracts::allTypes()) {
            if (type->xmlName != name)
                continue;
            ++catalogTypes;
            EXPECT_NE(type, ours->type);
            const auto& theirs = registry.get(*type);
            EXPECT_NE(theirs.uri, fleetNamespace);
            EXPECT_EQ(registry.find(theirs.uri, name)->uri, theirs.uri);
        }
        // Guarantees the loop compared at least one catalog type.
        EXPECT_GE(catalogTypes, 1u);
    }
    // The two Viagem classes also differ in member count, and ours starts with Identificador.
    EXPECT_NE(types::Viagem.members.size(), contracts::types::Viagem2.members.size());
    EXPECT_EQ(types::Viagem.members[0].name, "Identificador");
}

}  // namespace
}  // namespace zulka::services
