#include "module_classes.h"

#include "platform/soap/xml_reader.h"
#include "platform/soap/xml_writer.h"
#include "services/contracts/contracts.h"
#include "services/registration.h"
#include "services/service_modules.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace zulka::services {
namespace {

namespace types = contracts::types;

std::string dataContract(const std::string& name)
{
    return "http://schemas.datacontract.org/2004/07/" + name;
}

class CatalogRegistration : public ::testing::Test {
protected:
    void SetUp() override { registerAll(); }
    void TearDown() override { unregisterAll(); }
    const soap::TRemotableTypeRegistry& registry = soap::remotableTypeRegistry();
};

TEST_F(CatalogRegistration, RecordsEveryTypeWithItsXmlNameAndNamespace)
{
    std::size_t classes = 0, arrays = 0, enumerations = 0, bytes = 0;
    for (const auto* type : contracts::allTypes()) {
        const auto* registration = registry.find(*type);
        ASSERT_NE(registration, nullptr) << type->name;
        EXPECT_EQ(registration->xmlName, type->xmlName);
        classes += type->category == soap::TypeCategory::Class;
        arrays += type->category == soap::TypeCategory::Array;
        enumerations += type->category == soap::TypeCategory::Enumeration;
        bytes += type->category == soap::TypeCategory::Bytes;
    }
    EXPECT_EQ(classes, 2u * 113u);  // a type class and an element class per complex type
    EXPECT_EQ(arrays, 49u);
    EXPECT_EQ(enumerations, 68u);
    EXPECT_EQ(bytes, 1u);
    // Nothing else is registered than what the modules declare.
    std::size_t declared = 0;
    for (const ServiceModule& module : serviceModules())
        declared += module.allTypes().size();
    EXPECT_EQ(registry.size(), declared);

    // One XML name in two namespaces is two types; within one namespace the type class answers.
    EXPECT_EQ(registry.get(types::Empresa4).uri, dataContract("Dominio.ObjetosDeValor"));
    EXPECT_EQ(registry.get(types::Empresa3).uri, dataContract("Dominio.ObjetosDeValor.Embarcador.Pessoas"));
    EXPECT_EQ(registry.find(dataContract("Dominio.ObjetosDeValor"), "Empresa")->type, &types::Empresa4);
    EXPECT_EQ(registry.get(types::Empresa2).xmlName, "Empresa");
    EXPECT_EQ(registry.get(types::Empresa4).type, &types::Empresa4);
    EXPECT_EQ(types::Empresa4.members.size(), 37u);
    EXPECT_EQ(types::Empresa3.members.size(), 19u);
    for (const auto* notaFiscal : {&types::NotaFiscal4, &types::NotaFiscal5, &types::NotaFiscal6})
        EXPECT_EQ(registry.get(*notaFiscal).xmlName, "NotaFiscal");
    EXPECT_EQ(registry.get(types::ArrayOfint).uri, "http://schemas.microsoft.com/2003/10/Serialization/Arrays");
    EXPECT_EQ(registry.get(types::StreamBody).uri, "http://schemas.microsoft.com/Message");

    // Array members name their items after the item type.
    EXPECT_EQ(registry.get(types::Veiculo4).itemNames[17], "Equipamento");
    EXPECT_EQ(types::Veiculo4.members[17].name, "Equipamentos");
    EXPECT_EQ(registry.get(types::PaginacaoOfint2).itemNames[0], "int");
}

TEST_F(CatalogRegistration, RegistersOnceAndUnregistersEverything)
{
    const auto size = registry.size();
    registerAll();
    EXPECT_EQ(registry.size(), size);
    unregisterAll();
    EXPECT_EQ(registry.size(), 0u);
    EXPECT_FALSE(isRegistered());
}

TEST_F(CatalogRegistration, NamespaceUrisFollowTheSettings)
{
    unregisterAll();
    ::setenv("ZULKA_SOAP_DATACONTRACT_BASE", "https://erp.example/contracts", 1);
    registerAll();
    ::unsetenv("ZULKA_SOAP_DATACONTRACT_BASE");
    EXPECT_EQ(registry.get(types::Pais2).uri,
              "https://erp.example/contracts/2004/07/Dominio.ObjetosDeValor.Embarcador.Localidade");
    EXPECT_EQ(registry.get(types::ArrayOfstring).uri, "http://schemas.microsoft.com/2003/10/Serialization/Arrays");
}

// Every class of the catalog, with every member set: written, valid against the generated
// schema of its namespace, read back equal, and destroyed (leaks show under the sanitizer build).
class CatalogClass : public ModuleClassRoundTrip {};

TEST_P(CatalogClass, RoundTripsEveryMemberThroughValidXml)
{
    EXPECT_EQ(roundTripFailure(test::SchemaCheck::AsElement), "");
}

INSTANTIATE_TEST_SUITE_P(Contracts, CatalogClass, ::testing::ValuesIn(classesOf({{"contracts", contracts::classes()}})),
                         classNameOf);

}  // namespace
}  // namespace zulka::services
