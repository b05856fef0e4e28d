/*
 * Writes a document straight as PDF objects when every style can be expressed simply; otherwise it
 * returns Unsupported. It checks that text styles use plain, opaque, embeddable fonts and shape
 * styles use opaque pens and fills, and that check runs before the file is opened. Each distinct
 * family and style becomes one embedded font, and each text style becomes a TextFace indexing it.
 * Object numbers for catalog, page tree, resources, info and fonts are reserved first, so page
 * objects can refer to them before they are written. Each page yields a content stream, built
 * through Content so colour and width operators appear only on change, and then a page object;
 * fonts and the shared objects follow after all pages.
 */
#include "platform/report/pdf_direct.h"

#include "platform/report/pdf_file.h"
#include "platform/report/pdf_font.h"

#include <optional>

namespace zulka::report {

namespace {

// 72 / 25400, so 1000 micrometres is about 2.835 points.
constexpr double kPointsPerMicrometre = 1.0 / kMicrometresPerPoint;

struct TextFace {
    std::size_t font;  // index in the embedded fonts
    double size;       // points
    QRgb color;
};

bool opaque(const QColor& colour) { return colour.alpha() == 255; }

// A stretch of 0 or 100 both mean unstretched; any decoration or extra spacing needs the painter
// path.
bool plainText(const QFont& font) {
    return !font.underline() && !font.overline() && !font.strikeOut() && font.pointSizeF() > 0 &&
           font.letterSpacing() == 0 && font.wordSpacing() == 0 && (font.stretch() == 0 || font.stretch() == 100);
}

// Channels become 0–1 fractions: 255 → 1, 128 → 128 / 255.
void appendColour(std::string& out, QRgb colour, const char* op) {
    for (const int channel : {qRed(colour), qGreen(colour), qBlue(colour)}) {
        pdf::appendNumber(out, channel / 255.0);
        out += ' ';
    }
    out += op;
    out += '\n';
}

// The graphics state of a content stream, changed only when a primitive needs another one.
class Content {
public:
    std::string out;

    // fill_ starts empty, so the first colour is always written.
    void fill(QRgb colour) {
        if (fill_ == colour) return;
        fill_ = colour;
        appendColour(out, colour, "rg");
    }
    // width_ starts at 1, so a 1-point pen at first use writes no width operator.
    void stroke(QRgb colour, double width) {
        if (stroke_ != colour) appendColour(out, colour, "RG");
        if (width_ != width) {
            pdf::appendNumber(out, width);
            out += " w\n";
        }
        stroke_ = colour;
        width_ = width;
    }
    void numbers(std::initializer_list<double> values) {
        for (const double value : values) {
            pdf::appendNumber(out, value);
            out += ' ';
        }
    }

private:
    std::optional<QRgb> fill_, stroke_;
    double width_ = 1;  // the initial line width of a PDF page
};

}  // namespace

DirectPdf writeDirectPdf(const Document& document, const QString& fileName) {
    // An empty document is left to the painter path.
    if (document.pages.empty()) return DirectPdf::Unsupported;
    std::vector<pdf::Font> fonts;
    std::vector<QString> faceKeys;
    std::vector<TextFace> faces;
    for (const TextStyle& style : document.textStyles) {
        const QRawFont face = QRawFont::fromFont(style.font);
        if (!plainText(style.font) || !opaque(style.color) || !pdf::Font::embeddable(face, style.font))
            return DirectPdf::Unsupported;
        // Same face at other sizes or colours shares one embedded font.
        const QString key = face.familyName() + QLatin1Char('\n') + face.styleName();
        auto at = std::find(faceKeys.begin(), faceKeys.end(), key);
        if (at == faceKeys.end()) {
            faceKeys.push_back(key);
            fonts.emplace_back(face);
            at = faceKeys.end() - 1;
        }
        // Pushed in textStyles order, so a primitive's style indexes faces directly.
        faces.push_back({static_cast<std::size_t>(at - faceKeys.begin()), style.font.pointSizeF(), style.color.rgb()});
    }
    // A pen's opacity matters only when it has width, a brush's only when filled.
    for (const ShapeStyle& style : document.shapeStyles)
        if ((style.penWidth > 0 && !opaque(style.pen)) || (style.filled && !opaque(style.brush))) return DirectPdf::Unsupported;

    pdf::File file(fileName);
    if (!file.isOpen()) return DirectPdf::CannotWrite;
    const int catalog = file.reserve(), pageTree = file.reserve(), resources = file.reserve(), info = file.reserve();
    std::vector<int> fontObjects;
    for (std::size_t i = 0; i < fonts.size(); ++i) fontObjects.push_back(file.reserve());
    // 210 mm gives 210000 × 72 / 25400 ≈ 595.28 points.
    const double width = document.pageSizeMillimetres.width() * kMicrometresPerMillimetre * kPointsPerMicrometre;
    const double height = document.pageSizeMillimetres.height() * kMicrometresPerMillimetre * kPointsPerMicrometre;
    // Shared tail of every page object: it closes the parent reference and ends right before the
    // contents object number.
    const std::string pageEntries = " 0 R /MediaBox [0 0 " + [&] {
        std::string box;
        pdf::appendNumber(box, width);
        box += ' ';
        pdf::appendNumber(box, height);
        return box;
    }() + "] /Resources " + std::to_string(resources) + " 0 R /Contents ";
    auto x = [](std::int32_t micrometres) { return micrometres * kPointsPerMicrometre; };
    // Page y grows downward from the top; PDF y grows upward from the bottom.
    auto y = [&](std::int32_t micrometres) { return height - micrometres * kPointsPerMicrometre; };
    std::string kids;
    for (const Page& page : document.pages) {
        Content content;
        content.out.reserve(64 * page.items.size());
        const Primitive* clip = nullptr;  // for the text run that follows
        for (const Primitive& item : page.items) {
            if (item.kind == Primitive::Kind::Clip) {
                clip = &item;
                continue;
            }
            if (item.kind == Primitive::Kind::Text) {
                const TextFace& face = faces[item.style];
                content.fill(face.color);  // outside the saved state, so it outlasts it
                if (clip) {
                    // Cut at the sides of the box; three lines high, so no accent is lost.
                    content.out += "q ";
                    // PDF rectangles start at their lower-left corner; this box spans from one box
                    // height above the clip box to one below it, as in the painter.
                    content.numbers({x(clip->x), y(clip->y + 2 * clip->height), x(clip->width), x(3 * clip->height)});
                    content.out += "re W n\n";
                }
                // /F plus the font index matches the names written into the resources below.
                content.out += "BT /F" + std::to_string(face.font) + ' ';
                content.numbers({face.size});
                content.out += "Tf ";
                content.numbers({x(item.x), y(item.y)});
                content.out += "Td ";
                // When the font cannot encode the run, the whole direct path gives up.
                if (!fonts[face.font].appendGlyphs(content.out, page.textOf(item))) return DirectPdf::Unsupported;
                content.out += " Tj ET\n";
                if (clip) content.out += "Q\n";
                // A clip applies to the one run after it.
                clip = nullptr;
                continue;
            }
            const ShapeStyle& style = document.shapeStyles[item.style];
            // Lines are never filled.
            const bool stroked = style.penWidth > 0, filled = style.filled && item.kind == Primitive::Kind::Rectangle;
            if (!stroked && !filled) continue;
            if (stroked) content.stroke(style.pen.rgb(), x(style.penWidth));
            if (filled) content.fill(style.brush.rgb());
            if (item.kind == Primitive::Kind::Line) {
                content.numbers({x(item.x), y(item.y)});
                content.out += "m ";
                content.numbers({x(item.x + item.width), y(item.y + item.height)});
                content.out += "l S\n";
                continue;
            }
            // Lower-left corner first, hence the bottom edge's y.
            content.numbers({x(item.x), y(item.y + item.height), x(item.width), x(item.height)});
            content.out += stroked && filled ? "re B\n" : stroked ? "re S\n" : "re f\n";
        }
        // Reserved after the content is built, so page objects number in page order.
        const int contents = file.reserve(), pageObject = file.reserve();
        file.stream(contents, "", content.out);
        file.object(pageObject, "<< /Type /Page /Parent " + std::to_string(pageTree) + pageEntries +
                                    std::to_string(contents) + " 0 R >>");
        kids += std::to_string(pageObject) + " 0 R ";
    }
    std::string fontEntries;
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        fonts[i].write(file, fontObjects[i]);
        fontEntries += "/F" + std::to_string(i) + ' ' + std::to_string(fontObjects[i]) + " 0 R ";
    }
    file.object(resources, "<< /Font << " + fontEntries + ">> /ProcSet [/PDF /Text] >>");
    file.object(pageTree, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(document.pages.size()) + " >>");
    file.object(catalog, "<< /Type /Catalog /Pages " + std::to_string(pageTree) + " 0 R >>");
    file.object(info, "<< /Title " + pdf::textString(document.title) + " /Creator (Zulka) >>");
    // A failing final write reports CannotWrite.
    return file.finish(catalog, info) ? DirectPdf::Written : DirectPdf::CannotWrite;
}

}  // namespace zulka::report
