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

#include <algorithm>

using namespace zulka;
using namespace zulka::report;

namespace {

// One A5 page: a filled, outlined box at 20 mm with a text inside it.
Document boxWithText(const QString& text, const QFont& font, const QColor& colour) {
    // A5 is 148 by 210 mm; index 0 is the only text style and the only shape style, and the
    // rectangle spans 20 to 80 mm across and 20 to 50 mm down, the area the rendering checks
    // sample.
    Document document;
    document.pageSizeMillimetres = QSizeF(148, 210);
    document.title = QStringLiteral("Caixa");
    document.textStyles.push_back({font, colour, toMicrometres(3)});
    document.shapeStyles.push_back({Qt::black, toMicrometres(0.5), QColor(212, 212, 212), true});
    Page page;
    page.text = text;
    page.items.push_back({Primitive::Kind::Rectangle, 0, toMicrometres(20), toMicrometres(20), toMicrometres(60),
                          toMicrometres(30), 0, 0});
    // The text item starts 25 mm across, where the word check expects the first word, and its last
    // field carries the text's length.
    page.items.push_back({Primitive::Kind::Text, 0, toMicrometres(25), toMicrometres(30), toMicrometres(50),
                          toMicrometres(4), 0, static_cast<std::uint32_t>(text.size())});
    document.pages.push_back(std::move(page));
    return document;
}

// Page 1 rendered in grey levels at 72 dots an inch.
class Rendering {
public:
    // pdftoppm writes a binary PGM: a magic line, a width-and-height line and a maximum-value
    // line, then one byte a pixel; the pixels are taken to start after those three lines and their
    // three newlines.
    explicit Rendering(const QString& pdf) {
        const QString base = pdf + QStringLiteral(".render");
        QProcess render;
        render.start(QStringLiteral("pdftoppm"), {"-r", "72", "-gray", "-singlefile", pdf, base});
        if (!render.waitForFinished(20000) || render.exitCode() != 0) throw std::runtime_error("pdftoppm failed");
        QFile image(base + QStringLiteral(".pgm"));
        if (!image.open(QIODevice::ReadOnly)) throw std::runtime_error("no rendering");
        const QByteArray data = image.readAll();  // P5, width height, 255, pixels
        const QList<QByteArray> header = data.left(64).split('\n');
        width_ = header.at(1).split(' ').at(0).toInt();
        pixels_ = data.mid(header.at(0).size() + header.at(1).size() + header.at(2).size() + 3);
    }
    int at(double xMillimetres, double yMillimetres) const {
        // Pixels are stored row by row, so the byte for (x, y) sits at y times the width plus x; 0
        // is black and 255 white.
        return static_cast<unsigned char>(pixels_.at(pixel(yMillimetres) * width_ + pixel(xMillimetres)));
    }
    int darkestIn(double left, double top, double right, double bottom) const {
        int darkest = 255;
        for (int y = pixel(top); y <= pixel(bottom); ++y)
            for (int x = pixel(left); x <= pixel(right); ++x)
                darkest = std::min(darkest, static_cast<int>(static_cast<unsigned char>(pixels_.at(y * width_ + x))));
        return darkest;
    }

private:
    int width_ = 0;
    QByteArray pixels_;
    // Truncates to a whole pixel at 72 dots an inch: 50 mm gives 141.7, so pixel 141.
    static int pixel(double millimetres) { return static_cast<int>(millimetres / 25.4 * 72); }
};

// QPdfWriter names itself as the producer; the direct writer leaves the entry out.
bool writtenByQPdfWriter(const QString& pdf) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished(20000);
    // Only the Producer line is looked at; if pdfinfo prints nothing, the file counts as not
    // written by QPdfWriter.
    return QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Producer: +Qt"));
}

struct Case {
    const char* name;
    QString text;
    bool underline;
    QColor colour;
    // True where the direct writer is expected, so the file carries no Qt producer entry.
    bool direct;
};

TEST(PdfWriter, KeepsTextAndShapesWhicheverWriterTheContentNeeds) {
    // Each case after the first has one feature expected to hand the page to QPdfWriter: a glyph
    // the face lacks, underlining, or a colour with alpha below 255.
    const Case cases[] = {
        {"plain text", QStringLiteral("Peso Líquido 9,500"), false, Qt::black, true},
        {"a character the face lacks", QStringLiteral("Conferido ✓"), false, Qt::black, false},
        {"underlined", QStringLiteral("Total geral"), true, Qt::black, false},
        {"translucent", QStringLiteral("Rascunho"), false, QColor(0, 0, 0, 128), false},
    };
    QTemporaryDir directory;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Arial is asked for, yet every case expects LiberationSans among the embedded fonts,
        // whichever writer runs.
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

        const Rendering page(file);
        // At 72 dpi, 50,45 mm lies inside the box, 20,45 on its left edge and 100,45 past its
        // right edge at 80 mm; the glyph check needs only one pixel darker than 170, below the
        // fill's 212.
        EXPECT_NEAR(page.at(50, 45), 212, 3) << "the box's fill";
        EXPECT_LT(page.at(20, 45), 128) << "the box's outline";
        EXPECT_EQ(page.at(100, 45), 255) << "outside the box";
        EXPECT_LT(page.darkestIn(25, 27, 40, 30), 170) << "the glyphs' outlines, darker than the fill";
    }
}

// Writing into a folder that does not exist must throw std::runtime_error rather than return
// quietly.
TEST(PdfWriter, ReportsAFileThatCannotBeWritten) {
    const Document document = boxWithText(QStringLiteral("x"), pageFont({QStringLiteral("Arial"), 10, false, false, false, Qt::black}), Qt::black);
    EXPECT_THROW(writePdf(document, QStringLiteral("/nonexistent-folder/x.pdf")), std::runtime_error);
}

}  // namespace
