/*
 * Connects the R206 annex together. The constructor loads the query's SQL, builds the report from
 * makeRB_Relatorio, hooks the report and product-header events to this object and feeds the report
 * from the pipe over the query. OpenRows and SetHeadings reset the report, so the next print uses
 * the new rows or captions. While printing, the product counter is zeroed when the report starts
 * and advanced at each product heading.
 */
#include "reports/R206Annex.h"

#include "reports/R206Layout.h"
#include "reports/R206Statements.h"

namespace r206 {

Annex::Annex(std::string databaseName) : Q_RelatorioEmbarque(std::move(databaseName)), RB_Relatorio(makeRB_Relatorio()) {
    Q_RelatorioEmbarque.sql().setText(kQ_RelatorioEmbarque);
    auto& definition = RB_Relatorio.definition();
    // These lambdas capture this, which is why an Annex can be neither copied nor assigned.
    definition.beforePrint = [this] { RB_RelatorioBeforePrint(); };
    definition.groups[kGrupoProduto].header.beforePrint = [this] { ppGroupHeaderBand2BeforePrint(); };
    RB_Relatorio.setDataPipe(&ppDBPipeline1);
}

void Annex::OpenRows(std::optional<double> codigoEmpresa, double sequencialRomaneio) {
    Q_RelatorioEmbarque.close();
    // The report is reset so that output prepared from the previous rows is not reused.
    RB_Relatorio.reset();
    auto& empresa = Q_RelatorioEmbarque.paramByName("CODIGO_EMPRESA");
    // When no company is given, the parameter is bound to null instead.
    if (codigoEmpresa) empresa.setAsFloat(*codigoEmpresa);
    else empresa.setNull();
    Q_RelatorioEmbarque.paramByName("SEQUENCIAL_ROMANEIO").setAsFloat(sequencialRomaneio);
    Q_RelatorioEmbarque.open();
    // The display format is applied after each open.
    Q_RelatorioEmbarqueAfterOpen();
}

void Annex::SetHeadings(const Headings& headings) {
    auto& definition = RB_Relatorio.definition();
    definition.find(kLabelRastreabilidade)->caption = rastreabilidadeCaption(headings);
    definition.find(kLabelCertificado)->caption = certificadoCaption(headings);
    RB_Relatorio.reset();
}

// On screen the net weight reads with two decimals; the printed column has its own format.
void Annex::Q_RelatorioEmbarqueAfterOpen() { Q_RelatorioEmbarque.fieldByName("PESO").setDisplayFormat("##,###,##0.00"); }

void Annex::RB_RelatorioBeforePrint() { vContadorProduto = 0; }

// Runs once per product: a heading repeated on a following page is the same printed band, so
// the product keeps its number there.
void Annex::ppGroupHeaderBand2BeforePrint() {
    ++vContadorProduto;
    // For example, the third product prints "Produto 3: " followed by its description, or the
    // default text when the description is null.
    const int descricao = ppDBPipeline1.fieldIndex(QStringLiteral("DESCRICAO_PRODUTO"));
    RB_Relatorio.definition().find(kLabelProduto)->caption =
        QStringLiteral("Produto %1: %2")
            .arg(QString::number(vContadorProduto), zulka::report::defaultText(ppDBPipeline1.value(descricao)));
}

// There is no space after "nº", so the number follows it directly, and the typed date is appended
// as it stands.
QString rastreabilidadeCaption(const Headings& headings) {
    return QStringLiteral("RELATÓRIO DE RASTREABILIDADE nº") + headings.rastreabilidade + QStringLiteral(", emitido em ") +
           headings.dataEmissao;
}

QString certificadoCaption(const Headings& headings) {
    return QStringLiteral("1. Relacionado ao Relatório de Carga para Embasamento de Certificação: ") + headings.certificado;
}

}  // namespace r206
