#pragma once
// The screen device: shows the pages of an attached report one at a time in a scroll box, with
// page navigation and zoom. Production runs on the user-interface thread in slices between
// events: the first page shows at once, the rest follow while the window stays responsive, and
// the status text says how far production is.
#include "platform/report/report.h"

#include <QAbstractScrollArea>
#include <QTimer>

#include <exception>
#include <functional>

namespace zulka::report {

class Viewer : public QAbstractScrollArea {
    Q_OBJECT

public:
    enum class ZoomSetting { PageWidth, WholePage, Percentage };

    explicit Viewer(QWidget* parent = nullptr);

    void setReport(Report* report);  // not owned
    Report* report() const { return report_; }

    // Produces the attached report afresh into the viewer and shows its first page.
    void produce();
    bool isProducing() const { return slices_.isActive(); }

    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    // Pages before the first show the first; pages after the last show the last once it is known.
    void gotoPage(int absolutePage);
    int absolutePageNo() const { return page_; }  // 0 while nothing is shown
    int pageCount() const;

    QString status() const { return status_; }

    void setZoomSetting(ZoomSetting setting);
    ZoomSetting zoomSetting() const { return zoom_; }
    void setZoomPercentage(int percent);  // also switches the setting to Percentage
    int zoomPercentage() const { return percent_; }
    double pixelsPerMillimetre() const;

    // Prints the produced pages, completed first, through the report's printer dialog.
    bool print();

    // Dead space around the page, in pixels.
    void setDeadSpace(int pixels);

    // Receives failures of production slices, which have no caller to throw to.
    void setFailureHandler(std::function<void(std::exception_ptr)> handler) { onFailure_ = std::move(handler); }

signals:
    void pageChanged();
    void statusChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void produceSlice();
    void showPage(int page);
    void setStatus(const QString& status);
    void updateStatus();
    void updateScrollBars();
    QSizeF pageSizePixels() const;
    void failed(std::exception_ptr failure);

    Report* report_ = nullptr;
    QTimer slices_;
    int page_ = 0;
    int pendingPage_ = 0;  // a page asked for before it was produced
    ZoomSetting zoom_ = ZoomSetting::PageWidth;
    int percent_ = 100;
    int deadSpace_ = 30;
    QString status_;
    std::function<void(std::exception_ptr)> onFailure_;
};

}  // namespace zulka::report
