#pragma once
// The one drawing routine of every device: paints a produced page on any QPainter, the page's
// top-left corner at the painter's origin. `pixelsPerMicrometre` is the resolution the device
// resolves point sizes with (its logical dots per inch / 25400); a zoom is the painter's scale.
#include "platform/report/page_model.h"

class QPainter;
class QPaintDevice;

namespace zulka::report {

void paintPage(QPainter& painter, const Document& document, int pageIndex, double pixelsPerMicrometre);

double pixelsPerMicrometre(const QPaintDevice& device);

}  // namespace zulka::report
