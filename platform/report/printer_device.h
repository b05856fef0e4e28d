#pragma once
// Prints produced pages through the operating system's print system (CUPS on Linux).
#include "platform/report/page_model.h"

class QWidget;

namespace zulka::report {

struct PrintOptions {
    bool showDialog = true;         // printer, page range and copies chosen by the user first
    bool allowPrintToFile = false;  // the dialog offers printing to a file
    QString outputFileName;         // without a dialog: print into this PDF file instead of a printer
};

// Returns false when the user cancels the dialog; throws std::runtime_error when printing fails.
bool printDocument(const Document& document, const PrintOptions& options, QWidget* dialogParent);

}  // namespace zulka::report
