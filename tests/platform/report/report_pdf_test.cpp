// A report of three products over a page break, written to PDF and read back with poppler.
#include "pdf_reader.h"
#include "platform/report/pdf_device.h"
#include "products_report.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>

using namespace zulka;
using zulka::test::PdfWord;

namespace {

class ThreeProductsPdf : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        directory = new QTemporaryDir;
        file = directory->filePath("produtos.pdf");
        fixture = test::makeProductsReport({3, 14, 3}).release();
        fixture->report.deviceType = report::DeviceType::PdfFile;
        fixture->report.textFileName = file;
        fixture->report.print();
        pages = test::pdfText(file, true).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        words = new std::vector<PdfWord>(test::pdfWords(file));
    }
    static void TearDownTestSuite() {
        delete words;
        delete fixture;
        delete directory;
    }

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
    EXPECT_EQ(fixture->productCounter, 3) << "a repeated heading does not run its event again";
    // The repeated heading sits right under the page header, above the first row of page 2.
    EXPECT_NEAR(word("Produto", 2).top, 10 + 20 + 1, 0.2);
}

TEST_F(ThreeProductsPdf, SumsAndCountsRestartWithEachProduct) {
    const QString all = pages.join("");
    QStringList totals;
    for (const QString& line : all.split('\n'))
        if (line.contains("Total")) totals << line.simplified();
    EXPECT_EQ(totals, QStringList({"Total 4,500 3", "Total 21,000 14", "Total 4,500 3"}));
}

TEST_F(ThreeProductsPdf, NumbersItsPagesAndKeepsTheFooterAtTheBottom) {
    for (int page : {1, 2}) {
        EXPECT_EQ(word("Página", page).left, word("Página", 1).left);
        EXPECT_NEAR(word("Página", page).top, 150 - 10 - 8 + 1, 0.2);
        EXPECT_NEAR(word(QString::number(page), page).left, 10 + 175, 0.2);
    }
}

TEST_F(ThreeProductsPdf, PlacesTextsWithinAFifthOfAMillimetreOfTheLayout) {
    const PdfWord& lot = word("L-1-1");
    EXPECT_NEAR(lot.left, 10 + 2, 0.2);
    EXPECT_NEAR(lot.top, 10 + 20 + 7 + 0.8, 0.2);
    const PdfWord& secondLot = word("L-1-2");
    EXPECT_NEAR(secondLot.top - lot.top, 6, 0.2);
    EXPECT_NEAR(word("1,5").right, 10 + 100 + 30, 0.2) << "right-aligned in its box";
    const PdfWord& title = word("RELATÓRIO");
    const PdfWord& titleEnd = word("PRODUTOS");
    EXPECT_NEAR((title.left + titleEnd.right) / 2, 10 + 95, 0.2) << "centred in its box";
    EXPECT_NEAR(title.top, 10 + 2, 0.2);
}

TEST_F(ThreeProductsPdf, WrapsTheMemoAtWordsAndKeepsItsEmptyLine) {
    const PdfWord& first = word("Primeira", 2);
    const PdfWord& afterEmpty = word("Depois", 2);
    const double lineHeight = first.bottom - first.top;
    EXPECT_NEAR(afterEmpty.top - first.top, 2 * lineHeight * 1.15, lineHeight * 0.5) << "one empty line between";
    double lastTop = afterEmpty.top;
    int lines = 1;
    for (const PdfWord& w : *words) {
        if (w.page != 2 || w.top < afterEmpty.top - 0.1 || w.top > 150 - 10 - 8) continue;
        EXPECT_LE(w.right, 10 + 5 + 80 + 0.2) << w.text.toStdString();
        if (w.top > lastTop + 0.5) {
            ++lines;
            lastTop = w.top;
        }
    }
    EXPECT_GE(lines, 2) << "the long paragraph wraps";
    EXPECT_TRUE(pages[1].contains("texto."));
}

TEST_F(ThreeProductsPdf, EmbedsTheArialMetricFontAndSetsTheTitle) {
    const QStringList fonts = test::pdfFonts(file).split('\n');
    const auto arial = std::find_if(fonts.begin(), fonts.end(),
                                    [](const QString& line) { return line.contains("LiberationSans"); });
    ASSERT_NE(arial, fonts.end()) << test::pdfFonts(file).toStdString();
    // Columns: name type encoding emb sub uni object ID
    EXPECT_EQ(arial->simplified().split(' ').at(arial->simplified().split(' ').size() - 5), "yes");
    EXPECT_EQ(test::pdfTitle(file), "Relatório de Produtos");
}

}  // namespace
