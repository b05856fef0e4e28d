#include "platform/soap/attribute_list.h"
#include "platform/soap/invokable_registry.h"
#include "platform/soap/namespace_settings.h"
#include "platform/soap/soap_error.h"
#include "platform/soap/type_registry.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace zulka::soap {
namespace {

constexpr ParamInfo adicionarCargaParams[] = {{"carga", MemberKind::String, nullptr}};
constexpr ParamInfo adicionarCargaResult{"AdicionarCargaResult", MemberKind::Int, nullptr};
constexpr OperationInfo cargasOperations[] = {
    {"AdicionarCarga", adicionarCargaParams, &adicionarCargaResult}};
constexpr InterfaceInfo ICargas{"ICargas", "{00000000-0000-0000-0000-000000000001}", cargasOperations};

TEST(AttributeList, ReadsKeysAndQuotedValues)
{
    const auto both = AttributeList::parse(R"([Namespace="urn:a", ArrayItemName="Pedido"])");
    EXPECT_EQ(both.value("Namespace"), "urn:a");
    EXPECT_EQ(both.value("ArrayItemName"), "Pedido");
    EXPECT_FALSE(both.value("ReturnName"));
    EXPECT_FALSE(AttributeList::parse("").value("Namespace"));
    for (const char* bad : {"[Namespace=urn]", "Namespace=\"a\"", "[Namespace=\"a\",X=\"b\"]", "[=\"a\"]"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(AttributeList::parse(bad), SoapError);
    }
}

TEST(InvokableRegistry, BuildsTheSoapActionFromThePattern)
{
    TInvokableClassRegistry registry;
    const std::string tns = "http://tempuri.org/";
    registry.RegisterInterface(ICargas, tns, "utf-8");
    registry.RegisterDefaultSOAPAction(ICargas, tns + "ICargas/%operationName%");
    registry.RegisterInvokeOptions(ICargas, InvokeOption::ioDocument);
    registry.RegisterMethodInfo(ICargas, "AdicionarCarga", "", R"([ReturnName="AdicionarCargaResult"])", mfNillable);
    registry.RegisterParamInfo(ICargas, "AdicionarCarga", "carga", "",
                               R"([Namespace="urn:carga", ArrayItemName="Pedido"])", mfNillable);

    const auto& entry = registry.get(ICargas);
    EXPECT_EQ(entry.soapAction("AdicionarCarga"), "http://tempuri.org/ICargas/AdicionarCarga");
    EXPECT_EQ(entry.encoding, "utf-8");
    EXPECT_TRUE(entry.document);
    EXPECT_EQ(entry.method("AdicionarCarga")->returnName, "AdicionarCargaResult");
    const auto* param = entry.param("AdicionarCarga", "carga");
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->ns, "urn:carga");
    EXPECT_EQ(param->itemName, "Pedido");
    EXPECT_EQ(param->flags, mfNillable);

    registry.RegisterDefaultSOAPAction(ICargas, "");
    EXPECT_EQ(registry.get(ICargas).soapAction("AdicionarCarga"), "");
    EXPECT_THROW(registry.RegisterMethodInfo(ICargas, "NoSuchOperation", "", "", 0), SoapError);
    registry.UnRegisterInterface(ICargas);
    EXPECT_EQ(registry.find(ICargas), nullptr);
    EXPECT_THROW(registry.get(ICargas), SoapError);
}

constexpr MemberInfo pageMembers[] = {{"Itens", MemberKind::IntArray, mfOptional, nullptr}};
constexpr ClassInfo pageType{{TypeCategory::Class, "Page2", "Page", {NamespaceRole::DataContract, "A"}}, pageMembers, nullptr};
constexpr ClassInfo pageElement{{TypeCategory::Class, "Page", "Page", {NamespaceRole::DataContract, "A"}}, pageMembers, nullptr};

TEST(TypeRegistry, FindsByTypeAndByNamespaceAndName)
{
    TRemotableTypeRegistry registry;
    registry.RegisterXSClass(pageType, "urn:a", "Page");
    registry.RegisterXSClass(pageElement, "urn:a", "Page");
    registry.RegisterExternalPropName(pageType, "Itens", R"([ArrayItemName="int"])");

    EXPECT_EQ(registry.size(), 2u);
    EXPECT_EQ(registry.get(pageType).itemNames.at(0), "int");
    EXPECT_EQ(registry.find("urn:a", "Page")->type, &pageType);  // the type class comes first
    EXPECT_EQ(registry.findAll("urn:a", "Page").size(), 2u);
    EXPECT_EQ(registry.find("urn:b", "Page"), nullptr);  // same name, other namespace
    EXPECT_THROW(registry.RegisterExternalPropName(pageType, "Nothing", R"([ArrayItemName="x"])"), SoapError);

    registry.RegisterXSClass(pageType, "urn:a", "Page");  // again: replaces, never duplicates
    EXPECT_EQ(registry.size(), 2u);
    registry.UnRegister(pageType);
    registry.UnRegister(pageElement);
    EXPECT_EQ(registry.size(), 0u);
    EXPECT_EQ(registry.find("urn:a", "Page"), nullptr);
}

TEST(NamespaceSettings, ResolvesRolesAndTakesOverridesFromTheEnvironment)
{
    NamespaceSettings defaults;
    defaults.dataContractBase = "http://contracts.example/";
    defaults.arrays = "urn:arrays";
    defaults.message = "urn:message";
    defaults.services["cargas"] = "http://tempuri.org/";
    EXPECT_EQ(defaults.resolve({NamespaceRole::DataContract, "Dominio.Enumeradores"}),
              "http://contracts.example/2004/07/Dominio.Enumeradores");
    EXPECT_EQ(defaults.resolve({NamespaceRole::Arrays, ""}), "urn:arrays");
    EXPECT_THROW(defaults.resolve({NamespaceRole::Service, "cep"}), SoapError);

    ::setenv("ZULKA_SOAP_DATACONTRACT_BASE", "https://other.example", 1);
    ::setenv("ZULKA_SOAP_NAMESPACE_CARGAS", "urn:cargas", 1);
    const auto settings = defaults.withEnvironment();
    ::unsetenv("ZULKA_SOAP_DATACONTRACT_BASE");
    ::unsetenv("ZULKA_SOAP_NAMESPACE_CARGAS");
    EXPECT_EQ(settings.resolve({NamespaceRole::DataContract, "X"}), "https://other.example/2004/07/X");
    EXPECT_EQ(settings.resolve({NamespaceRole::Service, "cargas"}), "urn:cargas");
    EXPECT_EQ(settings.message, "urn:message");
}

}  // namespace
}  // namespace zulka::soap
