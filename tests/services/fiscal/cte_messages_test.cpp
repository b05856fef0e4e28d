// The CT-e service's requests and answers, written out as they travel.
#include "fiscal_fixture.h"

#include "platform/soap/decimal.h"
#include "platform/soap/soap_error.h"
#include "platform/soap/value_storage.h"
#include "platform/soap/xml_tree.h"
#include "services/contracts/contracts.h"
#include "services/cte/cte.h"

#include <map>
#include <memory>
#include <vector>

namespace zulka::services::fiscal_test {
namespace {

using namespace cte;
using cte::interfaces::ICTe;

// The arguments of an operation, each at its kind's initial value until a case sets it by name.
class Arguments {
public:
    // Looks the operation up in ICTe and gives each parameter a ValueStorage of its kind and type,
    // at that kind's initial value. The storages are held by unique_ptr, so their addresses stay
    // put when storage_ grows, and pointers_ holds those addresses in parameter order, the order
    // writeRequest reads them in.
    explicit Arguments(std::string_view operation) : operation_(*ICTe.operation(operation))
    {
        for (const auto& param : operation_.params) {
            storage_.push_back(std::make_unique<soap::ValueStorage>(param.kind, param.type));
            pointers_.push_back(storage_.back()->get());
        }
    }
    // Finds the parameter by a linear search; with duplicate names the first one wins. The cast is
    // not checked, so T must be the type that parameter's storage holds, for example std::string
    // for token or OwnedStorage for a decimal.
    template <class T>
    T& at(std::string_view name)
    {
        for (std::size_t i = 0; i < operation_.params.size(); ++i) {
            if (operation_.params[i].name == name)
                return *static_cast<T*>(pointers_[i]);
        }
        // An unknown name throws instead of handing back some other parameter's value.
        throw std::invalid_argument("no parameter " + std::string(name));
    }
    // Replaces the owned decimal with the parsed digits. nullptr leaves the holder empty, which
    // the settlement and annulment cases use to make writeRequest refuse the request.
    void setDecimal(std::string_view name, const char* digits)
    {
        at<soap::OwnedStorage>(name).exchange(digits == nullptr ? nullptr : soap::DecimalHolder::parse(digits));
    }
    // The type-erased argument view, in parameter order, that writeRequest takes.
    std::span<void* const> all() const { return pointers_; }

private:
    // Refers into ICTe's operation table, which must outlive this object.
    const soap::OperationInfo& operation_;
    // Owns every parameter value; pointers_ only borrows them.
    std::vector<std::unique_ptr<soap::ValueStorage>> storage_;
    std::vector<void*> pointers_;
};

class CteMessages : public FiscalTest {
protected:
    // The children of the request's operation element as "name=text", or "name=nil".
    std::vector<std::string> writtenParameters(Arguments& arguments, std::string_view operation) const
    {
        // Writes the request from the type-erased arguments, exactly as the client sends them.
        const auto request = messages.writeRequest(ICTe, operation, arguments.all());
        EXPECT_EQ(request.action, "http://tempuri.org/ICTe/" + std::string(operation));
        // Parses the body back. The root is the envelope, its first element the Body, and the
        // Body's first element the operation wrapper.
        const soap::XmlTree tree(request.body);
        const auto* wrapper = tree.root().firstElement()->firstElement();
        EXPECT_TRUE(wrapper->is(serviceNs, operation));
        std::vector<std::string> children;
        // Buffer that text() may fill when it has to unescape. It is reused child by child, so
        // each text is copied out at once.
        std::string scratch;
        // Walks element siblings in document order, so the list shows the order in which the
        // parameters travel.
        for (const auto* child = wrapper->firstElement(); child != nullptr; child = child->nextElement()) {
            EXPECT_EQ(child->uri, serviceNs);
            // An empty string reads as "name=" and a nil element as "name=nil", so the two never
            // compare equal.
            children.push_back(std::string(child->localName) + "=" +
                               (child->isNil() ? std::string("nil") : std::string(child->text(scratch))));
        }
        return children;
    }
};

// The token variants differ from their plain forms only by `token`, in its own position; dates
// travel as the text given; the document form is always written, its initial value included.
TEST_F(CteMessages, ParametersAreWrittenInTheirOrderWithDatesAsGiven)
{
    // Only string parameters named in strings are set; every other parameter keeps its kind's
    // initial value. That is why protocolo shows as nil, the document form as Nenhum, ints as 0
    // and strings as empty. The written list is the full wire order, and token sits before inicio
    // in BuscarCTesTk but last in BuscarCTesPorPeriodoTk.
    const struct {
        const char* operation;
        std::map<std::string, std::string> strings;
        std::vector<std::string> written;
    } cases[] = {
        {"BuscarCTes", {}, {"protocolo=nil", "tipoDocumentoRetorno=Nenhum", "inicio=0", "limite=0"}},
        {"BuscarCTesTk", {{"token", "tk"}},
         {"protocolo=nil", "tipoDocumentoRetorno=Nenhum", "token=tk", "inicio=0", "limite=0"}},
        {"BuscarCTesPorPeriodo", {{"dataInicial", "01/12/2026"}, {"dataFinal", "2026-12-31T23:59:59"}, {"situacao", "A"}},
         {"dataInicial=01/12/2026", "dataFinal=2026-12-31T23:59:59", "tipoDocumentoRetorno=Nenhum", "inicio=0",
          "limite=0", "codigoTipoOperacao=", "situacao=A"}},
        {"BuscarCTesPorPeriodoTk", {{"dataInicial", "01/12/2026"}, {"dataFinal", "31/12/2026"}, {"token", "tk"}},
         {"dataInicial=01/12/2026", "dataFinal=31/12/2026", "tipoDocumentoRetorno=Nenhum", "inicio=0", "limite=0",
          "codigoTipoOperacao=", "situacao=", "token=tk"}},
        {"BuscarOutrosDocsPorPeriodo", {{"dataInicial", " 2026-12-01 "}, {"dataFinal", "amanhã"}},
         {"dataInicial= 2026-12-01 ", "dataFinal=amanhã", "tipoDocumentoRetorno=Nenhum", "inicio=0", "limite=0"}},
        {"InformarPrevisaoPagamentoCTe", {{"dataPrevisaoPagamento", "15/01/2027"}, {"observacao", "<&>"}},
         {"protocoloCTe=0", "dataPrevisaoPagamento=15/01/2027", "observacao=<&>"}},
        {"ConfirmarPagamentoCTe", {{"dataPagamento", "2027-01-15T00:00:00-03:00"}},
         {"protocoloCTe=0", "dataPagamento=2027-01-15T00:00:00-03:00", "observacao="}},
        {"BuscarTitulosPorPeriodo", {{"dataInicial", "1/1/2027"}},
         {"inicio=0", "limite=0", "dataInicial=1/1/2027", "dataFinal="}},
    };
    // Each case builds fresh Arguments, so no value set by one case carries into the next.
    for (const auto& c : cases) {
        // Labels any failure with the operation that produced it.
        SCOPED_TRACE(c.operation);
        Arguments arguments(c.operation);
        // Every name in strings must be a string parameter of that operation; an unknown one
        // throws invalid_argument.
        for (const auto& [name, value] : c.strings)
            arguments.at<std::string>(name) = value;
        EXPECT_EQ(writtenParameters(arguments, c.operation), c.written);
    }
}

TEST_F(CteMessages, DocumentFormTakesEachLiteralAndNothingElse)
{
    // One set of arguments is reused while only the document form changes between writes.
    Arguments arguments("BuscarCTesPorCarga");
    for (const auto& [value, literal] : {std::pair{contracts::TipoDocumentoRetorno::PDF, "PDF"},
                                         std::pair{contracts::TipoDocumentoRetorno::XML, "XML"},
                                         std::pair{contracts::TipoDocumentoRetorno::Todos, "Todos"}}) {
        arguments.at<contracts::TipoDocumentoRetorno>("tipoDocumentoRetorno") = value;
        // The document form is the second child of BuscarCTesPorCarga, hence index 1.
        EXPECT_EQ(writtenParameters(arguments, "BuscarCTesPorCarga")[1], std::string("tipoDocumentoRetorno=") + literal);
    }
    // -1 matches none of the enum's literals.
    arguments.at<contracts::TipoDocumentoRetorno>("tipoDocumentoRetorno") = static_cast<contracts::TipoDocumentoRetorno>(-1);
    EXPECT_THROW(messages.writeRequest(ICTe, "BuscarCTesPorCarga", arguments.all()), soap::SoapError);
}

TEST_F(CteMessages, SettlementAndAnnulmentAlwaysWriteTheirDecimals)
{
    // codigoTitulo is set to 31, while dataPagamento and observacao stay empty strings and are
    // written as empty elements.
    Arguments quitar("QuitarTituloCTe");
    quitar.at<std::int32_t>("codigoTitulo") = 31;
    quitar.setDecimal("valorAcrescimo", "0");
    // The decimal is written as its digits, trailing zero and scale kept, so "12.340" does not
    // become "12.34".
    quitar.setDecimal("valorDesconto", "12.340");
    EXPECT_EQ(writtenParameters(quitar, "QuitarTituloCTe"),
              (std::vector<std::string>{"codigoTitulo=31", "dataPagamento=", "observacao=", "valorAcrescimo=0",
                                        "valorDesconto=12.340"}));
    // Emptying one decimal is enough to make the whole request throw, because a decimal here is
    // never written as nil.
    quitar.setDecimal("valorAcrescimo", nullptr);
    EXPECT_THROW(messages.writeRequest(ICTe, "QuitarTituloCTe", quitar.all()), soap::SoapError);

    Arguments anular("AnularCTe");
    anular.at<std::string>("dataEventoDesacordo") = "14/12/2026";
    // "-0.00" keeps its sign and both decimal places on the wire.
    anular.setDecimal("valorCTeSustituicao", "-0.00");
    anular.at<std::string>("cnpjTomador") = "12345678000199";
    EXPECT_EQ(writtenParameters(anular, "AnularCTe"),
              (std::vector<std::string>{"protocoloCTe=0", "dataEventoDesacordo=14/12/2026", "valorCTeSustituicao=-0.00",
                                        "cnpjTomador=12345678000199", "observacaoCTeAnulacao=",
                                        "observacaoCTeSustituicao="}));
    anular.setDecimal("valorCTeSustituicao", nullptr);
    EXPECT_THROW(messages.writeRequest(ICTe, "AnularCTe", anular.all()), soap::SoapError);
}

TEST_F(CteMessages, SituationOfThreeKeysIsAskedAsStringsAndAnsweredPerKey)
{
    // The operation's only parameter is the key list, so its address is passed directly without
    // Arguments.
    std::vector<std::string> chaves = {"k1", "k2", "k3"};
    void* const arguments[] = {&chaves};
    // The string items are written in the arrays namespace under q2, declared on the operation
    // element next to q1.
    EXPECT_EQ(operationElement(messages.writeRequest(ICTe, "VerificarSituacaoCTe", arguments)),
              R"(<q1:VerificarSituacaoCTe xmlns:q1="http://tempuri.org/" xmlns:q2=")" + arraysNs + R"(">)" +
                  R"(<q1:chavesCTe><q2:string>k1</q2:string><q2:string>k2</q2:string><q2:string>k3</q2:string>)"
                  R"(</q1:chavesCTe></q1:VerificarSituacaoCTe>)");

    // Takes ownership of whatever readResponse builds for the result.
    soap::Owned<RetornoOfArrayOfSituacaoCTepIzbOyUQ2> result;
    // The answer declares prefix b for the CT-e data contract. k2 omits ProtocoloCTe, while k3
    // sends 0.
    messages.readResponse(
        answer("VerificarSituacaoCTe",
               R"(<a:Objeto><b:SituacaoCTe><b:ChaveCTe>k1</b:ChaveCTe><b:ProtocoloCTe>501</b:ProtocoloCTe>)"
               R"(<b:SituacaoDocumento>Aprovado</b:SituacaoDocumento></b:SituacaoCTe>)"
               R"(<b:SituacaoCTe><b:ChaveCTe>k2</b:ChaveCTe><b:SituacaoDocumento>NaoLocalizado</b:SituacaoDocumento></b:SituacaoCTe>)"
               R"(<b:SituacaoCTe><b:ChaveCTe>k3</b:ChaveCTe><b:ProtocoloCTe>0</b:ProtocoloCTe>)"
               R"(<b:SituacaoDocumento>Inconsistente</b:SituacaoDocumento></b:SituacaoCTe></a:Objeto><a:Status>true</a:Status>)",
               R"( xmlns:b=")" + dataContract("Dominio.ObjetosDeValor.WebService.CTe") + R"(")"),
        ICTe, "VerificarSituacaoCTe", static_cast<soap::OwnedStorage*>(&result));
    // Guards the dereferences below, so a failed read ends the test instead of crashing it.
    ASSERT_NE(result.get(), nullptr);
    const auto& items = result.get()->Objeto();
    // Checked before indexing items[0] to items[2].
    ASSERT_EQ(items.size(), 3u);
    // k2 and k3 both read a protocol of 0, and only ProtocoloCTe_Specified tells an absent value
    // from a sent zero.
    const struct {
        const char* chave;
        bool protocoloSent;
        std::int32_t protocolo;
        SituacaoDocumento situacao;
    } expected[] = {
        {"k1", true, 501, SituacaoDocumento::Aprovado},
        {"k2", false, 0, SituacaoDocumento::NaoLocalizado},
        {"k3", true, 0, SituacaoDocumento::Inconsistente},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].chave);
        EXPECT_EQ(items[i]->ChaveCTe(), expected[i].chave);
        EXPECT_EQ(items[i]->ProtocoloCTe_Specified(), expected[i].protocoloSent);
        EXPECT_EQ(items[i]->ProtocoloCTe(), expected[i].protocolo);
        EXPECT_EQ(items[i]->SituacaoDocumento(), expected[i].situacao);
    }
}

}  // namespace
}  // namespace zulka::services::fiscal_test
