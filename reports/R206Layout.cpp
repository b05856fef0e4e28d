/*
 * Describes the printed layout of the R206 annex as data. It holds a page header with named
 * heading labels, and a manifest group on SEQUENCIAL_ROMANEIO with the column captions and the
 * totals. A product group on CODIGO_PRODUTO adds a grey numbered bar, and each detail row has
 * twelve bordered cells. A page footer carries the page number, and a summary holds the footnotes.
 * The kColumns table drives the header captions, detail cells and fields, while the footer totals
 * repeat some column positions by hand. Labels left empty here get their captions at run time
 * through the kLabel names.
 */
#include "reports/R206Layout.h"

#include <array>

namespace r206 {

using namespace zulka::report;

namespace {

// This is the page width less two margins: 210.079 − 2 × 6.35 = 197.379.
constexpr double kBodyWidth = 197.379;  // the page between its margins
const QString kDate = QStringLiteral("DD/MM/YYYY");
const QString kWeight = QStringLiteral("#,##0.000");

struct Marker {
    const char* text;
    double left;
    double top;
};

// One table column: its cell, caption, note marker and the field it shows.
struct Column {
    double left;
    double width;
    const char* caption;
    // Four columns, those with text nullptr, print no marker.
    Marker marker;  // text nullptr: the column has none
    const char* field;
    const QString* format;
};

// The columns run left to right. The last one is kBodyWidth − 178.582 = 18.797 wide, so the table
// ends exactly at the right margin.
const std::array<Column, 12> kColumns = {{
    {0, 20.9, "Estabelecimento Produtor", {"(1)", 16.669, 3.704}, "ESTABELECIMENTO_PRODUTOR", nullptr},
    {20.638, 14.54, "Lote", {"(2)", 30.692, 0.794}, "LOTE", nullptr},
    {34.925, 16.66, "Data de Abate", {"(3)", 46.831, 3.97}, "DATA_ABATE", &kDate},
    {51.329, 24.61, "Código Rastreabilidade", {"(4)", 72.76, 2.91}, "RASTREABILIDADE", nullptr},
    {75.671, 16.13, "Data de Desossa", {"(5)", 88.37, 2.91}, "DATA_DESOSSA", nullptr},
    {91.546, 15.6, "Data Produção", {nullptr, 0, 0}, "DATA_PRODUCAO", &kDate},
    {106.892, 19.31, "Data Congelamento", {"(6)", 123.03, 1.852}, "DATA_FINAL_CONGELAMENTO", &kDate},
    {125.942, 13.48, "Data Validade", {nullptr, 0, 0}, "DATA_VALIDADE", &kDate},
    {139.171, 12.42, "Nº Peças", {"(7)", 148.962, 2.381}, "NUMERO_PECAS", nullptr},
    {151.342, 12.949, "Nº Volumes", {"(8)", 161.395, 1.852}, "QUANTIDADE_CAIXA", nullptr},
    {164.042, 14.54, "Peso Bruto (Kg)", {nullptr, 0, 0}, "PESO_BRUTO", &kWeight},
    {178.582, kBodyWidth - 178.582, "Peso Líquido (Kg)", {nullptr, 0, 0}, "PESO", &kWeight},
}};

// The eight footnotes of the summary, verbatim.
const char* const kFootnotes[] = {
    "(1) Informar o número de registro do estabelecimento produtor.",
    "(2) O lote definido pela empresa deve estar claramente descrito em seus PAC, como forma a garantir a perfeita "
    "identificação nas cargas embarcadas. Quando o lote definido pela empresa for a data de produção, essa "
    "informação deve ser repetida.",
    "(3) A data de abate é obrigatória para os abatedouros frigoríficos e Unidade de Beneficiamento de carnes para "
    "identificação de produtos em natureza.Para os demais produtos anular com “xxx”.",
    "(4) Informar o código de rastreabilidade obrigatoriamente para bovinos. Se aplicável, informar o código para as "
    "demais espécies.",
    "(5) Data Desossa: informar a data de desossa, se aplicável",
    "(6) Data de Congelamento/ Tratamento: informar data final do congelamento ou do tratamento realizado.",
    "(7) N°  Peças: informar  o número  de  peças referente  a unidade  total  produzida (A  quantidade  de  peças  "
    "deve  ser  informada quando  da  solicitação  de  certificado  de partes  animais (quartos/grandes cortes).  "
    "Nos casos de caixas ou sacos inserir NÃO SE APLICA (NA)).",
    "(8) N° Volume: informar o número de caixas, sacos ou outro, relativo ao carregamento",
};

// A width of 0 or less makes the label size itself to its text.
Component text(const char* caption, double left, double top, double width, double size, bool bold,
               Alignment alignment = Alignment::Left) {
    Component label = makeLabel(QString::fromUtf8(caption), left, top, width, makeFont(size, bold), alignment);
    label.autoSize = width <= 0;
    return label;
}

// A cell of the table: a rectangle as high as its band.
Component cell(double left, double width) { return makeShape(left, 0, width, 0); }

// Unlike cell, a box has its own top and height.
Component box(double left, double top, double width, double height) { return makeShape(left, top, width, height); }

Band pageHeader() {
    Band band;
    band.height = 41.54;
    band.stretch = true;
    // The caption is empty here; SetHeadings fills it under kLabelRastreabilidade.
    Component rastreabilidade = text("", 2.381, 7.675, 190.765, 12, true, Alignment::Center);
    rastreabilidade.name = kLabelRastreabilidade;
    rastreabilidade.wordWrap = true;
    Component certificado = text("", 0.529, 29.369, 0, 9, false);
    certificado.name = kLabelCertificado;
    band.components = {
        text("ANEXO V", 32.808, 0.794, 129.911, 12, true, Alignment::Center),
        rastreabilidade,
        text("CÁRNEOS", 2.378, 15.886, 190.765, 12, true, Alignment::Center),
        certificado,
        text("IDENTIFICAÇÃO DOS  PRODUTOS", 5.552, 37.836, 0, 7, true),
    };
    return band;
}

// The manifest heading: the column captions with their note markers.
Band manifestHeader() {
    Band band;
    band.height = 7.938;
    // A frame across the whole body goes in first, then each column's own cell.
    band.components.push_back(cell(0, kBodyWidth));
    for (const Column& column : kColumns) {
        band.components.push_back(cell(column.left, column.width));
        Component caption = text(column.caption, column.left, 0.795, column.width, 6, true, Alignment::Center);
        caption.wordWrap = true;
        band.components.push_back(caption);
        // A marker is added only when the column has marker text.
        if (column.marker.text)
            band.components.push_back(text(column.marker.text, column.marker.left, column.marker.top, 0, 5, false));
    }
    return band;
}

// The totals of the manifest: boxes, gross and net weight, restarting with each manifest.
Band manifestFooter() {
    Band band;
    band.height = 10.583;
    // Each total resets at the manifest group, so it restarts with each manifest.
    auto sum = [](const char* field, double left, double width, const QString& format) {
        Component total = makeText(ComponentType::Calc, left, 3.974, width, makeFont(6), Alignment::Center);
        total.field = QString::fromLatin1(field);
        total.calc = CalcType::Sum;
        total.resetGroup = kGrupoRomaneio;
        total.displayFormat = format;
        return total;
    };
    band.components = {
        box(0, 2.915, kBodyWidth, 5.014),
        box(151.342, 2.915, 12.95, 5.014),
        box(164.042, 2.915, 14.54, 5.014),
        text("Total", 10.848, 4.238, 5.027, 6, true, Alignment::Right),
        sum("QUANTIDADE_CAIXA", 152.929, 10.319, {}),
        sum("PESO_BRUTO", 164.042, 13.499, kWeight),
        sum("PESO", 179.388, 17.199, kWeight),
    };
    return band;
}

// The product heading: a light grey bar with the numbered product description.
Band productHeader() {
    Band band;
    band.height = 7.144;
    // A full-width cell filled grey forms the bar behind the product text.
    Component grey = cell(0, kBodyWidth);
    grey.filled = true;
    grey.brushColor = QColor(212, 212, 212);
    Component produto = text("", 2.102, 0.791, 191.03, 6, false);
    produto.name = kLabelProduto;
    band.components = {grey, produto};
    return band;
}

Band detail() {
    Band band;
    band.height = 5.821;
    // The twelve cells and the outer frame go in before the data texts.
    for (const Column& column : kColumns) band.components.push_back(cell(column.left, column.width));
    band.components.push_back(cell(0, kBodyWidth));
    for (const Column& column : kColumns)
        band.components.push_back(makeDataText(QString::fromLatin1(column.field), column.left, 0.795, column.width,
                                               makeFont(6, true), Alignment::Center,
                                               column.format ? *column.format : QString()));
    // A fixed "-" sits inside the Data de Abate column, which spans 34.925 to 51.585.
    band.components.push_back(text("-", 47.002, 0.265, 0, 6, false));
    return band;
}

Band pageFooter() {
    Band band;
    band.height = 6.615;
    // The page number sits just right of the "Página" label at 186.807.
    Component pageNumber = makeText(ComponentType::SystemVariable, 195.009, 0, 0, makeFont(6, true));
    pageNumber.variable = SystemVariable::PageNumber;
    pageNumber.autoSize = true;
    band.components = {
        text("Página", 186.807, 0.265, 0, 6, false),
        pageNumber,
        text("Responsável pelas informações prestadas: RT/CQ responsável pela emissão da DCPOA", 1.588, 0.794, 0, 5,
             false),
    };
    return band;
}

Band summary() {
    QStringList lines;
    // The footnotes are joined with newlines, so each starts on its own line; the band stretches
    // to fit the wrapped memo.
    for (const char* line : kFootnotes) lines << QString::fromUtf8(line);
    Component notes = makeLabel(lines.join(QLatin1Char('\n')), 0.529, 0.794, 195.792, makeFont(6));
    notes.type = ComponentType::Memo;
    notes.wordWrap = true;
    Band band;
    band.height = 30.427;
    band.stretch = true;
    band.components = {notes};
    return band;
}

}  // namespace

ReportDefinition makeRB_Relatorio() {
    ReportDefinition definition;
    definition.title = QStringLiteral("Relatório de Embarque Rastreabilidade");
    // The values are the page width and height, then the four margins, from which kBodyWidth is
    // derived.
    definition.page = {210.079, 297.127, 6.35, 6.35, 6.35, 6.35};
    definition.pageHeader = pageHeader();

    Group manifest;
    manifest.field = QStringLiteral("SEQUENCIAL_ROMANEIO");
    // Both group headers print again at the top of a new page.
    manifest.reprintHeaderOnNewPage = true;
    manifest.header = manifestHeader();
    manifest.footer = manifestFooter();
    // The group order matters: the annex and the footer totals index groups through kGrupoProduto
    // and kGrupoRomaneio.
    definition.groups.push_back(std::move(manifest));

    Group product;
    product.field = QStringLiteral("CODIGO_PRODUTO");
    product.reprintHeaderOnNewPage = true;
    product.header = productHeader();
    definition.groups.push_back(std::move(product));

    definition.detail = detail();
    definition.pageFooter = pageFooter();
    definition.summary = summary();
    return definition;
}

}  // namespace r206
