#pragma once
// A small banded report over generated products, used by the engine's and the preview's tests:
// page header, a product group whose heading repeats on new pages and numbers the products in
// its before-print event, detail rows, a group footing with a sum and a count, a page footer
// with the page number and a summary memo with an empty line.
#include "platform/report/memory_pipe.h"
#include "platform/report/report.h"

#include <memory>
#include <vector>

namespace zulka::test {

struct ProductsReport {
    report::MemoryPipe pipe{{"PRODUTO", "DESCRICAO", "LOTE", "PESO", "DATA"}};
    report::Report report;
    int productCounter = 0;
};

// Page 210 mm wide, 150 mm high unless told, 10 mm margins; bands: page header 20, heading 7,
// detail 6, footing 8, page footer 8 under a 2-point rule. Product p has rowsPerProduct[p] rows of weight 1.5.
std::unique_ptr<ProductsReport> makeProductsReport(const std::vector<int>& rowsPerProduct, double pageHeight = 150);

inline const QString kSummaryText = QStringLiteral(
    "Primeira linha do rodapé.\n\nDepois de uma linha vazia vem um parágrafo longo o bastante para quebrar "
    "em palavras inteiras dentro da largura do bloco de texto.");

}  // namespace zulka::test
