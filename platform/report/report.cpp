/*
 * Drives page production for one report. A Production is created on the first page request and
 * dropped once it reports finished. Changing the pipe or the formatter resets the document, so
 * pages from two setups are never mixed. print() always starts from a reset and produces every
 * page before handing the document to the PDF writer or the printer.
 */
#include "platform/report/report.h"

#include "platform/report/pdf_device.h"
#include "platform/report/printer_device.h"
#include "platform/report/production.h"

#include <stdexcept>

namespace zulka::report {

Report::Report(ReportDefinition definition)
    : definition_(std::move(definition)), formatter_(standardFormatter()) {}

Report::~Report() = default;

void Report::setDataPipe(DataPipe* pipe) {
    pipe_ = pipe;
    reset();
}

void Report::setFormatter(std::shared_ptr<const ValueFormatter> formatter) {
    // A null formatter falls back to the shared standard one, so formatter_ is never null when
    // production dereferences it.
    formatter_ = formatter ? std::move(formatter) : standardFormatter();
    reset();
}

void Report::reset() {
    production_.reset();
    document_ = Document{};
    complete_ = false;
}

bool Report::produceNextPage() {
    if (complete_) return false;
    // The production is built lazily with the current pipe and formatter; its constructor runs the
    // report's before-print event, so that event fires again after every reset.
    if (!production_) production_ = std::make_unique<Production>(definition_, pipe_, *formatter_, document_);
    try {
        production_->producePage();
    } catch (...) {
        reset();  // a half-made page must not be kept; the next request starts over
        throw;
    }
    if (production_->finished()) {
        complete_ = true;
        production_.reset();
    }
    return true;
}

void Report::producePages(int count) {
    // The loop ends at count pages or when produceNextPage returns false on a complete report, so
    // a huge count such as INT32_MAX simply runs to completion.
    while (pageCount() < count && produceNextPage()) {
    }
}

bool Report::print(QWidget* dialogParent) {
    reset();
    if (deviceType == DeviceType::PdfFile) {
        if (textFileName.isEmpty()) throw std::runtime_error("Nenhum arquivo foi informado para o PDF.");
        produceAll();
        writePdf(document_, textFileName);
        return true;
    }
    if (deviceType == DeviceType::Screen)
        throw std::logic_error("a report for the screen is produced by its viewer");
    return printProduced(dialogParent);
}

bool Report::printProduced(QWidget* dialogParent) {
    produceAll();
    PrintOptions options;
    options.showDialog = showPrintDialog;
    options.allowPrintToFile = allowPrintToFile;
    return printDocument(document_, options, dialogParent);
}

}  // namespace zulka::report
