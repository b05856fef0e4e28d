/*
 * Shows one produced page at a time while the rest of the report is produced in the background. A
 * zero-interval timer calls produceSlice, which produces pages for about 30 ms per round. A
 * request for a page that does not exist yet is stored in pendingPage_ and shown by the slice that
 * reaches it. The zoom turns the document's page size in millimetres into pixels, which size the
 * scroll bars and scale the painter.
 */
#include "platform/report/viewer.h"

#include "platform/report/page_painter.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <cmath>

namespace zulka::report {

namespace {

// A slice of production between two rounds of events: long enough to make progress, short
// enough that typing and painting stay smooth.
constexpr int kSliceMilliseconds = 30;

}  // namespace

Viewer::Viewer(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName(QStringLiteral("ppViewer1"));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Dark));
    viewport()->setPalette(colours);
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setAutoFillBackground(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A zero interval fires as soon as the event loop is idle, so input and painting run between
    // slices.
    slices_.setInterval(0);
    connect(&slices_, &QTimer::timeout, this, &Viewer::produceSlice);
    // This no-op default lets failed() call onFailure_ without checking it.
    onFailure_ = [](std::exception_ptr) {};
}

void Viewer::setReport(Report* report) {
    // Stops background production of the previous report before the pointer changes.
    slices_.stop();
    report_ = report;
    page_ = 0;
    pendingPage_ = 0;
    updateScrollBars();
    viewport()->update();
    setStatus({});
}

int Viewer::pageCount() const { return report_ ? report_->pageCount() : 0; }

void Viewer::produce() {
    if (!report_) return;
    slices_.stop();
    // Production always restarts from scratch. The first page is produced at once so it can be
    // shown, and the timer produces the rest.
    report_->reset();
    page_ = 0;
    pendingPage_ = 0;
    report_->producePages(1);
    showPage(1);
    if (!report_->isComplete()) slices_.start();
    updateStatus();
}

void Viewer::produceSlice() {
    if (!report_) return slices_.stop();
    QElapsedTimer clock;
    clock.start();
    try {
        while (!report_->isComplete() && clock.elapsed() < kSliceMilliseconds) report_->produceNextPage();
    } catch (...) {
        // Production has already reset the report; the failure stops the timer and reaches the
        // handler instead of escaping into the event loop.
        failed(std::current_exception());
        return;
    }
    if (report_->isComplete()) slices_.stop();
    // A pending page is shown once it exists, or the last page is shown if the report completes
    // short: pending 40 with 25 pages complete shows page 25.
    if (pendingPage_ > 0 && (pendingPage_ <= report_->pageCount() || report_->isComplete())) {
        const int target = std::min(pendingPage_, report_->pageCount());
        pendingPage_ = 0;
        showPage(target);
    }
    updateStatus();
}

void Viewer::failed(std::exception_ptr failure) {
    slices_.stop();
    pendingPage_ = 0;
    setStatus(tr("Falha na geração do relatório."));
    onFailure_(failure);
}

void Viewer::firstPage() { gotoPage(1); }
void Viewer::priorPage() { gotoPage(page_ - 1); }
void Viewer::nextPage() { gotoPage(page_ + 1); }
// INT_MAX means the last page: it is shown at once when the report is complete and otherwise stays
// pending until production ends.
void Viewer::lastPage() { gotoPage(INT_MAX); }

void Viewer::gotoPage(int absolutePage) {
    if (!report_ || report_->pageCount() == 0) return;
    // Targets below 1 clamp to page 1, so priorPage on the first page stays there.
    const int target = std::max(1, absolutePage);
    if (target <= report_->pageCount()) {
        pendingPage_ = 0;
        showPage(target);
    } else if (report_->isComplete()) {
        pendingPage_ = 0;
        showPage(report_->pageCount());
    } else {
        pendingPage_ = target;  // shown by the slice that produces it
        if (!slices_.isActive()) slices_.start();
    }
    updateStatus();
}

void Viewer::showPage(int page) {
    if (!report_ || page < 1 || page > report_->pageCount()) return;
    // pageChanged is emitted only for a new page number, but the scroll bars and the view are
    // refreshed either way.
    const bool changed = page != page_;
    page_ = page;
    updateScrollBars();
    viewport()->update();
    if (changed) emit pageChanged();
}

void Viewer::setStatus(const QString& status) {
    // Equal text emits nothing, so the status updates after each slice stay quiet.
    if (status == status_) return;
    status_ = status;
    emit statusChanged();
}

void Viewer::updateStatus() {
    if (!report_ || report_->pageCount() == 0) return setStatus({});
    if (!report_->isComplete()) {
        if (pendingPage_ > 0)
            return setStatus(tr("Gerando a página %1 ... (página %2 de %3 pedida)")
                                 .arg(report_->pageCount() + 1).arg(page_).arg(pendingPage_ == INT_MAX ? tr("última") : QString::number(pendingPage_)));
        return setStatus(tr("Página %1 - gerando a página %2 ...").arg(page_).arg(report_->pageCount() + 1));
    }
    setStatus(tr("Página %1 de %2").arg(page_).arg(report_->pageCount()));
}

void Viewer::setZoomSetting(ZoomSetting setting) {
    zoom_ = setting;
    updateScrollBars();
    viewport()->update();
}

void Viewer::setZoomPercentage(int percent) {
    // The percentage is kept between 1 and 1000.
    percent_ = std::clamp(percent, 1, 1000);
    setZoomSetting(ZoomSetting::Percentage);
}

void Viewer::setDeadSpace(int pixels) {
    deadSpace_ = std::max(0, pixels);
    updateScrollBars();
    viewport()->update();
}

double Viewer::pixelsPerMillimetre() const {
    // Before any page exists the size is taken as 210 by 297 mm.
    const QSizeF page = report_ && report_->pageCount() > 0 ? report_->document().pageSizeMillimetres : QSizeF(210, 297);
    const QSize room = viewport()->size() - QSize(2 * deadSpace_, 2 * deadSpace_);
    // Dead space comes off both sides; max(1, ...) keeps the scale positive when the viewport is
    // smaller than the margins.
    const double byWidth = std::max(1, room.width()) / page.width();
    switch (zoom_) {
        case ZoomSetting::PageWidth: return byWidth;
        case ZoomSetting::WholePage: return std::min(byWidth, std::max(1, room.height()) / page.height());
        case ZoomSetting::Percentage: break;
    }
    // Percentage zoom uses the logical DPI: at 96 dpi and 100 percent, 96 / 25.4 gives about 3.78
    // pixels per millimetre.
    return logicalDpiX() / 25.4 * percent_ / 100.0;
}

QSizeF Viewer::pageSizePixels() const {
    if (!report_ || report_->pageCount() == 0) return {};
    return report_->document().pageSizeMillimetres * pixelsPerMillimetre();
}

void Viewer::updateScrollBars() {
    const QSizeF page = pageSizePixels();
    const QSize content(static_cast<int>(std::ceil(page.width())) + 2 * deadSpace_,
                        static_cast<int>(std::ceil(page.height())) + 2 * deadSpace_);
    const QSize view = viewport()->size();
    // The scroll range is the content beyond the view, never negative, so a page that fits shows
    // no scrolling.
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(std::max(1, view.width() / 20));
    verticalScrollBar()->setRange(0, std::max(0, content.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(std::max(1, view.height() / 20));
}

void Viewer::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void Viewer::paintEvent(QPaintEvent*) {
    if (!report_ || page_ < 1 || page_ > report_->pageCount()) return;
    const QSizeF page = pageSizePixels();
    // Spare width centres a narrow page; a wide page has none and is shifted by the scroll value.
    const double spare = viewport()->width() - 2.0 * deadSpace_ - page.width();
    const double left = deadSpace_ + std::max(0.0, spare / 2) - horizontalScrollBar()->value();
    const double top = deadSpace_ - verticalScrollBar()->value();
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRectF(QPointF(left, top), page), palette().color(QPalette::Base));
    painter.translate(left, top);
    const double atHundredPercent = pixelsPerMicrometre(*viewport());
    // The zoom is the ratio of the viewer's pixels per micrometre to the device's own scale, at
    // which the page painter draws.
    const double zoom = pixelsPerMillimetre() / 1000.0 / atHundredPercent;
    painter.scale(zoom, zoom);
    paintPage(painter, report_->document(), page_ - 1, atHundredPercent);
}

bool Viewer::print() {
    if (!report_) return false;
    slices_.stop();
    // Printing produces every remaining page synchronously, before the document reaches the
    // printer.
    report_->producePages(INT_MAX);
    updateStatus();
    return report_->printProduced(this);
}

}  // namespace zulka::report
