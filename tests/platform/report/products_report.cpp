/*
 * Builds a test fixture that fills an in-memory pipe with generated product rows, assembles a
 * banded report definition over it and binds the pipe to the report. Rows are grouped on PRODUTO.
 * The group heading's event rewrites a label's caption with a running counter kept in the fixture,
 * and the report's before-print event resets that counter. The lambdas capture a raw pointer to
 * the fixture, so the heap-allocated fixture must stay alive while the report is produced. The
 * group footer sums PESO and counts LOTE, and both restart with group 0.
 */
#include "products_report.h"

namespace zulka::test {

using namespace zulka::report;

namespace {

// Builds the label with makeLabel and then gives it a name, so events and tests can look it up
// with definition().find.
Component label(QString name, QString caption, double left, double top, double width, Font font,
                Alignment alignment = Alignment::Left) {
    Component c = makeLabel(std::move(caption), left, top, width, std::move(font), alignment);
    c.name = std::move(name);
    return c;
}

// Every data field gets the same 8-point font; only its position, width and alignment vary.
Component field(const QString& name, double left, double top, double width, Alignment alignment = Alignment::Left) {
    return makeDataText(name, left, top, width, makeFont(8), alignment);
}

}  // namespace

// For {3, 14, 3}, products 100, 101 and 102 get 3, 14 and 3 rows, described "Produto A", "B" and
// "C", with lots such as "L-2-7". An empty vector gives a report with no rows.
std::unique_ptr<ProductsReport> makeProductsReport(const std::vector<int>& rowsPerProduct, double pageHeight) {
    auto fixture = std::make_unique<ProductsReport>();
    int serial = 0;
    for (std::size_t p = 0; p < rowsPerProduct.size(); ++p) {
        // Rows of one product are appended one after another with the same id, so grouping on
        // PRODUTO sees exactly one run per product.
        const auto product = static_cast<std::int64_t>(100 + p);
        // serial is shared by all products, so each row's DATA value is one more than the previous
        // row's.
        for (int r = 0; r < rowsPerProduct[p]; ++r)
            fixture->pipe.append({product, QStringLiteral("Produto %1").arg(QChar('A' + static_cast<int>(p))),
                                  QStringLiteral("L-%1-%2").arg(p + 1).arg(r + 1), 1.5,
                                  DateTime{46000.0 + ++serial}});
    }

    ReportDefinition definition;
    definition.title = QStringLiteral("Relatório de Produtos");
    // The printable width is 210 minus two 10 mm margins, which gives the 190 used by the
    // full-width shapes below.
    definition.page = {210, pageHeight, 10, 10, 10, 10};
    // Resets the counter at the start of a print, so the product headings of a run are numbered
    // from 1.
    definition.beforePrint = [raw = fixture.get()] { raw->productCounter = 0; };

    definition.pageHeader.height = 20;
    definition.pageHeader.components.push_back(
        label("titulo", QStringLiteral("RELATÓRIO DE PRODUTOS"), 0, 2, 190, makeFont(12, true), Alignment::Center));

    Group group;
    group.field = QStringLiteral("PRODUTO");
    // The heading is drawn again on a page that the same product continues onto. The PDF test
    // checks that the repeated heading keeps its caption and number.
    group.reprintHeaderOnNewPage = true;
    group.header.height = 7;
    // A filled grey shape across the full printable width, drawn behind the heading text.
    Component grey = makeShape(0, 0, 190, 0);
    grey.filled = true;
    grey.brushColor = QColor(212, 212, 212);
    group.header.components.push_back(grey);
    // The caption starts empty; the header event below sets it before each heading prints.
    group.header.components.push_back(label("ppLabelProduto", {}, 2, 1, 180, makeFont(8)));
    // The label is looked up by name on each call, and the description is read from the pipe's
    // current row, which is the first row of the new product. The second product therefore reads
    // "Produto 2: Produto B".
    group.header.beforePrint = [raw = fixture.get()] {
        Component* heading = raw->report.definition().find(QStringLiteral("ppLabelProduto"));
        const int description = raw->pipe.fieldIndex(QStringLiteral("DESCRICAO"));
        heading->caption = QStringLiteral("Produto %1: %2").arg(++raw->productCounter)
                               .arg(defaultText(raw->pipe.value(description)));
    };
    group.footer.height = 8;
    group.footer.components.push_back(label("total", QStringLiteral("Total"), 2, 1, 20, makeFont(8, true)));
    // A Calc component over PESO. With resetGroup 0 it restarts at each product, so three rows of
    // 1.5 print "4,500" in this format.
    Component sum = field(QStringLiteral("PESO"), 100, 1, 30, Alignment::Right);
    sum.type = ComponentType::Calc;
    sum.name = QStringLiteral("somaPeso");
    sum.resetGroup = 0;
    sum.displayFormat = QStringLiteral("#,##0.000");
    group.footer.components.push_back(sum);
    // A Count over LOTE, also reset per product, so it prints the number of rows in the group.
    Component count = field(QStringLiteral("LOTE"), 140, 1, 20, Alignment::Right);
    count.type = ComponentType::Calc;
    count.calc = CalcType::Count;
    count.name = QStringLiteral("contaLotes");
    count.resetGroup = 0;
    group.footer.components.push_back(count);
    definition.groups.push_back(std::move(group));

    definition.detail.height = 6;
    Component cell = makeShape(0, 0, 190, 0);
    definition.detail.components.push_back(cell);
    definition.detail.components.push_back(field(QStringLiteral("LOTE"), 2, 0.8, 40));
    definition.detail.components.push_back(field(QStringLiteral("PESO"), 100, 0.8, 30, Alignment::Right));
    Component date = field(QStringLiteral("DATA"), 140, 0.8, 30, Alignment::Center);
    date.displayFormat = QStringLiteral("DD/MM/YYYY");
    definition.detail.components.push_back(date);

    definition.pageFooter.height = 8;
    // A full-width line along the top of the page footer.
    Component rule = makeText(ComponentType::Line, 0, 0, 190, Font{});
    rule.penWidth = 2;  // points
    definition.pageFooter.components.push_back(rule);
    definition.pageFooter.components.push_back(label("pagina", QStringLiteral("Página"), 160, 1, 0, makeFont(7)));
    // Placed 175 mm from the left margin; the PDF test expects the page number at 10 + 175.
    Component number = makeText(ComponentType::SystemVariable, 175, 1, 0, makeFont(7, true));
    number.variable = SystemVariable::PageNumber;
    definition.pageFooter.components.push_back(number);

    definition.summary.height = 10;
    // stretch lets the summary grow past its 10 mm when the memo needs more lines. The
    // growing-band test relies on this to continue it on a second page.
    definition.summary.stretch = true;
    Component memo = label("notas", kSummaryText, 5, 2, 80, makeFont(8));
    memo.type = ComponentType::Memo;
    definition.summary.components.push_back(memo);

    // The definition is moved in last. The events capture only the fixture pointer, so their find
    // calls reach the definition stored in the report.
    fixture->report.definition() = std::move(definition);
    // The fixture owns both the pipe and the report, so the pipe lives as long as the report that
    // reads it.
    fixture->report.setDataPipe(&fixture->pipe);
    return fixture;
}

}  // namespace zulka::test
