#pragma once
// The layout of the R206 annex, "Relatório de Embarque Rastreabilidade": A4 portrait, the page
// heading with the typed heading texts, the manifest group with the column captions and totals,
// the grey product heading, one detail row per traceability line, the page footer and the
// footnotes. Built here only; the window and the command-line writer both print it.
#include "platform/report/definition.h"

namespace r206 {

// Components whose captions are set while printing.
inline const QString kLabelRastreabilidade = QStringLiteral("ppLabelRstrebilidade");
inline const QString kLabelCertificado = QStringLiteral("ppLabelCertificado");
inline const QString kLabelProduto = QStringLiteral("ppLabelProduto");

// Group 1 breaks on the manifest, group 2 on the product.
inline constexpr int kGrupoRomaneio = 0;
inline constexpr int kGrupoProduto = 1;

// The definition without its events; the report that prints it binds them.
zulka::report::ReportDefinition makeRB_Relatorio();

}  // namespace r206
