// Printed text stands where the layout put it: a long line at small font sizes, printed into a
// file through the printer device, matches the PDF written from the same pages word for word.
#include "pdf_reader.h"
#include "platform/report/memory_pipe.h"
#include "platform/report/pdf_device.h"
#include "platform/report/printer_device.h"
#include "platform/report/report.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>

namespace {

using namespace zulka::report;

TEST(PrinterDevice, PrintedWordsStandWithinAFifthOfAMillimetreOfTheLayout) {
    const QString line = QStringLiteral(
        "Responsável pelas informações prestadas: RT/CQ responsável pela emissão da DCPOA e mais palavras até a margem");
    MemoryPipe pipe({QStringLiteral("N")});
    pipe.append({std::int64_t{1}});
    Report report;
    ReportDefinition& definition = report.definition();
    definition.page = {210, 297, 6, 6, 6, 6};
    definition.detail.height = 40;
    // Sizes whose pixel size at the printer's resolution is not whole at 1200 dpi (5 and 7 pt).
    for (double size : {5.0, 7.0, 8.5}) {
        Component text = makeLabel(line, 1, (size - 4) * 4, 0, makeFont(size));
        text.autoSize = true;
        definition.detail.components.push_back(text);
    }
    report.setDataPipe(&pipe);
    report.produceAll();

    QTemporaryDir folder;
    PrintOptions options;
    options.showDialog = false;
    options.outputFileName = folder.filePath("impresso.pdf");
    ASSERT_TRUE(printDocument(report.document(), options, nullptr));
    writePdf(report.document(), folder.filePath("escrito.pdf"));

    const auto printed = zulka::test::pdfWords(options.outputFileName);
    const auto written = zulka::test::pdfWords(folder.filePath("escrito.pdf"));
    ASSERT_EQ(printed.size(), written.size());
    ASSERT_GT(printed.size(), 40u);
    for (std::size_t i = 0; i < printed.size(); ++i) {
        EXPECT_EQ(printed[i].text, written[i].text);
        EXPECT_LE(std::abs(printed[i].left - written[i].left), 0.2) << printed[i].text.toStdString();
        EXPECT_LE(std::abs(printed[i].right - written[i].right), 0.2) << printed[i].text.toStdString();
    }
}

}  // namespace
