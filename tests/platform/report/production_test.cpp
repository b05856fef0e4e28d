// Page production without a device: wrapping, failures, empty data and the page cache.
#include "pdf_reader.h"
#include "platform/report/image_device.h"
#include "platform/report/printer_device.h"
#include "platform/report/text_wrap.h"
#include "products_report.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace zulka;
using namespace zulka::report;

namespace {

// The measure counts one unit a character, so width 10 means ten characters; empty text must give
// one empty line, \r\n one break, doubled blanks must stay inside a line, and a word wider than
// the limit stands alone, unbroken.
TEST(WrapText, BreaksAtWordsAndKeepsEmptyLines) {
    const auto oneUnitPerLetter = [](const QString& text) { return static_cast<std::int32_t>(text.size()); };
    const struct {
        QString text;
        int width;
        QStringList lines;
    } cases[] = {
        {"", 10, {""}},
        {"curto", 10, {"curto"}},
        {"uma linha longa demais", 10, {"uma linha", "longa", "demais"}},
        {"primeira\n\nterceira", 10, {"primeira", "", "terceira"}},
        {"windows\r\nlinhas", 10, {"windows", "linhas"}},
        {"Nº  Peças:  duplos", 11, {"Nº  Peças: ", "duplos"}},
        {"palavraenorme cabe", 5, {"palavraenorme", "cabe"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wrapText(c.text, c.width, oneUnitPerLetter), c.lines) << c.text.toStdString();
}

// A closed pipe is refused before any page is made, so the count stays 0; once reopened, the
// group's field must still exist in the data, and the error names the missing field.
TEST(Production, RefusesAClosedPipeAndAnUnknownField) {
    auto fixture = test::makeProductsReport({2});
    fixture->pipe.setOpen(false);
    EXPECT_THROW(fixture->report.produceNextPage(), std::runtime_error);
    EXPECT_EQ(fixture->report.pageCount(), 0);

    fixture->pipe.setOpen(true);
    fixture->report.definition().groups[0].field = "NAO_EXISTE";
    try {
        fixture->report.produceNextPage();
        FAIL() << "an unknown field must be refused";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "O campo \"NAO_EXISTE\" não existe nos dados do relatório.");
    }
}

// With no rows the report still makes one page holding the title, the summary's text and the
// footer's page label, and the fixture's productCounter stays 0.
TEST(Production, EmptyDataGivesOnePageWithHeaderSummaryAndFooter) {
    auto fixture = test::makeProductsReport({});
    fixture->report.produceAll();
    ASSERT_EQ(fixture->report.pageCount(), 1);
    EXPECT_EQ(fixture->productCounter, 0);
    const Page& page = fixture->report.document().pages[0];
    EXPECT_TRUE(page.text.contains("RELATÓRIO DE PRODUTOS"));
    EXPECT_TRUE(page.text.contains("Primeira linha"));
    EXPECT_TRUE(page.text.contains("Página"));
}

// produceNextPage returns true while it made a page and false once the report is complete; after
// reset, produceAll must rebuild the same number of pages.
TEST(Production, ProducesOnePageAtATimeAndStartsOverAfterAReset) {
    auto fixture = test::makeProductsReport(std::vector<int>(6, 30));
    ASSERT_TRUE(fixture->report.produceNextPage());
    EXPECT_EQ(fixture->report.pageCount(), 1);
    EXPECT_FALSE(fixture->report.isComplete());
    EXPECT_EQ(fixture->productCounter, 1);
    fixture->report.produceAll();
    const int pages = fixture->report.pageCount();
    EXPECT_FALSE(fixture->report.produceNextPage());
    EXPECT_EQ(fixture->productCounter, 6);

    fixture->report.reset();
    fixture->report.produceAll();
    EXPECT_EQ(fixture->report.pageCount(), pages);
    EXPECT_EQ(fixture->productCounter, 6) << "the report's before-print event restarts the count";
}

TEST(Production, AFailedPageIsNotKept) {
    auto fixture = test::makeProductsReport(std::vector<int>(3, 30));
    int rows = 0;
    // rows is shared by reference and the lambda throws on exactly the 20th detail before-print;
    // after that throw no page may be counted and the report must not be complete.
    fixture->report.definition().detail.beforePrint = [&] {
        if (++rows == 20) throw std::runtime_error("falhou");
    };
    fixture->report.produceNextPage();
    EXPECT_THROW(fixture->report.produceNextPage(), std::runtime_error);
    EXPECT_EQ(fixture->report.pageCount(), 0);
    EXPECT_FALSE(fixture->report.isComplete());
}

// Product A fills most of the first page; product B's first row has a 60-line lot. Its heading
// stays on the first page with the lot's first lines, the lot fills that page and continues under
// the page header and B's repeated heading; the framing cell of the row is cut in two.
TEST(Production, AGrowingDetailContinuesUnderTheRepeatedHeading) {
    auto fixture = test::makeProductsReport(std::vector<int>{12});
    QStringList lines;
    for (int i = 1; i <= 60; ++i) lines << QStringLiteral("lote%1").arg(i);
    // The appended row is product 200, its lot field 60 lines joined by newlines; stretch on the
    // detail and wordWrap on its second component let the row grow to hold them.
    fixture->pipe.append({std::int64_t{200}, QStringLiteral("Produto B"), lines.join('\n'), 1.5, DateTime{46000}});
    ReportDefinition& definition = fixture->report.definition();
    definition.detail.stretch = true;
    definition.detail.components[1].wordWrap = true;
    fixture->report.produceAll();

    const Document& document = fixture->report.document();
    ASSERT_GE(document.pages.size(), 3u);
    EXPECT_TRUE(document.pages[0].text.contains("Produto 2: Produto B")) << "the heading is not left behind";
    EXPECT_TRUE(document.pages[0].text.contains("lote1"));
    // 132 mm: 18 mm above the bottom of the 150 mm page, the same height where the image test
    // finds the footer's rule.
    const std::int32_t footerTop = toMicrometres(150 - 10 - 8);
    QStringList found;
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        const Page& page = document.pages[p];
        for (const Primitive& item : page.items) {
            // Every rectangle, both halves of the cut framing cell included, must end at or above
            // the footer's top.
            if (item.kind == Primitive::Kind::Rectangle) {
                EXPECT_LE(item.y + item.height, footerTop);
            }
            if (item.kind != Primitive::Kind::Text || !page.textOf(item).startsWith("lote")) continue;
            found << page.textOf(item);
            EXPECT_LT(item.y, footerTop) << "over the footer: " << page.textOf(item).toStdString();
        }
        // The first page holds the heading in its normal place; only later pages must repeat it,
        // and none may reach product 3.
        if (p == 0) continue;
        EXPECT_TRUE(page.text.contains("Produto 2: Produto B")) << "the heading is repeated";
        EXPECT_FALSE(page.text.contains("Produto 3"));
    }
    // found is filled in page order, so matching the joined lines proves each lot line is drawn
    // once, in order, across the pages.
    EXPECT_EQ(found.join(' ').toStdString(), lines.join(' ').toStdString());
    EXPECT_EQ(fixture->productCounter, 2);
}

TEST(ImageDevice, DrawsThePageAtTheAskedResolution) {
    auto fixture = test::makeProductsReport({2});
    fixture->report.produceAll();
    // At 254 dots an inch there are 10 pixels a millimetre, so the 210 by 150 mm page gives 2100
    // by 1500 pixels and each check multiplies millimetres by 10.
    const QImage image = renderPage(fixture->report.document(), 0, 254);  // 10 pixels a millimetre
    EXPECT_EQ(image.size(), QSize(2100, 1500));
    // Inside the grey product heading (band at 30 mm, 7 mm high), away from its text.
    EXPECT_EQ(image.pixelColor(10 * 150, 10 * 33), QColor(212, 212, 212));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
    // The footer's 2-point rule (0.7 mm) at 132 mm, from 10 to 200 mm; nothing just above it.
    EXPECT_LT(image.pixelColor(10 * 100, 10 * 132 + 2).lightness(), 60);
    EXPECT_EQ(image.pixelColor(10 * 100, 10 * 132 - 6), QColor(Qt::white));
    // 10 * 100 + 1005 is 200.5 mm across, just past the rule's end.
    EXPECT_EQ(image.pixelColor(10 * 100 + 1005, 10 * 132 + 2), QColor(Qt::white)) << "the rule ends at 200 mm";

    QTemporaryDir directory;
    writePng(fixture->report.document(), 0, directory.filePath("p.png"));
    EXPECT_FALSE(QImage(directory.filePath("p.png")).isNull());
    // A path inside a folder that does not exist must throw rather than fail quietly.
    EXPECT_THROW(writePng(fixture->report.document(), 0, directory.filePath("nao/existe.png")), std::runtime_error);
}

}  // namespace

namespace {

TEST(PrinterDevice, PrintsEveryPageWithoutADialogIntoAFile) {
    auto fixture = test::makeProductsReport({3, 14, 3});
    QTemporaryDir directory;
    fixture->report.produceAll();
    PrintOptions options;
    options.showDialog = false;
    options.outputFileName = directory.filePath("impresso.pdf");
    ASSERT_TRUE(printDocument(fixture->report.document(), options, nullptr));
    // pdfText separates pages with form feeds and SkipEmptyParts drops the empty piece after the
    // last one, so products of 3, 14 and 3 rows must give two pages.
    const QStringList pages = test::pdfText(options.outputFileName, false).split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[1].contains("Produto 3: Produto C"));
}

TEST(StandardFormatter, FormatsNumbersDatesAndDefaultTexts) {
    // An integer takes a number pattern as a double does, an empty format gives general digits for
    // numbers, the date alone for a whole day count and the date with the time for a fraction, a
    // string ignores the format, and an empty Value gives empty text.
    const auto formatter = standardFormatter();
    const struct {
        Value value;
        QString format;
        QString text;
    } cases[] = {
        {1234.5678, "#,##0.000", "1.234,568"},
        {std::int64_t{12}, "#,##0.000", "12,000"},
        {0.25, "", "0,25"},
        {0.1 + 0.2, "", "0,3"},
        {std::int64_t{-7}, "", "-7"},
        {DateTime{46000}, "DD/MM/YYYY", "09/12/2025"},
        {DateTime{46000}, "", "09/12/2025"},
        {DateTime{46000.75}, "", "09/12/2025 18:00:00"},
        {DateTime{46000.75}, "d/m/yy hh:nn 'h'", "9/12/25 18:00 h"},
        {QString("XXX"), "DD/MM/YYYY", "XXX"},
        {Value{}, "#,##0.000", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(formatter->format(c.value, c.format), c.text) << c.text.toStdString();
}

}  // namespace
