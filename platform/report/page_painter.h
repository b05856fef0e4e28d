#pragma once
// The one drawing routine of every device: paints a produced page on any QPainter whose
// transform maps one unit to one micrometre of the page.
#include "platform/report/page_model.h"

class QPainter;
class QPaintDevice;

namespace zulka::report {

void paintPage(QPainter& painter, const Document& document, int pageIndex);

// Scales a painter on `device` to micrometres at the device's resolution, with the page's
// top-left corner at the device's origin.
void scaleToMicrometres(QPainter& painter, const QPaintDevice& device);

}  // namespace zulka::report
