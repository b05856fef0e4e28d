// What the NF-e, MDF-e and CT-e contracts record in the two registries when the library loads.
#include "fiscal_fixture.h"
#include "param_record.h"

#include "services/contracts/contracts.h"
#include "services/cte/cte.h"
#include "services/mdfe/mdfe.h"
#include "services/nfe/nfe.h"

#include <algorithm>
#include <set>
#include <span>

namespace zulka::services::fiscal_test {
namespace {

using soap::mfNillable;
using soap::mfOptional;
using soap::TypeCategory;

// Both members are references to the process-wide registries that library load fills, so every
// test reads the live registrations rather than copies; serviceNs, dataContract, messageNs and
// arraysNs come from the fixture header.
class Registration : public FiscalTest {
protected:
    const soap::TInvokableClassRegistry& interfaces = soap::invokableClassRegistry();
    const soap::TRemotableTypeRegistry& types = soap::remotableTypeRegistry();
};

// For each interface this checks its GUID, its service namespace, its utf-8 document-style binding
// with no HTTP method, its operation count and the operations at sampled positions, which pins the
// table's order. For every operation it then checks the SOAP action and the result naming.
TEST_F(Registration, InterfacesCarryTheirGuidNamespaceActionsAndOperationsInOrder)
{
    // One row per interface: the expected GUID, the operation count and a few (position, name)
    // pairs; for example, position 33 of INFe is its last operation.
    const struct {
        const soap::InterfaceInfo& info;
        const char* guid;
        std::size_t operations;
        // Operations at a few positions of the table, from 0.
        std::vector<std::pair<std::size_t, const char*>> positions;
    } cases[] = {
        {nfe::interfaces::INFe, "{962A44B6-80C1-3A54-84D7-09A893F36BCC}", 34,
         {{0, "BuscarNotasFiscaisVinculadas"}, {1, "EnviarStreamImagemCanhoto"}, {16, "ExcluirNotaFiscalPorChave"},
          {30, "EnvioNFeColeta"}, {33, "VincularNotaFiscal"}}},
        {mdfe::interfaces::IMDFe, "{5C66A51F-2581-396D-29FE-2EF0CA825275}", 11,
         {{0, "BuscarMDFes"}, {1, "BuscarMDFesPorCarga"}, {7, "SolicitarEmissaoMDFe"}, {10, "AtualizarSituacaoMDFeAquaviario"}}},
        {cte::interfaces::ICTe, "{34419398-8DEB-8BCA-3692-08ABF2F5E622}", 42,
         {{0, "BuscarAverbacaoCTes"}, {2, "BuscarCTesTk"}, {27, "VerificarSituacaoCTe"}, {34, "BuscarCTePorChave"},
          {41, "EnviarCTe"}}},
    };
    // SCOPED_TRACE stamps every failure inside the loop with the interface name, since the checks
    // are otherwise identical for all three.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.info.name));
        const auto& registration = interfaces.get(c.info);
        // This compares addresses, so lookup by name must return the very registration that get
        // returned, not an equal copy.
        EXPECT_EQ(interfaces.findByName(c.info.name), &registration);
        EXPECT_EQ(c.info.guid, c.guid);
        EXPECT_EQ(registration.ns, serviceNs);
        EXPECT_EQ(registration.encoding, "utf-8");
        EXPECT_TRUE(registration.document);
        EXPECT_EQ(registration.httpMethod, "");
        // This is an ASSERT because the position checks below index the table directly; with a
        // short table they would read past its end.
        ASSERT_EQ(c.info.operations.size(), c.operations);
        for (const auto& [index, name] : c.positions)
            EXPECT_EQ(c.info.operations[index].name, name) << index;

        // insert().second is false for a name already seen, so two operations sharing a name fail
        // here.
        std::set<std::string_view> names;
        for (const auto& operation : c.info.operations) {
            const std::string name(operation.name);
            EXPECT_TRUE(names.insert(operation.name).second) << name;
            // The action is the service namespace, the interface name, a slash and the operation,
            // with no separator between the first two; EnviarCTe on ICTe gives serviceNs +
            // "ICTe/EnviarCTe".
            EXPECT_EQ(registration.soapAction(name), serviceNs + std::string(c.info.name) + "/" + name);
            const auto* method = registration.method(name);
            ASSERT_NE(method, nullptr) << name;
            // The result element is the operation name plus "Result", for example EnviarCTeResult.
            // The method's result flags are optional and nillable, while the result's parameter
            // record below is only nillable.
            EXPECT_EQ(method->returnName, name + "Result");
            EXPECT_EQ(method->resultFlags, mfOptional | mfNillable) << name;
            const auto* result = registration.param(name, name + "Result");
            ASSERT_NE(result, nullptr) << name;
            // The result record and the type the operation returns both live in the VOZ.WebService
            // data-contract namespace.
            EXPECT_EQ(result->ns, dataContract("VOZ.WebService")) << name;
            EXPECT_EQ(result->flags, mfNillable) << name;
            // This is asserted before operation.result is dereferenced on the next line.
            ASSERT_NE(operation.result, nullptr) << name;
            EXPECT_EQ(types.get(*operation.result->type).uri, dataContract("VOZ.WebService")) << name;
        }
    }
}

// One row per kind of parameter each service registers: strings and the NF-e delivery date
// nillable without attributes; records and arrays nillable in their type's namespace, arrays with
// their item name; enumerations and files with an empty flag word in their namespace; numbers,
// decimals and the MDF-e event date plain, without a record.
TEST_F(Registration, ParametersAreRecordedByTheirKind)
{
    // A row with flags 0 and an empty ns describes a plain parameter. itemName is non-empty only
    // for arrays, as the item element each array carries.
    const struct {
        const soap::InterfaceInfo& info;
        const char* operation;
        const char* param;
        std::uint16_t flags;
        std::string ns;
        const char* itemName;
    } cases[] = {
        {nfe::interfaces::INFe, "BuscarNotasFiscaisVinculadas", "chaveCTe", mfNillable, "", ""},
        {nfe::interfaces::INFe, "BuscarNotasFiscaisVinculadas", "protocoloCarga", 0, "", ""},
        {nfe::interfaces::INFe, "EnviarImagemCanhoto", "dataEntregaNotaCliente", mfNillable, "", ""},
        {nfe::interfaces::INFe, "EnviarImagemCanhoto", "numeroNota", 0, "", ""},
        {nfe::interfaces::INFe, "ConfirmarRecebimentoCargaAguardandoNotasFiscais", "protocolo", mfNillable,
         dataContract("Dominio.ObjetosDeValor.WebService.Carga"), ""},
        {nfe::interfaces::INFe, "IntegrarNotasFiscais", "TokensXMLNotasFiscais", mfNillable,
         dataContract("Dominio.ObjetosDeValor.Embarcador.NFe"), "TokenNF"},
        {nfe::interfaces::INFe, "IntegrarNotasFiscaisComAverbacaoeValePedagio", "Averbacao", mfNillable,
         dataContract("Dominio.ObjetosDeValor.Embarcador.Carga"), ""},
        {nfe::interfaces::INFe, "IntegrarNotasFiscaisComAverbacaoeValePedagio", "ValePedagio", mfNillable,
         dataContract("Dominio.ObjetosDeValor.MDFe"), ""},
        {nfe::interfaces::INFe, "IntegrarNotaFiscalPorPedido", "Pedido", mfNillable,
         dataContract("Dominio.ObjetosDeValor.WebService.Carga"), ""},
        {nfe::interfaces::INFe, "InformarNotasFiscaisPorNumeroControle", "notasFiscais", mfNillable,
         dataContract("Dominio.ObjetosDeValor.Embarcador.NFe"), "NotaFiscal"},
        {nfe::interfaces::INFe, "EnviarArquivoXMLNFe", "arquivo", 0, messageNs, ""},
        {nfe::interfaces::INFe, "EnviarStreamImagemCanhoto", "imagem", 0, messageNs, ""},
        {nfe::interfaces::INFe, "EnvioNFeColeta", "taraContainer", 0, "", ""},
        {nfe::interfaces::INFe, "EnvioNFeColeta", "listaLacres", mfNillable, arraysNs, "string"},
        {nfe::interfaces::INFe, "VincularNotaFiscal", "listaNotasFiscaisChaves", mfNillable,
         dataContract("Dominio.ObjetosDeValor.Embarcador.NFe"), "NotaFiscalChave"},
        {mdfe::interfaces::IMDFe, "BuscarMDFes", "tipoDocumentoRetorno", 0,
         dataContract("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), ""},
        {mdfe::interfaces::IMDFe, "BuscarMDFesPorPeriodo", "dataInicial", mfNillable, "", ""},
        {mdfe::interfaces::IMDFe, "EnviarArquivoXMLMDFe", "arquivo", 0, messageNs, ""},
        {mdfe::interfaces::IMDFe, "SolicitarEmissaoMDFe", "mdfeManual", mfNillable,
         dataContract("Dominio.ObjetosDeValor.WebService.MDFe"), ""},
        {mdfe::interfaces::IMDFe, "AtualizarSituacaoMDFeAquaviario", "statusMDFe", 0,
         dataContract("Dominio.Enumeradores"), ""},
        {mdfe::interfaces::IMDFe, "AtualizarSituacaoMDFeAquaviario", "dataEvento", 0, "", ""},
        {cte::interfaces::ICTe, "BuscarCTes", "protocolo", mfNillable,
         dataContract("Dominio.ObjetosDeValor.WebService.Carga"), ""},
        {cte::interfaces::ICTe, "BuscarCTes", "tipoDocumentoRetorno", 0,
         dataContract("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), ""},
        {cte::interfaces::ICTe, "QuitarTituloCTe", "valorDesconto", 0, "", ""},
        {cte::interfaces::ICTe, "VerificarSituacaoCTe", "chavesCTe", mfNillable, arraysNs, "string"},
        {cte::interfaces::ICTe, "EnviarArquivoXMLCTe", "arquivo", 0, messageNs, ""},
        {cte::interfaces::ICTe, "IntegrarDadosCTesAnteriores", "Ctes", mfNillable,
         dataContract("Dominio.ObjetosDeValor.Embarcador.CTe"), "CTe"},
        {cte::interfaces::ICTe, "IntegrarCTesAnteriores", "TokensXMLCtes", mfNillable,
         dataContract("Dominio.ObjetosDeValor.Embarcador.CTe"), "TokenCte"},
        {cte::interfaces::ICTe, "RetornarIntegracaoPagamento", "retornoIntegracaoPagamento", mfNillable,
         dataContract("Dominio.ObjetosDeValor.Embarcador.Escrituracao"), ""},
        {cte::interfaces::ICTe, "EnviarDadosAverbacao", "dadosAverbacao", mfNillable,
         dataContract("Dominio.ObjetosDeValor.Embarcador.CTe"), ""},
        {cte::interfaces::ICTe, "EnviarCTe", "cte", mfNillable, dataContract("Dominio.ObjetosDeValor.Embarcador.CTe"), ""},
    };
    // Each row first goes through expectParamRecord. Rows that are neither plain nor files then
    // also have their parameter type's registered namespace compared.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " " + c.param);
        // Asserting here turns a misspelled operation into a failure. It also guards the
        // dereference of the operation further down.
        ASSERT_NE(c.info.operation(c.operation), nullptr);
        // get must find a registration for the interface. The record looked up by operation and
        // parameter name must carry the row's flags, namespace and item name.
        test::expectParamRecord(interfaces.get(c.info).param(c.operation, c.param), c.flags, c.ns, c.itemName);
        // A row with flags 0 and no namespace, such as a number or the MDF-e event date, has no
        // type namespace to compare, so it stops here.
        if (c.flags == 0 && c.ns.empty())
            continue;
        // A record or an array parameter is written in its type's own namespace.
        const auto* operation = c.info.operation(c.operation);
        // The parameter is found by name among the operation's params, so a row whose name matches
        // none checks nothing in this loop.
        for (const auto& info : operation->params) {
            // Parameters with no type and file (Bytes) parameters are skipped. A file row names
            // the message namespace of its record, which this loop does not hold against the type.
            if (info.name == c.param && info.type != nullptr && info.type->category != TypeCategory::Bytes) {
                EXPECT_EQ(types.get(*info.type).uri, c.ns);
            }
        }
    }
}

// These are the expected counts per module. complexTypes counts each record once, although it
// appears twice in the Class category, as a type class and as an element class.
struct ModuleTypes {
    const char* name;
    std::span<const soap::TypeInfo* const> all;
    std::span<const soap::ClassInfo* const> classes;
    std::size_t complexTypes, arrays, enumerations;
};

TEST_F(Registration, EveryTypeIsRecordedInItsNamespaceWithItsElementClassAndItemNames)
{
    // settings resolves a type's namespace descriptor to the URI the registry should hold when the
    // default namespaces are in force.
    const soap::NamespaceSettings settings = contracts::defaultNamespaces();
    const ModuleTypes modules[] = {
        {"nfe", nfe::allTypes(), nfe::classes(), 14, 5, 2},
        {"mdfe", mdfe::allTypes(), mdfe::classes(), 10, 4, 1},
        {"cte", cte::allTypes(), cte::classes(), 36, 10, 9},
    };
    for (const auto& module : modules) {
        SCOPED_TRACE(module.name);
        std::size_t classes = 0, arrays = 0, enumerations = 0;
        for (const auto* type : module.all) {
            // find is used rather than get, so a type that was never registered fails with its
            // name instead of stopping the test elsewhere.
            const auto* registration = types.find(*type);
            ASSERT_NE(registration, nullptr) << type->name;
            EXPECT_EQ(registration->xmlName, type->xmlName);
            EXPECT_EQ(registration->uri, settings.resolve(type->ns)) << type->name;
            // No module type may sit in the service namespace; types belong only to data-contract
            // or other non-service roles.
            EXPECT_NE(type->ns.role, soap::NamespaceRole::Service) << type->name;
            // Each comparison adds 0 or 1, so after the loop the three counters hold how many
            // types fall in each category.
            classes += type->category == TypeCategory::Class;
            arrays += type->category == TypeCategory::Array;
            enumerations += type->category == TypeCategory::Enumeration;
            if (type->category == TypeCategory::Array) {
                const auto& array = static_cast<const soap::ArrayInfo&>(*type);
                // An array with no item type has no item name to compare, so it is skipped.
                if (array.itemType != nullptr) {
                    EXPECT_EQ(array.itemName, array.itemType->xmlName) << type->name;
                }
            }
        }
        // Each record contributes a type class and an element class; cte's 36 records therefore
        // mean 72 Class entries.
        EXPECT_EQ(classes, 2 * module.complexTypes);
        EXPECT_EQ(arrays, module.arrays);
        EXPECT_EQ(enumerations, module.enumerations);

        // Type class then element class: one XML name in one namespace, the element class
        // named after it; array members name their items after the item type.
        ASSERT_EQ(module.classes.size() % 2, 0u);
        // classes() lists pairs in a fixed order, type class then element class; the evenness
        // assert above keeps i + 1 in range.
        for (std::size_t i = 0; i < module.classes.size(); i += 2) {
            const auto& type = *module.classes[i];
            const auto& element = *module.classes[i + 1];
            // The element class takes the type's XML name as its own name. Both register the same
            // XML name in the same namespace, so they serialize under one element name.
            EXPECT_EQ(element.name, type.xmlName) << type.name;
            EXPECT_EQ(types.get(element).xmlName, types.get(type).xmlName);
            EXPECT_EQ(types.get(element).uri, types.get(type).uri);
            // Members of the type class and of the element class are checked alike.
            for (const auto* info : {&type, &element}) {
                for (std::size_t m = 0; m < info->members.size(); ++m) {
                    const auto& member = info->members[m];
                    // Every member of every fiscal class must be optional.
                    EXPECT_TRUE(member.optional()) << info->name << "." << member.name;
                    // itemNames in the registration is indexed in step with members. For an array
                    // member, the entry at its position must equal the item name of that member's
                    // array type.
                    if (soap::isArrayKind(member.kind)) {
                        EXPECT_EQ(types.get(*info).itemNames[m],
                                  static_cast<const soap::ArrayInfo*>(member.type)->itemName)
                            << info->name << "." << member.name;
                    }
                }
            }
        }
    }
}

// Every type an operation reaches through its parameters, result, members and array items is
// registered, the shared ones by the catalog.
void collectReachable(const soap::TypeInfo* type, std::set<const soap::TypeInfo*>& seen)
{
    // insert().second is false for a type already visited, so shared types are walked once and a
    // class that reaches itself through its members still ends. A null type adds nothing.
    if (type == nullptr || !seen.insert(type).second)
        return;
    // Arrays descend into their item type and classes into each member's type; any other category
    // is a leaf.
    if (type->category == TypeCategory::Array)
        collectReachable(static_cast<const soap::ArrayInfo*>(type)->itemType, seen);
    if (type->category == TypeCategory::Class) {
        for (const auto& member : static_cast<const soap::ClassInfo*>(type)->members)
            collectReachable(member.type, seen);
    }
}

// The walk covers every parameter and the result of every operation of each interface. It then
// requires every type reached to be registered and at least one of them to come from the shared
// contracts catalog.
TEST_F(Registration, EveryTypeAnOperationReachesIsRegistered)
{
    for (const auto* info : {&nfe::interfaces::INFe, &mdfe::interfaces::IMDFe, &cte::interfaces::ICTe}) {
        std::set<const soap::TypeInfo*> reachable;
        for (const auto& operation : info->operations) {
            for (const auto& param : operation.params)
                collectReachable(param.type, reachable);
            collectReachable(operation.result->type, reachable);
        }
        std::size_t shared = 0;
        for (const auto* type : reachable) {
            EXPECT_NE(types.find(*type), nullptr) << info->name << ": " << type->name;
            // The catalog is compared by pointer, so a reachable type counts as shared only if it
            // is the very catalog object, not a same-named copy.
            const auto catalog = contracts::allTypes();
            shared += std::find(catalog.begin(), catalog.end(), type) != catalog.end();
        }
        // Each interface must reach at least one catalog type, so none of them defines its whole
        // type graph on its own.
        EXPECT_GT(shared, 0u) << info->name;
    }
}

// Each case pairs a module type with a catalog type of the same XML name. They differ only by
// namespace, and each lookup by (namespace, name) must return its own type.
TEST_F(Registration, EachModuleKeepsItsOwnNamesApartFromTheCatalogs)
{
    // The CT-e service's order of an occurrence and its complementary CT-e share XML names with
    // catalog types of other namespaces: four types, each found by its own namespace.
    const struct {
        const soap::TypeInfo& own;
        const soap::TypeInfo& shared;
        const char* ownNamespace;
    } cases[] = {
        {cte::types::Pedido2, contracts::types::Pedido7, "Dominio.ObjetosDeValor.WebService.Ocorrencia"},
        {cte::types::CTeComplementar3, contracts::types::CTeComplementar2, "Dominio.ObjetosDeValor.WebService.CTe"},
    };
    for (const auto& c : cases) {
        // Equal XML names are the premise of the case; the next line and the one after show that
        // the namespaces tell the two types apart.
        EXPECT_EQ(types.get(c.own).xmlName, types.get(c.shared).xmlName);
        EXPECT_EQ(types.get(c.own).uri, dataContract(c.ownNamespace));
        EXPECT_NE(types.get(c.shared).uri, types.get(c.own).uri);
        // A lookup by the module's namespace and the shared XML name must yield the module's type,
        // not the catalog type of the same name.
        EXPECT_EQ(types.find(dataContract(c.ownNamespace), c.own.xmlName)->type, &c.own);
        EXPECT_EQ(types.find(types.get(c.shared).uri, c.shared.xmlName)->type, &c.shared);
    }
    // The CT-e array of orders is registered in the occurrence namespace, and its items are the
    // module's own Pedido2, not the catalog's Pedido7.
    EXPECT_EQ(types.get(cte::types::ArrayOfPedido).uri, dataContract("Dominio.ObjetosDeValor.WebService.Ocorrencia"));
    EXPECT_EQ(cte::types::ArrayOfPedido.itemType, &cte::types::Pedido2);
}

// One catalog voucher type serves both services: NF-e uses it as a parameter, and MDF-e uses it as
// the item of its array and in its manual record.
TEST_F(Registration, NfeAndMdfeShareOneTollVoucherOfTheMdfeNamespace)
{
    const auto& voucher = contracts::types::ValePedagio2;
    EXPECT_EQ(types.get(voucher).xmlName, "ValePedagio");
    EXPECT_EQ(types.get(voucher).uri, dataContract("Dominio.ObjetosDeValor.MDFe"));
    const auto* integrar = nfe::interfaces::INFe.operation("IntegrarNotasFiscaisComAverbacaoeValePedagio");
    ASSERT_NE(integrar, nullptr);
    // The size is asserted first because the next line indexes params[3], the fourth parameter.
    ASSERT_EQ(integrar->params.size(), 4u);
    EXPECT_EQ(integrar->params[3].type, &voucher);
    EXPECT_EQ(mdfe::types::ArrayOfValePedagio.itemType, &voucher);
    EXPECT_EQ(types.get(mdfe::types::ArrayOfValePedagio).uri, dataContract("Dominio.ObjetosDeValor.MDFe"));
    // In the MDF-e manual record, the member at index 1 names its items ValePedagio.
    EXPECT_EQ(types.get(mdfe::types::MDFeManual2).itemNames[1], "ValePedagio");
}

}  // namespace
}  // namespace zulka::services::fiscal_test
