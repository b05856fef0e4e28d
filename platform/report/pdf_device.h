#pragma once
// Writes produced pages to a PDF file: fonts embedded, text selectable, the document's title set.
#include "platform/report/page_model.h"

namespace zulka::report {

// Throws std::runtime_error with a message for the user when the file cannot be written.
void writePdf(const Document& document, const QString& fileName);

}  // namespace zulka::report
