#pragma once
// Writes produced pages as PDF objects of our own, without a QPainter: one text operator per
// text run and one path per shape. QPdfWriter positions every glyph on its own and is several
// times slower on long reports.
#include "platform/report/page_model.h"

namespace zulka::report {

enum class DirectPdf {
    Written,
    // Nothing written: a text style or colour needs what the painter path handles (a face that
    // cannot be embedded, a character the face lacks, translucency, text decorations).
    Unsupported,
    CannotWrite,
};

DirectPdf writeDirectPdf(const Document& document, const QString& fileName);

}  // namespace zulka::report
