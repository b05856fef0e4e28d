#pragma once
// A produced page as an image: the PNG device, thumbnails, documentation.
#include "platform/report/page_model.h"

#include <QImage>

namespace zulka::report {

QImage renderPage(const Document& document, int pageIndex, double dotsPerInch);
// Throws std::runtime_error with a message for the user when the file cannot be written.
void writePng(const Document& document, int pageIndex, const QString& fileName, double dotsPerInch = 150);

}  // namespace zulka::report
