/*
 * Builds the inconsistency report's definition from three bands, each made by a local helper: a
 * page header with the title, the company and period placeholders and the column captions between
 * rules, a detail band that stretches, with one data field per column, and a page footer with the
 * emission date and the page number. Some detail fields start at the same left position as their
 * captions (Data at 13.229, Documento at 86.519, the description at 107.95). The helpers only set
 * fields on Component values and return them.
 */
#include "reports/inconsistency_report_layout.h"

using namespace zulka::report;

namespace {

// Every rule drawn by line() gets this length, whatever its left position.
constexpr double kLineLength = 202.142;

// makeFont takes no italic flag, so italic is set on the result afterwards. The face is whatever
// makeFont gives.
Font arial(double size, bool bold = false, bool italic = false) {
    Font font = makeFont(size, bold);
    font.italic = italic;
    return font;
}

// A rule is a Line component built through makeText with a default Font. Its height is forced to 0
// so it draws flat, with a 0.75 pen.
Component line(double left, double top) {
    Component component = makeText(ComponentType::Line, left, top, kLineLength, Font());
    component.height = 0;
    component.penWidth = 0.75;
    return component;
}

// A label as wide as its text.
Component label(const QString& caption, double left, double top, Font font) {
    // Width 0 is passed, and autoSize is left to size the label to its caption.
    Component component = makeLabel(caption, left, top, 0, std::move(font));
    component.autoSize = true;
    return component;
}

// Takes the component by value and returns it renamed, so a make* call can be wrapped inline
// inside a brace list.
Component named(Component component, const QString& name) {
    component.name = name;
    return component;
}

Band pageHeader() {
    Band band;
    band.height = 38.1;
    const Font italic = arial(9, false, true);
    const Font caption = arial(8);
    // The components run top to bottom: the title at 11.377, a rule at 18.256, the Empresa and
    // Período rows, a rule at 32.808, the captions at 33.338 and a last rule at 37.306, just
    // inside the band's height of 38.1.
    band.components = {
        makeLabel(QStringLiteral("Relação Inconsistências Contabilização"), 99.748, 11.377, 97.102,
                  arial(14, true), Alignment::Right),
        line(0.265, 18.256),
        label(QStringLiteral("Empresa:"), 0.794, 20.638, italic),
        named(makeLabel(QStringLiteral("-"), 15.61, 20.638, 113.242, italic), QStringLiteral("pplbEmpresa")),
        label(QStringLiteral("Período:"), 2.117, 25.4, italic),
        named(makeLabel(QStringLiteral("-"), 15.61, 25.4, 67.733, italic), QStringLiteral("pplbPeriodo")),
        line(0, 32.808),
        label(QStringLiteral("Empresa"), 0.794, 33.338, caption),
        label(QStringLiteral("Data"), 13.229, 33.338, caption),
        label(QStringLiteral("Chave"), 40.217, 33.338, caption),
        label(QStringLiteral("Espécie"), 49.477, 33.338, caption),
        label(QStringLiteral("Documento"), 86.519, 33.338, caption),
        label(QStringLiteral("Descrição"), 107.95, 33.338, caption),
        line(0, 37.306),
    };
    return band;
}

Band detail() {
    Band band;
    band.height = 3.704;
    // With stretch on and the description word-wrapped, a long DESCRICAO_ERRO makes the band
    // taller than its one-line height of 3.704.
    band.stretch = true;
    const Font font = arial(8);
    Component description = makeDataText(QStringLiteral("DESCRICAO_ERRO"), 107.95, 0, 85.461, font);
    description.wordWrap = true;
    band.components = {
        makeDataText(QStringLiteral("CODIGO_EMPRESA"), 0.529, 0, 11.113, font, Alignment::Right),
        makeDataText(QStringLiteral("DATA"), 13.229, 0, 16.933, font),
        makeDataText(QStringLiteral("CHAVE"), 30.956, 0, 17.463, font, Alignment::Right),
        makeDataText(QStringLiteral("ESPECIE"), 49.213, 0, 35.983, font),
        makeDataText(QStringLiteral("DOCUMENTO"), 86.519, 0, 20.638, font),
        description,
    };
    return band;
}

// Width 0 switches autoSize on. So the date, passed width 0, sizes to its text, while the page
// number keeps a fixed 1.852 box and is right-aligned in it.
Component systemVariable(SystemVariable variable, double left, double width, Alignment alignment) {
    Component component = makeText(ComponentType::SystemVariable, left, 0.529, width, arial(9), alignment);
    component.variable = variable;
    component.autoSize = width == 0;
    return component;
}

Band pageFooter() {
    Band band;
    band.height = 5.027;
    const Font font = arial(9);
    band.components = {
        line(0, 0),
        label(QStringLiteral("Zulka - Sistemas Corporativos - RB"), 0, 0.529, font),
        label(QStringLiteral("Emissão:"), 138.377, 0.529, font),
        systemVariable(SystemVariable::Date, 153.723, 0, Alignment::Left),
        label(QStringLiteral("Pag.:"), 178.859, 0.529, font),
        systemVariable(SystemVariable::PageNumber, 194.998, 1.852, Alignment::Right),
    };
    return band;
}

}  // namespace

ReportDefinition InconsistencyReportLayout() {
    ReportDefinition definition;
    // Same text as the heading label in pageHeader.
    definition.title = QStringLiteral("Relação Inconsistências Contabilização");
    definition.page = {210.079, 296.863, 6.35, 6.35, 6.35, 19.05};
    definition.pageHeader = pageHeader();
    definition.detail = detail();
    definition.pageFooter = pageFooter();
    return definition;
}
