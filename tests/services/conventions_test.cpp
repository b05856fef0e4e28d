// The conventions every contract follows, shown on the shared catalog's classes with the XML
// written out in full.
#include "catalog_fixture.h"
#include "platform/soap/date_time.h"
#include "platform/soap/decimal.h"
#include "platform/soap/soap_error.h"
#include "platform/soap/xml_reader.h"
#include "platform/soap/xml_writer.h"
#include "services/contracts/contracts.h"
#include "services/registration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zulka::services {
namespace {

using namespace contracts;

const std::string header = R"(<?xml version="1.0" encoding="utf-8"?>)";
const std::string xsi = R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance")";

std::string dataContract(const std::string& name)
{
    return "http://schemas.datacontract.org/2004/07/" + name;
}

const std::string localidadeNs = dataContract("Dominio.ObjetosDeValor.Embarcador.Localidade");
const std::string objetosNs = dataContract("Dominio.ObjetosDeValor");
const std::string pessoasNs = dataContract("Dominio.ObjetosDeValor.Embarcador.Pessoas");

using Conventions = CatalogTest;

TEST_F(Conventions, NewObjectWithOnlyOptionalMembersIsAnEmptyElement)
{
    const Pais2 pais;
    EXPECT_FALSE(pais.CodigoPais_Specified());
    EXPECT_EQ(write(pais), header + R"(<q1:Pais xmlns:q1=")" + localidadeNs + R"(" )" + xsi + "/>");
}

TEST_F(Conventions, SetterMarksTheCompanionWhateverTheValue)
{
    Pais2 pais;
    pais.setNomePais("");
    pais.setCodigoPais(0);
    EXPECT_TRUE(pais.NomePais_Specified());
    EXPECT_TRUE(pais.CodigoPais_Specified());
    EXPECT_FALSE(pais.SiglaPais_Specified());
    EXPECT_EQ(write(pais), header + R"(<q1:Pais xmlns:q1=")" + localidadeNs + R"(" )" + xsi +
                               "><q1:CodigoPais>0</q1:CodigoPais><q1:NomePais/></q1:Pais>");
}

TEST_F(Conventions, MembersMissingFromTheXmlKeepTheirInitialValueAndAFalseCompanion)
{
    const auto localidade = read<Localidade2>(
        R"(<Localidade xmlns=")" + objetosNs + R"("><Descricao>Curitiba</Descricao><IBGE>4106902</IBGE></Localidade>)",
        types::Localidade2);
    EXPECT_EQ(localidade->Descricao(), "Curitiba");
    EXPECT_TRUE(localidade->Descricao_Specified());
    EXPECT_EQ(localidade->IBGE(), 4106902);
    EXPECT_FALSE(localidade->Codigo_Specified());
    EXPECT_EQ(localidade->Codigo(), 0);
    EXPECT_FALSE(localidade->SiglaUF_Specified());
    EXPECT_EQ(localidade->SiglaUF(), "");
    EXPECT_FALSE(localidade->Atualizar_Specified());
    EXPECT_FALSE(localidade->Atualizar());
    EXPECT_FALSE(localidade->Pais_Specified());
    EXPECT_EQ(localidade->Pais(), nullptr);

    const auto veiculo = read<Veiculo4>(R"(<Veiculo xmlns=")" + dataContract("Dominio.ObjetosDeValor.Embarcador.Frota") +
                                            R"("/>)", types::Veiculo4);
    EXPECT_FALSE(veiculo->Equipamentos_Specified());
    EXPECT_TRUE(veiculo->Equipamentos().empty());
}

TEST_F(Conventions, NilIsReadAsANullMemberAndToldApartFromAbsence)
{
    const auto localidade = read<Localidade2>(
        R"(<a:Localidade xmlns:a=")" + objetosNs +
            R"(" xmlns:i="http://www.w3.org/2001/XMLSchema-instance"><a:Pais i:nil="true"/></a:Localidade>)",
        types::Localidade2);
    EXPECT_TRUE(localidade->Pais_Specified());
    EXPECT_EQ(localidade->Pais(), nullptr);
    EXPECT_FALSE(localidade->Regiao_Specified());

    Localidade2 written;
    written.setPais(nullptr);
    EXPECT_EQ(write(written), header + R"(<q1:Localidade xmlns:q1=")" + objetosNs + R"(" )" + xsi +
                                  R"(><q1:Pais xsi:nil="true"/></q1:Localidade>)");
}

TEST_F(Conventions, ObjectMembersAreWrittenInTheirOwnClassNamespace)
{
    Localidade2 localidade;
    auto pais = std::make_unique<Pais2>();
    pais->setSiglaPais("BR");
    localidade.setPais(std::move(pais));
    localidade.setSiglaUF("PR");
    // Every namespace the tree uses is declared once, on the root.
    EXPECT_EQ(write(localidade), header + R"(<q1:Localidade xmlns:q1=")" + objetosNs + R"(" xmlns:q2=")" +
                                     localidadeNs + R"(" )" + xsi +
                                     R"(><q1:Pais><q2:SiglaPais>BR</q2:SiglaPais></q1:Pais><q1:SiglaUF>PR</q1:SiglaUF></q1:Localidade>)");
}

TEST_F(Conventions, NamespacesAreMatchedByUriAndUnknownElementsIgnored)
{
    const auto localidade = read<Localidade2>(
        R"(<x:Localidade xmlns:x=")" + objetosNs + R"(" xmlns:y=")" + localidadeNs + R"(">)"
        R"(<x:Novidade>ignored</x:Novidade><y:Descricao>other namespace</y:Descricao>)"
        R"(<x:Pais><Sigla xmlns=")" + localidadeNs + R"("/><z:SiglaPais xmlns:z=")" + localidadeNs +
            R"(">BR</z:SiglaPais></x:Pais><SiglaUF xmlns=")" + objetosNs + R"(">SC</SiglaUF></x:Localidade>)",
        types::Localidade2);
    EXPECT_FALSE(localidade->Descricao_Specified());
    ASSERT_NE(localidade->Pais(), nullptr);
    EXPECT_EQ(localidade->Pais()->SiglaPais(), "BR");
    EXPECT_EQ(localidade->SiglaUF(), "SC");
}

TEST_F(Conventions, DecimalAndDateTimeSurviveARoundTripUnchanged)
{
    const std::string decimal = "-123456789012345678901234567.891";  // 30 significant digits
    const std::string dateTime = "2024-05-06T07:08:09.5-03:30";
    Equipamento2 equipamento;
    equipamento.setCapacidadeTanque(soap::DecimalHolder::parse(decimal));
    Certificado2 certificado;
    certificado.setDataFim(soap::DateTimeHolder::parse(dateTime));
    certificado.setDataInicio(soap::DateTimeHolder::parse("2024-05-06T07:08:09Z"));

    const std::string equipamentoXml = write(equipamento);
    EXPECT_NE(equipamentoXml.find("<q1:CapacidadeTanque>" + decimal + "</q1:CapacidadeTanque>"), std::string::npos);
    EXPECT_EQ(read<Equipamento2>(equipamentoXml, types::Equipamento2)->CapacidadeTanque()->toString(), decimal);

    const auto readBack = read<Certificado2>(write(certificado), types::Certificado2);
    EXPECT_EQ(readBack->DataFim()->toString(), dateTime);
    EXPECT_EQ(readBack->DataInicio()->toString(), "2024-05-06T07:08:09Z");
    EXPECT_EQ(readBack->DataFim()->offsetMinutes(), -210);
}

TEST_F(Conventions, EnumerationLiteralsTravelExactly)
{
    DadosBancarios2 dados;
    dados.setTipoContaBanco(TipoContaBanco::Poupanca);
    const std::string xml = write(dados);
    EXPECT_NE(xml.find("<q1:TipoContaBanco>Poupança</q1:TipoContaBanco>"), std::string::npos);
    EXPECT_EQ(read<DadosBancarios2>(xml, types::DadosBancarios2)->TipoContaBanco(), TipoContaBanco::Poupanca);

    for (const char* wrong : {"poupança", "Poupanca", "2"}) {
        SCOPED_TRACE(wrong);
        EXPECT_THROW(read<DadosBancarios2>(R"(<DadosBancarios xmlns=")" + pessoasNs + R"("><TipoContaBanco>)" +
                                               wrong + "</TipoContaBanco></DadosBancarios>",
                                           types::DadosBancarios2),
                     soap::SoapError);
    }
}

// Records the order in which traced objects are destroyed.
template <class Base>
class Traced : public Base {
public:
    Traced(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    ~Traced() override { log_.push_back(name_); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

TEST_F(Conventions, DestroyingAnObjectDestroysArraysElementByElementThenObjectMembers)
{
    std::vector<std::string> log;
    {
        Veiculo4 veiculo;  // declares Anexos, then CentroResultado, then Equipamentos
        veiculo.setCentroResultado(std::make_unique<Traced<CentroResultado3>>(log, "CentroResultado"));
        soap::ObjectArray<Anexo2> anexos;
        anexos.push_back(std::make_unique<Traced<Anexo2>>(log, "Anexo"));
        veiculo.setAnexos(std::move(anexos));
        soap::ObjectArray<Equipamento2> equipamentos;
        for (const char* n : {"1", "2", "3"}) {
            auto equipamento = std::make_unique<Traced<Equipamento2>>(log, std::string("Equipamento ") + n);
            equipamento->setCentroResultado(
                std::make_unique<Traced<CentroResultado3>>(log, std::string("CentroResultado of Equipamento ") + n));
            equipamentos.push_back(std::move(equipamento));
        }
        veiculo.setEquipamentos(std::move(equipamentos));

        // A replaced object member is handed back, not destroyed.
        auto previous = veiculo.setCentroResultado(std::make_unique<Traced<CentroResultado3>>(log, "CentroResultado"));
        EXPECT_TRUE(log.empty());
        previous.reset();
        EXPECT_EQ(log, std::vector<std::string>{"CentroResultado"});
        log.clear();
    }
    EXPECT_EQ(log, (std::vector<std::string>{
                       "Anexo", "Equipamento 1", "CentroResultado of Equipamento 1", "Equipamento 2",
                       "CentroResultado of Equipamento 2", "Equipamento 3",
                       "CentroResultado of Equipamento 3", "CentroResultado"}));
}

TEST_F(Conventions, HostileOrMalformedXmlIsRefusedWithAClearError)
{
    const std::string pessoa = R"(<Pessoa xmlns=")" + pessoasNs + R"(">)";
    std::string deep = pessoa;
    for (int i = 0; i < 150; ++i)
        deep += "<DadosBancarios><PortadorConta>";
    for (int i = 0; i < 150; ++i)
        deep += "</PortadorConta></DadosBancarios>";
    deep += "</Pessoa>";

    const struct {
        const char* what;
        std::string xml;
        const char* error;
    } cases[] = {
        {"entity declaration", R"(<!DOCTYPE Pessoa [<!ENTITY x SYSTEM "file:///etc/passwd">]>)" + pessoa + "<Email>&x;</Email></Pessoa>",
         "document type declaration"},
        {"undeclared prefix", R"(<p:Pessoa xmlns:q=")" + pessoasNs + R"("/>)", "prefix that is not declared"},
        {"unclosed element", pessoa + "<Email>a</Pessoa>", "malformed XML"},
        {"wrong root", R"(<Pais xmlns=")" + localidadeNs + R"("/>)", "does not hold a Pessoa"},
        {"not a number", pessoa + "<CodigoAtividade>12a</CodigoAtividade></Pessoa>", "CodigoAtividade does not hold a valid number"},
        {"int out of range", pessoa + "<CodigoAtividade>2147483648</CodigoAtividade></Pessoa>", "valid number"},
        {"not a boolean", pessoa + "<Cliente>yes</Cliente></Pessoa>", "Cliente does not hold a boolean"},
        {"nesting too deep", deep, "nested too deeply"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            read<Pessoa2>(c.xml, types::Pessoa2);
            ADD_FAILURE() << "accepted";
        } catch (const soap::SoapError& error) {
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace zulka::services
