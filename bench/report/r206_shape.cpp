/*
 * Builds, in memory, a report with the R206 layout over generated rows, so benchmarks and
 * snapshots can run it without a database. makeR206Shape first fills the shape's pipe, then
 * defines the page header, a group on ROMANEIO with column captions and totals, a group on
 * PRODUTO, a twelve-column detail band, the page footer and the summary. The report's beforePrint
 * resets the shape's productCounter, and the product header's beforePrint increments it while
 * rewriting a label's caption, so the two callbacks share state through a raw pointer to the
 * shape. The returned shape must therefore outlive any run of its report, and the pipe is attached
 * last.
 */
#include "r206_shape.h"

namespace zulka::bench {

using namespace zulka::report;

// Left edge and width of each table column. Header cells, captions, detail cells and values all
// read from here, so borders and text stay lined up.
const Column kColumns[12] = {{0, 20.9},       {20.638, 14.54}, {34.925, 16.66},  {51.329, 24.61},
                             {75.671, 16.13},  {91.546, 15.6},  {106.892, 19.31}, {125.942, 13.48},
                             {139.171, 12.42}, {151.342, 12.949}, {164.042, 14.54}, {178.582, 18.797}};

namespace {

// Every font of the layout is made through this one helper.
Font arial(double size, bool bold) { return makeFont(size, bold); }

Component textAt(ComponentType type, double left, double top, double width, Font font, Alignment alignment) {
    return makeText(type, left, top, width, std::move(font), alignment);
}

// A positive width gives a fixed box that wraps its text. A width of 0 leaves wrapping off, as for
// the free-standing labels.
Component label(const QString& caption, double left, double top, double width, Font font,
                 Alignment alignment = Alignment::Left) {
    Component c = makeLabel(caption, left, top, width, std::move(font), alignment);
    c.wordWrap = width > 0;
    return c;
}

// A bordered rectangle at the band's top with a 0.5 pen. The default height of 0 is passed to
// makeShape as it is.
Component cell(double left, double width, double height = 0) {
    Component c = makeShape(left, 0, width, height);
    c.penWidth = 0.5;
    return c;
}

// A bold, centred data field placed in the given column, at the same 0.795 offset the header
// captions use. The format is empty unless given.
Component value(const QString& field, int column, const QString& format = {}) {
    return makeDataText(field, kColumns[column].left, 0.795, kColumns[column].width, arial(6, true), Alignment::Center,
                        format);
}

// Starts from a calculated component, sets the summed field and its display format, and sets
// resetGroup to 0.
Component sum(const QString& field, double left, double width, const QString& format) {
    Component c = textAt(ComponentType::Calc, left, 3.974, width, arial(6, false), Alignment::Center);
    c.field = field;
    c.displayFormat = format;
    c.resetGroup = 0;
    return c;
}

}  // namespace

std::unique_ptr<R206Shape> makeR206Shape(int rows) {
    auto shape = std::make_unique<R206Shape>();
    for (int row = 0; row < rows; ++row) {
        // Each block of kRowsPerProduct consecutive rows shares one product number, starting from
        // 1, so the product group breaks at those boundaries.
        const auto product = static_cast<std::int64_t>(row / kRowsPerProduct + 1);
        // The base day cycles over 60 values. The other dates are fixed offsets from it of 1, 2, 3
        // and 400 days.
        const double day = 45900 + row % 60;
        // Values are positional. The weights grow with the row: row 2 gives 2 * 1.25 + 10.5 = 13.0
        // and 2 * 1.125 + 9.5 = 11.75.
        shape->pipe.append({std::int64_t{4711}, product, QStringLiteral("CARNE BOVINA DESOSSADA CONGELADA %1").arg(product),
                            QStringLiteral("1234"), DateTime{day}, DateTime{day + 1}, QStringLiteral("BR%1").arg(100000 + row),
                            QStringLiteral("%1/11/2025").arg(1 + row % 28, 2, 10, QLatin1Char('0')), DateTime{day + 2},
                            DateTime{day + 3}, DateTime{day + 400}, QStringLiteral("NA"), std::int64_t{1 + row % 40},
                            row * 1.25 + 10.5, row * 1.125 + 9.5});
    }

    ReportDefinition& d = shape->report.definition();
    d.title = QStringLiteral("Relatório de Embarque Rastreabilidade");
    d.page = {210.079, 297.127, 6.35, 6.35, 6.35, 6.35};
    // Resets the counter at the start of each print, so a repeated run numbers products from 1
    // again.
    d.beforePrint = [raw = shape.get()] { raw->productCounter = 0; };

    d.pageHeader.height = 41.54;
    d.pageHeader.stretch = true;
    d.pageHeader.components = {
        label(QStringLiteral("ANEXO V"), 32.808, 0.794, 129.911, arial(12, true), Alignment::Center),
        label(QStringLiteral("RELATÓRIO DE RASTREABILIDADE nº 123/2025, emitido em 01/12/2025"), 2.381, 7.675, 190.765,
              arial(12, true), Alignment::Center),
        label(QStringLiteral("CÁRNEOS"), 2.378, 15.886, 190.765, arial(12, true), Alignment::Center),
        label(QStringLiteral("1. Relacionado ao Relatório de Carga para Embasamento de Certificação: 99887766"), 0.529,
              29.369, 0, arial(9, false)),
        label(QStringLiteral("IDENTIFICAÇÃO DOS  PRODUTOS"), 5.552, 37.836, 0, arial(7, true)),
    };

    // One caption per kColumns entry, in the same order.
    static const char* const captions[12] = {
        "Estabelecimento Produtor", "Lote", "Data de Abate", "Código Rastreabilidade", "Data de Desossa", "Data Produção",
        "Data Congelamento", "Data Validade", "Nº Peças", "Nº Volumes", "Peso Bruto (Kg)", "Peso Líquido (Kg)"};
    Group manifest;
    manifest.field = QStringLiteral("ROMANEIO");
    manifest.reprintHeaderOnNewPage = true;
    manifest.header.height = 7.938;
    // The first cell is the full-width border. A border and a caption for each column follow it.
    manifest.header.components.push_back(cell(0, 197.379));
    for (int c = 0; c < 12; ++c) {
        manifest.header.components.push_back(cell(kColumns[c].left, kColumns[c].width));
        manifest.header.components.push_back(label(QString::fromUtf8(captions[c]), kColumns[c].left, 0.795,
                                                   kColumns[c].width, arial(6, true), Alignment::Center));
    }
    manifest.footer.height = 10.583;
    manifest.footer.components = {cell(0, 197.379, 5.014), cell(151.342, 12.95, 5.014), cell(164.042, 14.54, 5.014),
                                  label(QStringLiteral("Total"), 10.848, 4.238, 5.027, arial(6, true), Alignment::Right),
                                  sum(QStringLiteral("CAIXAS"), 152.929, 10.319, {}),
                                  sum(QStringLiteral("PESO_BRUTO"), 164.042, 13.499, QStringLiteral("#,##0.000")),
                                  sum(QStringLiteral("PESO"), 179.388, 17.199, QStringLiteral("#,##0.000"))};
    // The chained assignment moves the three border cells, created at top 0, down to one common
    // offset.
    manifest.footer.components[0].top = manifest.footer.components[1].top = manifest.footer.components[2].top = 2.915;
    d.groups.push_back(std::move(manifest));

    Group product;
    product.field = QStringLiteral("PRODUTO");
    product.reprintHeaderOnNewPage = true;
    product.header.height = 7.144;
    Component grey = cell(0, 197.379);
    grey.filled = true;
    grey.brushColor = QColor(212, 212, 212);
    // The label starts with no caption. Its name is how the header's beforePrint finds it to fill
    // it in.
    product.header.components = {grey, label({}, 2.102, 0.791, 191.03, arial(6, false))};
    product.header.components[1].name = QStringLiteral("ppLabelProduto");
    // Before each product header prints, reads DESCRICAO from the pipe's current row and writes
    // "Produto N: description" into the named label, incrementing the shared counter. The
    // looked-up name must match the one set just above.
    product.header.beforePrint = [raw = shape.get()] {
        const int description = raw->pipe.fieldIndex(QStringLiteral("DESCRICAO"));
        raw->report.definition().find(QStringLiteral("ppLabelProduto"))->caption =
            QStringLiteral("Produto %1: %2").arg(++raw->productCounter).arg(defaultText(raw->pipe.value(description)));
    };
    d.groups.push_back(std::move(product));

    d.detail.height = 5.821;
    const QString date = QStringLiteral("DD/MM/YYYY");
    const QString weight = QStringLiteral("#,##0.000");
    // The detail band draws twelve column borders and a full-width border first, then the twelve
    // values in column order and a "-" label over them.
    for (const Column& column : kColumns) d.detail.components.push_back(cell(column.left, column.width));
    d.detail.components.push_back(cell(0, 197.379));
    d.detail.components.insert(
        d.detail.components.end(),
        {value(QStringLiteral("ESTABELECIMENTO"), 0), value(QStringLiteral("LOTE"), 1),
         value(QStringLiteral("DATA_ABATE"), 2, date), value(QStringLiteral("RASTREABILIDADE"), 3),
         value(QStringLiteral("DATA_DESOSSA"), 4), value(QStringLiteral("DATA_PRODUCAO"), 5, date),
         value(QStringLiteral("DATA_CONGELAMENTO"), 6, date), value(QStringLiteral("DATA_VALIDADE"), 7, date),
         value(QStringLiteral("PECAS"), 8), value(QStringLiteral("CAIXAS"), 9), value(QStringLiteral("PESO_BRUTO"), 10, weight),
         value(QStringLiteral("PESO"), 11, weight), label(QStringLiteral("-"), 47.002, 0.265, 0, arial(6, false))});

    d.pageFooter.height = 6.615;
    Component pageNumber = textAt(ComponentType::SystemVariable, 195.009, 0, 0, arial(6, true), Alignment::Left);
    d.pageFooter.components = {
        label(QStringLiteral("Página"), 186.807, 0.265, 0, arial(6, false)), pageNumber,
        label(QStringLiteral("Responsável pelas informações prestadas: RT/CQ responsável pela emissão da DCPOA"), 1.588,
              0.794, 0, arial(5, false))};

    d.summary.height = 30.427;
    d.summary.stretch = true;
    Component notes = label(QStringLiteral("(1) Informar o número de registro do estabelecimento produtor.\n(2) O lote "
                                           "definido pela empresa deve estar claramente descrito em seus PAC."),
                            0.529, 0.794, 195.792, arial(6, false));
    // Built as a label, then retyped as a memo, so the note with its embedded line break prints as
    // a memo component.
    notes.type = ComponentType::Memo;
    d.summary.components.push_back(notes);

    // The report reads its rows from the shape's own pipe, so the report and its data live and die
    // together.
    shape->report.setDataPipe(&shape->pipe);
    return shape;
}

}  // namespace zulka::bench
