#pragma once
// A report at run time: its definition, the data pipe it reads, the pages produced so far and
// the output device that print() sends them to. Pages are kept once produced: asking for a page
// that exists costs nothing, asking for a later one produces only the pages up to it.
#include "platform/report/data_pipe.h"
#include "platform/report/definition.h"
#include "platform/report/page_model.h"
#include "platform/report/value_formatter.h"

#include <memory>

class QWidget;

namespace zulka::report {

class Production;

enum class DeviceType { Screen, Printer, PdfFile };

class Report {
public:
    explicit Report(ReportDefinition definition = {});
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    ReportDefinition& definition() { return definition_; }
    void setDataPipe(DataPipe* pipe);  // not owned; the pipe's owner opens and closes its dataset
    DataPipe* dataPipe() const { return pipe_; }
    void setFormatter(std::shared_ptr<const ValueFormatter> formatter);

    // Where print() sends the pages, and how.
    DeviceType deviceType = DeviceType::Screen;
    QString textFileName;          // the PDF file of DeviceType::PdfFile
    bool showPrintDialog = true;   // the printer device asks for printer and page range first
    bool allowPrintToFile = false; // the print dialog offers printing to a file

    // Forgets the pages; the next request produces from the start, before-print event included.
    void reset();
    // Produces the next page; false when the report was already complete.
    bool produceNextPage();
    // Produces pages until there are `count` of them or the report is complete.
    void producePages(int count);
    void produceAll() { producePages(INT32_MAX); }
    int pageCount() const { return static_cast<int>(document_.pages.size()); }
    bool isComplete() const { return complete_; }
    const Document& document() const { return document_; }

    // Produces the report afresh and sends it to the output device: the printer (through the
    // print dialog when showPrintDialog is set) or the PDF file textFileName. Returns false when
    // the user cancelled the print dialog. The screen device is driven by a viewer instead.
    bool print(QWidget* dialogParent = nullptr);
    // Sends the pages produced so far, completed first, to the printer device.
    bool printProduced(QWidget* dialogParent = nullptr);

private:
    ReportDefinition definition_;
    DataPipe* pipe_ = nullptr;
    std::shared_ptr<const ValueFormatter> formatter_;
    Document document_;
    std::unique_ptr<Production> production_;
    bool complete_ = false;
};

}  // namespace zulka::report
