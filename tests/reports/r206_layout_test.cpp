// The R206 layout as produced on the page, in millimetres from the page's corner: the page,
// the texts that have a fixed place, the table's cells and the grey product heading.
#include "platform/report/memory_pipe.h"
#include "platform/report/report.h"
#include "reports/R206Layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using namespace zulka::report;

// Every expected left and top below is an offset from this page margin, which the checks add back
// before comparing.
constexpr double kMargin = 6.35;
constexpr double kHeader = 41.54;  // the page heading's height, which nothing here makes grow

// Builds an in-memory source with 22 named columns and five rows, each value list in column order.
// The product number is 1 + row / 3, so rows 0–2 carry "PRODUTO 1" with code 1 and rows 3–4 carry
// "PRODUTO 2" with code 2: two product groups.
std::unique_ptr<MemoryPipe> rows() {
    auto pipe = std::make_unique<MemoryPipe>(QStringList{
        "EMPRESA", "SEQUENCIAL_ROMANEIO", "NUMERACAO_DOCUMENTO", "DESCRICAO_PRODUTO", "CODIGO_PRODUTO", "RASTREABILIDADE",
        "DATA_DESOSSA", "DATA_FINAL_CONGELAMENTO", "ESPECIE_VOLUME", "QUANTIDADE_CAIXA", "PESO_BRUTO", "PESO",
        "TIPO_CERTIFICADO", "CERTIFICADO_SANITARIO", "NUMERO_PECAS", "ESTABELECIMENTO_PRODUTOR", "NUMERO_NOTA_ENTRADA",
        "SERIE", "DATA_PRODUCAO", "DATA_ABATE", "DATA_VALIDADE", "LOTE"});
    for (int row = 0; row < 5; ++row)
        pipe->append({QString("(1) EMPRESA"), std::int64_t{1001}, QString("DOC"), QString("PRODUTO %1").arg(1 + row / 3),
                      std::int64_t{1 + row / 3}, QString("BR-4321-01"), QString("XXX"), DateTime{45355}, QString("CAIXA"),
                      std::int64_t{2}, 41.5, 40.25, QString("CSI"), QString("CSI 1"), QString("NA"), std::int64_t{4321},
                      std::int64_t{1}, QString("1"), DateTime{45352}, DateTime{45352}, DateTime{45717}, DateTime{45352}});
    // The caller owns the pipe; the report is only handed a raw pointer to it in SetUp.
    return pipe;
}

// Page positions are integers in micrometres, so 41540 becomes 41.54 mm.
double mm(std::int32_t micrometres) { return micrometres / 1000.0; }

// Each test gets a report built from the R206 definition, fed the rows above and produced once in
// SetUp.
class R206LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The caption must be set before producing, so that "Produto X" appears on the page for
        // the fixed-place test.
        report.definition().find(r206::kLabelProduto)->caption = "Produto X";
        report.setDataPipe(pipe.get());
        report.produceAll();
        // An ASSERT in SetUp ends the test, so page() never runs with no page, where at(0) would
        // throw.
        ASSERT_EQ(report.pageCount(), 1);
    }

    // Every check reads only the first page; SetUp has already required that there is exactly one.
    const Page& page() const { return report.document().pages.at(0); }

    // The left and top (baseline less ascent) of the first text run that starts with |text|.
    std::pair<double, double> placeOf(const QString& text) const {
        // Items are scanned in page order and the first text run whose text starts with the prefix
        // wins. Its top is the baseline y less its style's ascent.
        for (const Primitive& item : page().items)
            if (item.kind == Primitive::Kind::Text && page().textOf(item).startsWith(text))
                return {mm(item.x), mm(item.y - report.document().textStyles.at(item.style).ascent)};
        // A missing text records a failure and returns (-1, -1), so the caller's EXPECT_NEARs fail
        // as well rather than crash.
        ADD_FAILURE() << "no text " << text.toStdString();
        return {-1, -1};
    }

    // Declared before the report, so it is destroyed after it and outlives the raw pointer the
    // report holds.
    std::unique_ptr<MemoryPipe> pipe = rows();
    Report report{r206::makeRB_Relatorio()};
};

TEST_F(R206LayoutTest, PageIsA4WithTheGivenMargins) {
    // Both page dimensions are checked to within 0.001 mm.
    EXPECT_NEAR(report.document().pageSizeMillimetres.width(), 210.079, 0.001);
    EXPECT_NEAR(report.document().pageSizeMillimetres.height(), 297.127, 0.001);
}

// Offsets below the page heading chain from kHeader: a 7.938 mm band, then the 7.144 mm grey
// product heading, then the detail rows.
TEST_F(R206LayoutTest, TextsWithAFixedPlaceStandWhereTheLayoutPutsThem) {
    const struct {
        const char* text;
        double left, top;
    } cases[] = {
        {"IDENTIFICAÇÃO DOS  PRODUTOS", 5.552, 37.836},
        {"(1)", 16.669, kHeader + 3.704},
        {"(8)", 161.395, kHeader + 1.852},
        {"Produto X", 2.102, kHeader + 7.938 + 0.791},
        {"-", 47.002, kHeader + 7.938 + 7.144 + 0.265},
    };
    // Each case is checked to 0.01 mm, and the case text is streamed so that a failure names it.
    for (const auto& c : cases) {
        const auto [left, top] = placeOf(QString::fromUtf8(c.text));
        EXPECT_NEAR(left, kMargin + c.left, 0.01) << c.text;
        EXPECT_NEAR(top, kMargin + c.top, 0.01) << c.text;
    }
    // The page footer sits on the bottom margin: "Página" and the notice beside it.
    const double footer = 297.127 - kMargin - 6.615;
    EXPECT_NEAR(placeOf("Página").first, kMargin + 186.807, 0.01);
    EXPECT_NEAR(placeOf("Página").second, footer + 0.265, 0.01);
    EXPECT_NEAR(placeOf("Responsável pelas informações").first, kMargin + 1.588, 0.01);
    EXPECT_NEAR(placeOf("Responsável pelas informações").second, footer + 0.794, 0.01);
}

// Collects the rectangles whose top is the first detail row's top and whose height is 5.821 mm:
// the cells of that row.
TEST_F(R206LayoutTest, DetailCellsAndTheGreyProductHeadingMatchTheColumns) {
    // Rectangles of the first detail row, by left edge and width.
    const double detailTop = kMargin + kHeader + 7.938 + 7.144;
    // A set makes duplicates collapse and order irrelevant. Rounding to 0.001 mm lets the expected
    // values be compared exactly.
    std::set<std::pair<double, double>> cells;
    bool grey = false;
    for (const Primitive& item : page().items) {
        if (item.kind != Primitive::Kind::Rectangle) continue;
        const ShapeStyle& style = report.document().shapeStyles.at(item.style);
        if (std::abs(mm(item.y) - detailTop) < 0.01 && std::abs(mm(item.height) - 5.821) < 0.01)
            cells.insert({std::round((mm(item.x) - kMargin) * 1000) / 1000, std::round(mm(item.width) * 1000) / 1000});
        // The product heading is recognised as a filled rectangle with brush RGB (212, 212, 212),
        // 7.144 mm high and spanning the full 197.379 mm width.
        if (style.filled && style.brush == QColor(212, 212, 212) && std::abs(mm(item.height) - 7.144) < 0.01 &&
            std::abs(mm(item.width) - 197.379) < 0.01)
            grey = true;
    }
    // The first entry is the full-width rectangle around the row; the others are one cell per
    // column, given as left offset and width.
    const std::set<std::pair<double, double>> columns = {
        {0, 197.379},     {0, 20.9},       {20.638, 14.54},  {34.925, 16.66},  {51.329, 24.61},
        {75.671, 16.13},  {91.546, 15.6},  {106.892, 19.31}, {125.942, 13.48}, {139.171, 12.42},
        {151.342, 12.949}, {164.042, 14.54}, {178.582, 18.797}};
    // Set equality means any extra or missing rectangle fails the test.
    EXPECT_EQ(cells, columns);
    EXPECT_TRUE(grey) << "the product heading's light grey bar";
}

}  // namespace
