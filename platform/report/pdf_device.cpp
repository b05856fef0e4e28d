#include "platform/report/pdf_device.h"

#include "platform/report/page_painter.h"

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
    QPdfWriter writer(fileName);
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("Zulka"));
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(document.pageSizeMillimetres, QPageSize::Millimeter),
                                     QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer)) throw cannotWrite(fileName);
    scaleToMicrometres(painter, writer);
    for (int page = 0; page < static_cast<int>(document.pages.size()); ++page) {
        if (page > 0 && !writer.newPage()) throw cannotWrite(fileName);
        paintPage(painter, document, page);
    }
    if (!painter.end()) throw cannotWrite(fileName);
}

}  // namespace zulka::report
