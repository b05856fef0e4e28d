#pragma once
// The R206 annex at run time: the report rows of one manifest, the data pipe over them and the
// banded report with its events. The report window and the command-line writer each hold one,
// so both print the same rows through the same layout.
#include "platform/db/query.h"
#include "platform/report/query_pipe.h"
#include "platform/report/report.h"

#include <QString>

#include <optional>
#include <string>

namespace r206 {

// The texts the user types for the heading.
struct Headings {
    QString rastreabilidade;  // traceability-report number
    QString dataEmissao;      // emission date as typed, "dd/mm/yyyy" or empty
    QString certificado;      // certificate number
};

class Annex {
public:
    explicit Annex(std::string databaseName = "Data_Base");
    Annex(const Annex&) = delete;
    Annex& operator=(const Annex&) = delete;

    // Closes the rows, binds the company and the manifest (as floating-point numbers; no company
    // binds null, which finds nothing) and opens them again. Database errors propagate.
    void OpenRows(std::optional<double> codigoEmpresa, double sequencialRomaneio);
    bool HasRows() const { return !Q_RelatorioEmbarque.isEmpty(); }

    // Sets the heading's report number and emission date, and the certificate line.
    void SetHeadings(const Headings& headings);

    zulka::db::Query Q_RelatorioEmbarque;
    zulka::report::QueryPipe ppDBPipeline1{Q_RelatorioEmbarque};
    zulka::report::Report RB_Relatorio;
    // The number of the product heading printed last.
    int vContadorProduto = 0;

    void Q_RelatorioEmbarqueAfterOpen();
    void RB_RelatorioBeforePrint();
    void ppGroupHeaderBand2BeforePrint();
};

// The heading lines built from the typed texts.
QString rastreabilidadeCaption(const Headings& headings);
QString certificadoCaption(const Headings& headings);

}  // namespace r206
