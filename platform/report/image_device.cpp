/*
 * Renders one produced page to an RGB image sized from the page's millimetres and the wanted
 * resolution, and saves it as PNG.
 */
#include "platform/report/image_device.h"

#include "platform/report/page_painter.h"

#include <QPainter>

#include <cmath>
#include <stdexcept>

namespace zulka::report {

QImage renderPage(const Document& document, int pageIndex, double dotsPerInch) {
    const double pixelsPerMillimetre = dotsPerInch / 25.4;
    // Rounds up: A4 at 150 dpi gives 210 × 150 / 25.4 = 1240.16 → 1241 and 1753.94 → 1754 pixels.
    const QSize size(static_cast<int>(std::ceil(document.pageSizeMillimetres.width() * pixelsPerMillimetre)),
                     static_cast<int>(std::ceil(document.pageSizeMillimetres.height() * pixelsPerMillimetre)));
    QImage image(size, QImage::Format_RGB32);
    // 150 dpi is 5906 dots a metre; pixelsPerMicrometre reads the image's logical dpi, which
    // follows this value, so painting uses the same scale.
    const int dotsPerMetre = static_cast<int>(std::lround(dotsPerInch / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    // The image's pixels start unset, and the page is painted onto white.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintPage(painter, document, pageIndex, pixelsPerMicrometre(image));
    return image;
}

void writePng(const Document& document, int pageIndex, const QString& fileName, double dotsPerInch) {
    if (!renderPage(document, pageIndex, dotsPerInch).save(fileName, "PNG"))
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(fileName).toStdString());
}

}  // namespace zulka::report
