#pragma once
// A generated report of the R206 shape: A4 with 6.35 mm margins, a 41.54 mm page heading, a
// manifest group whose heading carries twelve caption cells, a grey product heading, detail rows
// of twelve cells with their values, totals per manifest, a page footer with the page number and
// a summary note. About 38 detail rows fit a page.
#include "platform/report/memory_pipe.h"
#include "platform/report/report.h"

#include <memory>

namespace zulka::bench {

struct R206Shape {
    report::MemoryPipe pipe{{"ROMANEIO", "PRODUTO", "DESCRICAO", "ESTABELECIMENTO", "LOTE", "DATA_ABATE",
                             "RASTREABILIDADE", "DATA_DESOSSA", "DATA_PRODUCAO", "DATA_CONGELAMENTO",
                             "DATA_VALIDADE", "PECAS", "CAIXAS", "PESO_BRUTO", "PESO"}};
    report::Report report;
    int productCounter = 0;
};

constexpr int kRowsPerProduct = 100;

std::unique_ptr<R206Shape> makeR206Shape(int rows);

// Column lefts and widths of the twelve cells, in millimetres.
struct Column {
    double left, width;
};
extern const Column kColumns[12];

}  // namespace zulka::bench
