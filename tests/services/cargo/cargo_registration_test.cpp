// The ICargas interface and the cargo module's types as the registries record them.
#include "catalog_fixture.h"
#include "param_record.h"
#include "registration_order.h"

#include "platform/soap/invokable_registry.h"
#include "platform/soap/type_registry.h"
#include "services/cargo/cargo.h"
#include "services/contracts/contracts.h"
#include "services/registration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace zulka::services {
namespace {

using cargo::interfaces::ICargas;

// Default target namespace of ICargas; TargetNamespaceIsASetting shows it can be replaced at
// registration.
const std::string tns = "http://tempuri.org/";
const std::string arraysNs = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";

// Every data-contract namespace checked here is this base followed by a dotted path.
std::string dataContract(const std::string& path)
{
    return "http://schemas.datacontract.org/2004/07/" + path;
}

class CargoRegistration : public CatalogTest {
protected:
    const soap::InterfaceRegistration& cargas = soap::invokableClassRegistry().get(ICargas);
    const soap::TRemotableTypeRegistry& types = soap::remotableTypeRegistry();
};

TEST_F(CargoRegistration, InterfaceIsDocumentLiteralWithEveryOperationInOrder)
{
    // 101 operations; index 48 checks one in the middle as well as both ends.
    EXPECT_EQ(ICargas.guid, "{84AE44A1-D31A-3469-0250-07F89224BC94}");
    ASSERT_EQ(ICargas.operations.size(), 101u);
    EXPECT_EQ(ICargas.operations[0].name, "GerarEncaixeRetira");
    EXPECT_EQ(ICargas.operations[48].name, "AverbarCarga");
    EXPECT_EQ(ICargas.operations[100].name, "AtualizarPrevisaoEntrega");
    EXPECT_EQ(soap::invokableClassRegistry().findByName("ICargas"), &cargas);

    EXPECT_EQ(cargas.ns, tns);
    EXPECT_EQ(cargas.encoding, "utf-8");
    EXPECT_TRUE(cargas.document);
    EXPECT_EQ(cargas.httpMethod, "");
    // The SOAP action is the namespace, "ICargas/", and the operation name.
    EXPECT_EQ(cargas.soapAction("AdicionarCarga"), "http://tempuri.org/ICargas/AdicionarCarga");

    // Every result: "<operation>Result", optional and nillable in the method's record and nillable
    // in its own, an envelope of VOZ.WebService.
    for (const auto& operation : ICargas.operations) {
        SCOPED_TRACE(std::string(operation.name));
        // Each result is named after its operation with "Result" appended.
        const std::string returnName = std::string(operation.name) + "Result";
        const auto* method = cargas.method(operation.name);
        ASSERT_NE(method, nullptr);
        EXPECT_EQ(method->returnName, returnName);
        EXPECT_EQ(method->resultFlags, soap::mfOptional | soap::mfNillable);
        const auto* result = cargas.param(operation.name, returnName);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->ns, dataContract("VOZ.WebService"));
        EXPECT_EQ(result->flags, soap::mfNillable);
        ASSERT_NE(operation.result, nullptr);
        EXPECT_EQ(types.get(*operation.result->type).uri, dataContract("VOZ.WebService"));
        EXPECT_EQ(cargas.soapAction(operation.name), tns + "ICargas/" + std::string(operation.name));
    }
}

TEST_F(CargoRegistration, TargetNamespaceIsASetting)
{
    // The namespace is read at registration time. So the registries are emptied and filled again
    // with the variable set, and the variable is removed at once so that later registrations do
    // not see it.
    unregisterAll();
    ::setenv("ZULKA_SOAP_NAMESPACE_CARGAS", "https://cargas.example/ws/", 1);
    registerAll();
    ::unsetenv("ZULKA_SOAP_NAMESPACE_CARGAS");
    const auto& moved = soap::invokableClassRegistry().get(ICargas);
    EXPECT_EQ(moved.ns, "https://cargas.example/ws/");
    EXPECT_EQ(moved.soapAction("AdicionarCarga"), "https://cargas.example/ws/ICargas/AdicionarCarga");
    // Only the interface namespace moves; parameter content keeps its data-contract namespace.
    EXPECT_EQ(moved.param("AdicionarCarga", "cargaIntegracao")->ns, dataContract("Dominio.ObjetosDeValor.WebService.Carga"));
    // Registers again without the variable, so the tests that follow see the default namespace.
    unregisterAll();
    registerAll();
}

TEST_F(CargoRegistration, EachKindOfParameterIsRegisteredByItsRule)
{
    // Each row gives one registration rule: the expected flags, namespace and array item name of
    // one parameter. Int, boolean, enumeration and decimal carry no flag, while strings, objects
    // and arrays are nillable. faixaInicial is plain in CriarFaixaTemperatura and nillable in
    // AtualizarFaixaTemperatura, so records belong to each operation.
    const struct {
        const char* rule;
        const char* operation;
        const char* param;
        std::string ns;
        const char* itemName;
        std::uint16_t flags;
    } cases[] = {
        {"int", "InformarSeparacaoMercadoria", "protocolo", "", "", 0},
        {"boolean", "InformarSeparacaoMercadoria", "separacaoMercadoriaConfirmada", "", "", 0},
        {"string", "AlterarQuantidadeContainerBooking", "numeroBooking", "", "", soap::mfNillable},
        {"complex", "AtualizarValorFrete", "valorFrete", dataContract("Dominio.ObjetosDeValor.Embarcador.Frete"), "",
         soap::mfNillable},
        {"complex of this module", "RecebimentoBooking", "booking", dataContract("Dominio.ObjetosDeValor.WebService.Carga"),
         "", soap::mfNillable},
        {"array of int", "AgruparCargas", "ProtocoloCargas", arraysNs, "int", soap::mfNillable},
        {"array of objects", "VincularCargas", "protocolos", dataContract("Dominio.ObjetosDeValor.WebService.Carga"),
         "Protocolos", soap::mfNillable},
        {"array of this module", "AtualizarStatusPreCarga", "etapas",
         dataContract("Dominio.ObjetosDeValor.WebService.GestaoPatio"), "AtualizacaoStatusEtapa", soap::mfNillable},
        {"enumeration", "AverbarCarga", "forma", dataContract("Dominio.Enumeradores"), "", 0},
        {"decimal", "AverbarCarga", "novoValorMercadoria", "", "", 0},
        {"decimal", "CriarFaixaTemperatura", "faixaInicial", "", "", 0},
        {"nillable decimal", "AtualizarFaixaTemperatura", "faixaInicial", "", "", soap::mfNillable},
        {"nillable decimal", "AtualizarFaixaTemperatura", "faixaFinal", "", "", soap::mfNillable},
        {"nillable boolean", "BuscarCargasPorTransportadorV2", "naoRetornarCargasComplementares", "", "", soap::mfNillable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rule) + ": " + c.operation + "." + c.param);
        // Stops a row that names an operation the interface lacks before its record is checked.
        ASSERT_NE(ICargas.operation(c.operation), nullptr);
        test::expectParamRecord(cargas.param(c.operation, c.param), c.flags, c.ns, c.itemName);
    }

    // Operations without parameters register their result alone.
    for (const char* operation : {"BuscarCargasPorTransportador", "BuscarCargasAgrupadasAguardandoIntegracao",
                                  "BuscarCargasCanceladasPorTransportador", "BuscarCargaPedidoDestinado"}) {
        SCOPED_TRACE(operation);
        EXPECT_TRUE(ICargas.operation(operation)->params.empty());
        // The method record holds one entry even though the operation has no parameters: the entry
        // for its result.
        EXPECT_EQ(cargas.method(operation)->params.size(), 1u);
    }
}

// Over all 101 operations: the content of every object, array or enumeration parameter is
// qualified by its type's own namespace, and arrays name their items after the item type.
TEST_F(CargoRegistration, EveryTypedParameterNamesItsTypesNamespaceAndItems)
{
    // Counts parameters that have a type. Untyped ones need no namespace, and if they are recorded
    // at all, the namespace must be empty.
    std::size_t typed = 0;
    for (const auto& operation : ICargas.operations) {
        for (const auto& param : operation.params) {
            SCOPED_TRACE(std::string(operation.name) + "." + std::string(param.name));
            const auto* registered = cargas.param(operation.name, param.name);
            if (param.type == nullptr) {
                if (registered != nullptr) {
                    EXPECT_EQ(registered->ns, "");
                }
                continue;
            }
            ASSERT_NE(registered, nullptr);
            ++typed;
            EXPECT_EQ(registered->ns, types.get(*param.type).uri);
            // Only array parameters carry an item name; every other parameter must have an empty
            // one.
            const bool array = param.type->category == soap::TypeCategory::Array;
            EXPECT_EQ(registered->itemName,
                      array ? std::string(static_cast<const soap::ArrayInfo*>(param.type)->itemName) : std::string());
        }
    }
    // There are 50 typed parameters across all operations.
    EXPECT_EQ(typed, 50u);
}

TEST_F(CargoRegistration, ModuleTypesAreRecordedWithTheirXmlNamesItemNamesAndElementClasses)
{
    // Tallies each module type by category; each type must be found in the registry under its own
    // XML name.
    std::size_t classes = 0, arrays = 0, enumerations = 0;
    for (const auto* type : cargo::allTypes()) {
        const auto* registration = types.find(*type);
        ASSERT_NE(registration, nullptr) << type->name;
        EXPECT_EQ(registration->xmlName, type->xmlName);
        classes += type->category == soap::TypeCategory::Class;
        arrays += type->category == soap::TypeCategory::Array;
        enumerations += type->category == soap::TypeCategory::Enumeration;
    }
    EXPECT_EQ(classes, 2u * 122u);  // a type class and an element class per complex type
    EXPECT_EQ(arrays, 40u);
    EXPECT_EQ(enumerations, 25u);

    // Classes and their element classes share XML name and namespace; the type class answers.
    const std::string cargaNs = dataContract("Dominio.ObjetosDeValor.WebService.Carga");
    EXPECT_EQ(types.get(cargo::types::Carga2).xmlName, "Carga");
    EXPECT_EQ(types.get(cargo::types::Carga2).uri, cargaNs);
    // A lookup by the Carga namespace and the name "Carga" gives Carga4. Carga3 shares the XML
    // name in the Resumo namespace, so only the namespace separates the two.
    EXPECT_EQ(types.find(cargaNs, "Carga")->type, &cargo::types::Carga4);
    EXPECT_EQ(types.find(dataContract("Dominio.ObjetosDeValor.WebService.Carga.Resumo"), "Carga")->type,
              &cargo::types::Carga3);
    EXPECT_EQ(types.get(cargo::types::RetornoOfCargaVQbIXuKl2).xmlName, "RetornoOfCargaVQbIXuKl");
    EXPECT_EQ(types.get(cargo::types::ArrayOfBlocoCarregamento2).xmlName, "ArrayOfBlocoCarregamento");
    EXPECT_EQ(types.get(cargo::types::ArrayOfanyType).uri, arraysNs);

    // Array members name their items after the item type, on both classes of a pair.
    const auto itemName = [&](const soap::ClassInfo& info, std::string_view member) {
        // Item names are stored by member position, so the index of the named member selects its
        // item name. A missing member gives an index equal to members.size(), and at() throws.
        const auto& members = info.members;
        const auto found = std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.name == member; });
        return types.get(info).itemNames.at(static_cast<std::size_t>(found - members.begin()));
    };
    EXPECT_EQ(itemName(cargo::types::CargaIntegracao2, "Lacres"), "string");
    EXPECT_EQ(itemName(cargo::types::CargaIntegracao2, "DiasRestricaoEntrega"), "DiaSemana");
    EXPECT_EQ(itemName(cargo::types::CargaIntegracao2, "BlocosCarregamento"), "BlocoCarregamento");
    EXPECT_EQ(itemName(cargo::types::CargaIntegracao, "NotasFiscais"), "NotaFiscal");
    EXPECT_EQ(itemName(cargo::types::Cliente2, "Cidades"), "anyType");
    EXPECT_EQ(itemName(cargo::types::PaginacaoOfValePedagioVQbIXuKl2, "Itens"), "ValePedagio");

    // 117 literals, with Deca last at value 116 because values start at zero; the peer test writes
    // the same name.
    const auto& integracao = cargo::types::TipoIntegracao;
    ASSERT_EQ(integracao.literals.size(), 117u);
    EXPECT_EQ(integracao.literals.back(), "Deca");
    EXPECT_EQ(static_cast<int>(cargo::TipoIntegracao::Deca), 116);
}

// The cargo service's toll voucher and the one of the MDF-e namespace share class name and XML
// name; they are two types, each found by its own namespace.
TEST_F(CargoRegistration, CargoTollVoucherIsNotTheSharedOne)
{
    const std::string cargaNs = dataContract("Dominio.ObjetosDeValor.WebService.Carga");
    const std::string mdfeNs = dataContract("Dominio.ObjetosDeValor.MDFe");
    // Two distinct TypeInfo objects, not one type registered twice.
    EXPECT_NE(static_cast<const soap::TypeInfo*>(&cargo::types::ValePedagio2),
              static_cast<const soap::TypeInfo*>(&contracts::types::ValePedagio2));
    EXPECT_EQ(types.get(cargo::types::ValePedagio2).uri, cargaNs);
    EXPECT_EQ(types.get(contracts::types::ValePedagio2).uri, mdfeNs);
    EXPECT_EQ(types.find(cargaNs, "ValePedagio")->type, &cargo::types::ValePedagio2);
    EXPECT_EQ(types.find(mdfeNs, "ValePedagio")->type, &contracts::types::ValePedagio2);
    EXPECT_EQ(types.get(cargo::types::ValePedagio).uri, cargaNs);
    // The cargo array and IntegrarValePedagioCarga's parameter both use the cargo voucher. The
    // different first members show the two classes differ in content, not only in namespace.
    EXPECT_EQ(cargo::types::ArrayOfValePedagio.itemType, &cargo::types::ValePedagio2);
    EXPECT_EQ(ICargas.operation("IntegrarValePedagioCarga")->params[0].type, &cargo::types::ValePedagio2);
    EXPECT_EQ(cargo::types::ValePedagio2.members[0].name, "CompraComEixosSuspensos");
    EXPECT_EQ(contracts::types::ValePedagio2.members[0].name, "CNPJFornecedor");
}

// Types register class by class: a type class, the item names of its array members, then its
// element class.
TEST_F(CargoRegistration, EachTypeClassIsFollowedByItsItemNamesAndItsElementClass)
{
    std::size_t itemNames = 0;
    // registrationOrderFault returns "" when every type class is followed by its item names and
    // then its element class. It also counts the item-name registrations, 122 in all.
    EXPECT_EQ(test::registrationOrderFault(types, cargo::allTypes(), itemNames), "");
    EXPECT_EQ(itemNames, 122u);

    const auto& calls = types.calls();
    // Finds the first recorded registration call for the page type class.
    const auto page = std::find_if(calls.begin(), calls.end(), [](const soap::RegistrationCall& call) {
        return call.type == &cargo::types::PaginacaoOfProtocolosoGuvdyq52;
    });
    // Requires at least three calls from that point, so indexes 0 to 2 are in range. If the type
    // was never registered, page is end and this fails.
    ASSERT_GE(calls.end() - page, 3);
    // The expected sequence is: the type class with no member, the item names of its Itens member,
    // then the element class.
    EXPECT_EQ(page[0].member, "");
    EXPECT_EQ(page[1].type, &cargo::types::PaginacaoOfProtocolosoGuvdyq52);
    EXPECT_EQ(page[1].member, "Itens");
    EXPECT_EQ(page[2].type, &cargo::types::PaginacaoOfProtocolosoGuvdyq5);
    EXPECT_EQ(page[2].member, "");
}

}  // namespace
}  // namespace zulka::services
