// A report of three products over a page break, written to PDF and read back with poppler.
#include "pdf_reader.h"
#include "platform/report/image_device.h"
#include "platform/report/pdf_device.h"
#include "platform/report/printer_device.h"
#include "products_report.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>

using namespace zulka;
using zulka::test::PdfWord;

namespace {

// The report is printed once per suite to a temporary PDF, and its text per page and its word
// boxes are read back. Every test inspects these shared results. The statics are raw pointers
// created in SetUpTestSuite and deleted in TearDownTestSuite.
class ThreeProductsPdf : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        directory = new QTemporaryDir;
        file = directory->filePath("produtos.pdf");
        // With a 150 mm page, the second product's 14 rows cannot fit after the first product, so
        // it crosses onto page 2.
        fixture = test::makeProductsReport({3, 14, 3}).release();
        fixture->report.deviceType = report::DeviceType::PdfFile;
        fixture->report.textFileName = file;
        fixture->report.print();
        // The extracted text separates pages with form feeds, and SkipEmptyParts drops the empty
        // piece after the last one.
        pages = test::pdfText(file, true).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        words = new std::vector<PdfWord>(test::pdfWords(file));
    }
    static void TearDownTestSuite() {
        delete words;
        // The temporary directory is deleted last, so the PDF file outlives everything that refers
        // to it.
        delete fixture;
        delete directory;
    }

    // Returns the first word with exactly this text on the given page. It throws instead of
    // returning nothing, so a missing word fails the test and names the word.
    static const PdfWord& word(const QString& text, int page = 1) {
        const auto found = std::find_if(words->begin(), words->end(),
                                        [&](const PdfWord& w) { return w.text == text && w.page == page; });
        if (found == words->end()) throw std::runtime_error(("no word " + text).toStdString());
        return *found;
    }

    static inline QTemporaryDir* directory = nullptr;
    static inline QString file;
    static inline test::ProductsReport* fixture = nullptr;
    static inline QStringList pages;
    static inline std::vector<PdfWord>* words = nullptr;
};

TEST_F(ThreeProductsPdf, RepeatsTheHeadingOfAProductThatContinuesOnTheNextPage) {
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("Produto 1: Produto A"));
    EXPECT_TRUE(pages[0].contains("Produto 2: Produto B"));
    EXPECT_TRUE(pages[1].contains("Produto 2: Produto B")) << "the repeated heading keeps its number";
    EXPECT_TRUE(pages[1].contains("Produto 3: Produto C"));
    EXPECT_FALSE(pages[1].contains("Produto 4"));
    // Three event runs means one per product. The heading repeated on page 2 for product 2 did not
    // increment the counter.
    EXPECT_EQ(fixture->productCounter, 3) << "a repeated heading does not run its event again";
    // The repeated heading sits right under the page header, above the first row of page 2.
    EXPECT_NEAR(word("Produto", 2).top, 10 + 20 + 1, 0.2);
}

// Each total line holds the label, the sum and the count. Three rows of 1.5 give "Total 4,500 3",
// and 14 rows give 21, printed "21,000 14".
TEST_F(ThreeProductsPdf, SumsAndCountsRestartWithEachProduct) {
    const QString all = pages.join("");
    QStringList totals;
    for (const QString& line : all.split('\n'))
        if (line.contains("Total")) totals << line.simplified();
    EXPECT_EQ(totals, QStringList({"Total 4,500 3", "Total 21,000 14", "Total 4,500 3"}));
}

// The footer label's top is the page height minus the bottom margin minus the footer height, plus
// its own top: 150 - 10 - 8 + 1 = 133 mm on both pages.
TEST_F(ThreeProductsPdf, NumbersItsPagesAndKeepsTheFooterAtTheBottom) {
    for (int page : {1, 2}) {
        EXPECT_EQ(word("Página", page).left, word("Página", 1).left);
        EXPECT_NEAR(word("Página", page).top, 150 - 10 - 8 + 1, 0.2);
        EXPECT_NEAR(word(QString::number(page), page).left, 10 + 175, 0.2);
    }
}

// The first lot's top adds the top margin, the page header, the group heading and the field's
// offset: 10 + 20 + 7 + 0.8 = 37.8 mm. Each following row is one detail height, 6 mm, lower.
TEST_F(ThreeProductsPdf, PlacesTextsWithinAFifthOfAMillimetreOfTheLayout) {
    const PdfWord& lot = word("L-1-1");
    EXPECT_NEAR(lot.left, 10 + 2, 0.2);
    EXPECT_NEAR(lot.top, 10 + 20 + 7 + 0.8, 0.2);
    const PdfWord& secondLot = word("L-1-2");
    EXPECT_NEAR(secondLot.top - lot.top, 6, 0.2);
    // The weight's box runs from 10 + 100 to 10 + 100 + 30 mm, so right alignment puts the text's
    // right edge at 140.
    EXPECT_NEAR(word("1,5").right, 10 + 100 + 30, 0.2) << "right-aligned in its box";
    const PdfWord& title = word("RELATÓRIO");
    const PdfWord& titleEnd = word("PRODUTOS");
    // The title's box spans the 190 mm printable width, so its centre sits at 10 + 95 = 105 mm.
    EXPECT_NEAR((title.left + titleEnd.right) / 2, 10 + 95, 0.2) << "centred in its box";
    EXPECT_NEAR(title.top, 10 + 2, 0.2);
}

// The memo sits in the summary on page 2. One empty line means "Depois" is two line steps below
// "Primeira"; a step is taken as 1.15 times the glyph box height, with half a line of tolerance.
TEST_F(ThreeProductsPdf, WrapsTheMemoAtWordsAndKeepsItsEmptyLine) {
    const PdfWord& first = word("Primeira", 2);
    const PdfWord& afterEmpty = word("Depois", 2);
    const double lineHeight = first.bottom - first.top;
    EXPECT_NEAR(afterEmpty.top - first.top, 2 * lineHeight * 1.15, lineHeight * 0.5) << "one empty line between";
    double lastTop = afterEmpty.top;
    int lines = 1;
    for (const PdfWord& w : *words) {
        // Only words from "Depois" down to the footer's top at 132 mm are checked. Each must end
        // within the memo's box, whose right edge is 10 + 5 + 80 = 95 mm.
        if (w.page != 2 || w.top < afterEmpty.top - 0.1 || w.top > 150 - 10 - 8) continue;
        EXPECT_LE(w.right, 10 + 5 + 80 + 0.2) << w.text.toStdString();
        // A word more than 0.5 mm below the last counted line starts a new line.
        if (w.top > lastTop + 0.5) {
            ++lines;
            lastTop = w.top;
        }
    }
    EXPECT_GE(lines, 2) << "the long paragraph wraps";
    // The paragraph's last word is present, so the wrapped text was not cut short.
    EXPECT_TRUE(pages[1].contains("texto."));
}

// The font listing has one line per font, and the line for LiberationSans must mark it as
// embedded.
TEST_F(ThreeProductsPdf, EmbedsTheArialMetricFontAndSetsTheTitle) {
    const QStringList fonts = test::pdfFonts(file).split('\n');
    const auto arial = std::find_if(fonts.begin(), fonts.end(),
                                    [](const QString& line) { return line.contains("LiberationSans"); });
    ASSERT_NE(arial, fonts.end()) << test::pdfFonts(file).toStdString();
    // Columns: name type encoding emb sub uni object ID
    EXPECT_EQ(arial->simplified().split(' ').at(arial->simplified().split(' ').size() - 5), "yes");
    EXPECT_EQ(test::pdfTitle(file), "Relatório de Produtos");
}

// A summary of 40 numbered lines after one product: about 20 fit under it on the first page, the
// rest continue on the second, under the page header. No line is lost and none reaches the footer.
TEST(GrowingBandPdf, ContinuesOnTheNextPageUnderThePageHeader) {
    // One product of three rows, then a summary memo replaced by 40 lines, "nota01" to "nota40".
    // The zero padding makes their text order match their numbers.
    auto fixture = test::makeProductsReport({3});
    QStringList lines;
    for (int i = 1; i <= 40; ++i) lines << QStringLiteral("nota%1").arg(i, 2, 10, QLatin1Char('0'));
    fixture->report.definition().find("notas")->caption = lines.join('\n');
    QTemporaryDir directory;
    fixture->report.deviceType = report::DeviceType::PdfFile;
    fixture->report.textFileName = directory.filePath("notas.pdf");
    fixture->report.print();

    // The footer starts 150 - 10 - 8 = 132 mm from the page's top.
    const double footerTop = 150 - 10 - 8;
    const std::vector<PdfWord> words = test::pdfWords(fixture->report.textFileName);
    std::vector<const PdfWord*> notes;
    for (const PdfWord& w : words)
        if (w.text.startsWith("nota")) notes.push_back(&w);
    QStringList found;
    for (const PdfWord* w : notes) found << w->text;
    // The notes joined in reading order must equal the lines written, so each appears exactly once
    // and in sequence.
    ASSERT_EQ(found.join(' ').toStdString(), lines.join(' ').toStdString()) << "every line once, in order";
    for (const PdfWord* w : notes) EXPECT_LT(w->bottom, footerTop) << w->text.toStdString();
    const auto firstOnPage2 = std::find_if(notes.begin(), notes.end(), [](const PdfWord* w) { return w->page == 2; });
    ASSERT_NE(firstOnPage2, notes.end());
    EXPECT_GT(firstOnPage2 - notes.begin(), 10) << "the first page is filled first";
    const double lineHeight = (*firstOnPage2)[0].bottom - (*firstOnPage2)[0].top;
    // The continuation starts at the top margin plus the page header, 10 + 20 = 30 mm, within one
    // line height.
    EXPECT_NEAR((*firstOnPage2)->top, 10 + 20, lineHeight) << "right under the page header";
    EXPECT_LT((*(firstOnPage2 - 1))->bottom, footerTop);
    // The last note on page 1 ends within two line heights of the footer, which shows the break
    // came only when the page was full.
    EXPECT_GT((*(firstOnPage2 - 1))->bottom, footerTop - 2 * lineHeight) << "the first page was full";
    EXPECT_EQ(std::count_if(words.begin(), words.end(), [](const PdfWord& w) { return w.text == "Página"; }), 2)
        << "each page has its footer";
}

// A centred title and a right-aligned number, each far wider than its box: every device cuts them
// at the box's sides, so nothing is drawn left of the page's margin or into the neighbouring cell.
TEST(ClippedTextPdf, TextWiderThanItsBoxIsCutAtItsSidesOnEveryDevice) {
    // The page is 100 × 30 mm with 10 mm margins. The title's box lies at 10 to 40 mm on the page
    // and the number's box at 60 to 72 mm, with an empty gap between them.
    report::Report report;
    auto& definition = report.definition();
    definition.page = {100, 30, 10, 10, 10, 10};
    definition.detail.height = 8;
    definition.detail.components.push_back(report::makeLabel(QStringLiteral("Um título centrado longo demais para a caixa"),
                                                             0, 2, 30, report::makeFont(10), report::Alignment::Center));
    definition.detail.components.push_back(
        report::makeLabel(QStringLiteral("123.456.789,12"), 50, 2, 12, report::makeFont(10), report::Alignment::Right));
    report.produceAll();

    QTemporaryDir directory;
    const QString direct = directory.filePath("direto.pdf"), printed = directory.filePath("impresso.pdf");
    // The same produced document goes through two paths: written directly as PDF, and printed
    // without a dialog into a PDF file.
    report::writePdf(report.document(), direct);
    report::PrintOptions options;
    options.showDialog = false;
    options.outputFileName = printed;
    ASSERT_TRUE(report::printDocument(report.document(), options, nullptr));

    // 254 dots per 25.4 mm inch is 10 pixels a millimetre, so the 100 mm page is 1000 pixels wide.
    const int dpi = 254;  // 10 pixels a millimetre
    const std::pair<const char*, QImage> devices[] = {
        {"png", report::renderPage(report.document(), 0, dpi)},
        {"pdf", test::pdfPageImage(direct, 1, dpi)},
        {"printer", test::pdfPageImage(printed, 1, dpi)},
    };
    // Columns in millimetres with ink or without, over the text's rows (12 to 17 mm).
    auto inked = [](const QImage& image, double fromMm, double toMm) {
        // Pixel rows 115 to 174 cover 11.5 to 17.5 mm, around the 10-point text whose box starts
        // at 10 + 2 = 12 mm.
        for (int y = 115; y < 175; ++y)
            for (int x = static_cast<int>(fromMm * 10); x < std::min(image.width(), static_cast<int>(toMm * 10)); ++x)
                if (image.pixelColor(x, y).lightness() < 200) return true;
        return false;
    };
    for (const auto& [device, image] : devices) {
        SCOPED_TRACE(device);
        ASSERT_NEAR(image.width(), 1000, 1);
        // Each checked range stops 0.2 to 0.3 mm short of a box edge, leaving room for antialiased
        // edge pixels.
        EXPECT_FALSE(inked(image, 0, 9.8)) << "the title starts inside its box, not off the page";
        EXPECT_TRUE(inked(image, 10.2, 39.8));
        EXPECT_FALSE(inked(image, 40.3, 59.7)) << "neither text runs into the space between the cells";
        EXPECT_TRUE(inked(image, 60.2, 71.8));
        EXPECT_FALSE(inked(image, 72.3, 100));
    }
}

}  // namespace
