#include "platform/report/printer_device.h"

#include "platform/report/page_painter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <stdexcept>

namespace zulka::report {

bool printDocument(const Document& document, const PrintOptions& options, QWidget* dialogParent) {
    if (document.pages.empty()) return true;
    QPrinter printer(QPrinter::HighResolution);
    // Twenty device pixels to the point: every font size in whole or half points has a whole
    // pixel size, which the font engine would otherwise round (5 pt at 1200 dpi is 83.3 pixels,
    // drawn as 83: text 0.4 % narrower than its layout, a quarter of a millimetre over a line).
    printer.setResolution(1440);
    printer.setDocName(document.title);
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(document.pageSizeMillimetres, QPageSize::Millimeter),
                                      QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
    const int lastPage = static_cast<int>(document.pages.size());
    printer.setFromTo(1, lastPage);
    if (!options.outputFileName.isEmpty()) printer.setOutputFileName(options.outputFileName);
    if (options.showDialog) {
        QPrintDialog dialog(&printer, dialogParent);
        QAbstractPrintDialog::PrintDialogOptions allowed = QAbstractPrintDialog::PrintPageRange |
                                                           QAbstractPrintDialog::PrintShowPageSize |
                                                           QAbstractPrintDialog::PrintCollateCopies;
        if (options.allowPrintToFile) allowed |= QAbstractPrintDialog::PrintToFile;
        dialog.setOptions(allowed);
        dialog.setMinMax(1, lastPage);
        if (dialog.exec() != QDialog::Accepted) return false;
    }
    int from = 1;
    int to = lastPage;
    if (printer.printRange() == QPrinter::PageRange) {
        from = std::clamp(printer.fromPage(), 1, lastPage);
        to = std::clamp(printer.toPage() > 0 ? printer.toPage() : lastPage, from, lastPage);
    }
    QPainter painter;
    if (!painter.begin(&printer)) throw std::runtime_error("Não foi possível iniciar a impressão.");
    const double scale = pixelsPerMicrometre(printer);
    for (int page = from; page <= to; ++page) {
        if (page > from && !printer.newPage()) throw std::runtime_error("A impressão foi interrompida.");
        paintPage(painter, document, page - 1, scale);
    }
    painter.end();
    return true;
}

}  // namespace zulka::report
