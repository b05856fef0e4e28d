// Writing a page model to PDF: what the direct writer handles and what it leaves to QPdfWriter,
// read back with poppler.
#include "pdf_reader.h"
#include "platform/report/pdf_device.h"
#include "platform/report/style_registry.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace zulka;
using namespace zulka::report;

namespace {

// One A5 page: a filled, outlined box at 20 mm with a text inside it.
Document boxWithText(const QString& text, const QFont& font, const QColor& colour) {
    Document document;
    document.pageSizeMillimetres = QSizeF(148, 210);
    document.title = QStringLiteral("Caixa");
    document.textStyles.push_back({font, colour, toMicrometres(3)});
    document.shapeStyles.push_back({Qt::black, toMicrometres(0.5), QColor(212, 212, 212), true});
    Page page;
    page.text = text;
    page.items.push_back({Primitive::Kind::Rectangle, 0, toMicrometres(20), toMicrometres(20), toMicrometres(60),
                          toMicrometres(30), 0, 0});
    page.items.push_back({Primitive::Kind::Text, 0, toMicrometres(25), toMicrometres(30), toMicrometres(50),
                          toMicrometres(4), 0, static_cast<std::uint32_t>(text.size())});
    document.pages.push_back(std::move(page));
    return document;
}

// The grey level at a point, from a 72 dots-an-inch greyscale rendering of page 1.
int greyAt(const QString& pdf, double xMillimetres, double yMillimetres) {
    const QString base = pdf + QStringLiteral(".render");
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {"-r", "72", "-gray", "-singlefile", pdf, base});
    if (!render.waitForFinished(20000) || render.exitCode() != 0) throw std::runtime_error("pdftoppm failed");
    QFile image(base + QStringLiteral(".pgm"));
    if (!image.open(QIODevice::ReadOnly)) throw std::runtime_error("no rendering");
    const QList<QByteArray> header = image.read(64).split('\n');  // P5, width height, 255, pixels
    const int width = header.at(1).split(' ').at(0).toInt();
    const qint64 pixels = header.at(0).size() + header.at(1).size() + header.at(2).size() + 3;
    const int x = static_cast<int>(xMillimetres / 25.4 * 72), y = static_cast<int>(yMillimetres / 25.4 * 72);
    image.seek(pixels + static_cast<qint64>(y) * width + x);
    return static_cast<unsigned char>(image.read(1).at(0));
}

// QPdfWriter names itself as the producer; the direct writer leaves the entry out.
bool writtenByQPdfWriter(const QString& pdf) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished(20000);
    return QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Producer: +Qt"));
}

struct Case {
    const char* name;
    QString text;
    bool underline;
    QColor colour;
    bool direct;
};

TEST(PdfWriter, KeepsTextAndShapesWhicheverWriterTheContentNeeds) {
    const Case cases[] = {
        {"plain text", QStringLiteral("Peso Líquido 9,500"), false, Qt::black, true},
        {"a character the face lacks", QStringLiteral("Conferido ✓"), false, Qt::black, false},
        {"underlined", QStringLiteral("Total geral"), true, Qt::black, false},
        {"translucent", QStringLiteral("Rascunho"), false, QColor(0, 0, 0, 128), false},
    };
    QTemporaryDir directory;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFont font = pageFont({QStringLiteral("Arial"), 10, false, false, false, Qt::black});
        font.setUnderline(c.underline);
        const QString file = directory.filePath(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
        writePdf(boxWithText(c.text, font, c.colour), file);

        EXPECT_EQ(test::pdfText(file, false).trimmed(), c.text);
        const auto words = test::pdfWords(file);
        ASSERT_FALSE(words.empty());
        EXPECT_NEAR(words.front().left, 25, 0.2);
        EXPECT_EQ(test::pdfTitle(file), "Caixa");
        const QString fonts = test::pdfFonts(file);
        EXPECT_TRUE(fonts.contains("LiberationSans")) << fonts.toStdString();
        EXPECT_EQ(writtenByQPdfWriter(file), !c.direct);

        EXPECT_NEAR(greyAt(file, 50, 45), 212, 3) << "the box's fill";
        EXPECT_LT(greyAt(file, 20, 45), 128) << "the box's outline";
        EXPECT_EQ(greyAt(file, 100, 45), 255) << "outside the box";
    }
}

TEST(PdfWriter, ReportsAFileThatCannotBeWritten) {
    const Document document = boxWithText(QStringLiteral("x"), pageFont({QStringLiteral("Arial"), 10, false, false, false, Qt::black}), Qt::black);
    EXPECT_THROW(writePdf(document, QStringLiteral("/nonexistent-folder/x.pdf")), std::runtime_error);
}

}  // namespace
