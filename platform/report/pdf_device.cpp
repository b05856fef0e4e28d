#include "platform/report/pdf_device.h"

#include "platform/report/page_painter.h"
#include "platform/report/pdf_direct.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <stdexcept>

namespace zulka::report {

namespace {

std::runtime_error cannotWrite(const QString& fileName) {
    return std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(fileName).toStdString());
}

}  // namespace

void writePdf(const Document& document, const QString& fileName) {
    switch (writeDirectPdf(document, fileName)) {
        case DirectPdf::Written: return;
        case DirectPdf::CannotWrite: throw cannotWrite(fileName);
        case DirectPdf::Unsupported: break;
    }
    QPdfWriter writer(fileName);
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("Zulka"));
    // Positions stay exact at any resolution (they are written as real numbers); at 300 dots an
    // inch the usual report font sizes stay within the font engine's glyph cache.
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(document.pageSizeMillimetres, QPageSize::Millimeter),
                                     QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer)) throw cannotWrite(fileName);
    const double scale = pixelsPerMicrometre(writer);
    for (int page = 0; page < static_cast<int>(document.pages.size()); ++page) {
        if (page > 0 && !writer.newPage()) throw cannotWrite(fileName);
        paintPage(painter, document, page, scale);
    }
    if (!painter.end()) throw cannotWrite(fileName);
}

}  // namespace zulka::report
