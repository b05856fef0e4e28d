// The screen viewer on the offscreen platform: production in slices, navigation, zoom, status.
#include "platform/report/viewer.h"
#include "products_report.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace zulka;
using report::Viewer;

namespace {

// Each test builds a fresh report of 40 products with 30 rows each and shows the viewer at 800 ×
// 400. The test waits until the window is exposed, so the viewport has its real size. fixture is
// declared before viewer, so the viewer is destroyed before the report it shows.
class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 40 products of 30 rows: about 80 pages, enough to be produced over several slices.
        fixture = test::makeProductsReport(std::vector<int>(40, 30));
        viewer.resize(800, 400);
        viewer.setReport(&fixture->report);
        viewer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    }

    std::unique_ptr<test::ProductsReport> fixture;
    Viewer viewer;
};

TEST_F(ViewerTest, ShowsTheFirstPageAtOnceAndProducesTheRestBetweenEvents) {
    QSignalSpy statuses(&viewer, &Viewer::statusChanged);
    // produce returns with page 1 ready. QTRY keeps processing events for up to 20 seconds while
    // the rest are produced in slices.
    viewer.produce();
    EXPECT_EQ(viewer.absolutePageNo(), 1);
    EXPECT_FALSE(fixture->report.isComplete());
    EXPECT_TRUE(viewer.status().startsWith("Página 1 - gerando a página")) << viewer.status().toStdString();
    QTRY_VERIFY_WITH_TIMEOUT(fixture->report.isComplete(), 20000);
    const int pages = viewer.pageCount();
    EXPECT_GT(pages, 40);
    EXPECT_EQ(viewer.status(), QString("Página 1 de %1").arg(pages));
    // The status changes at least twice: once while pages are being produced and once when
    // production is complete.
    EXPECT_GE(statuses.count(), 2);
}

TEST_F(ViewerTest, NavigatesWithoutProducingAPageTwice) {
    QSignalSpy changes(&viewer, &Viewer::pageChanged);
    viewer.produce();
    viewer.lastPage();
    // lastPage needs the whole report, so the test waits until production has finished and the
    // viewer stands on the final page.
    QTRY_VERIFY_WITH_TIMEOUT(viewer.absolutePageNo() == viewer.pageCount() && fixture->report.isComplete(), 20000);
    const int last = viewer.pageCount();
    const int headings = fixture->productCounter;
    // One heading event per product; any later change to this counter would mean a page was
    // produced again.
    EXPECT_EQ(headings, 40);

    viewer.priorPage();
    EXPECT_EQ(viewer.absolutePageNo(), last - 1);
    viewer.firstPage();
    EXPECT_EQ(viewer.absolutePageNo(), 1);
    viewer.nextPage();
    EXPECT_EQ(viewer.absolutePageNo(), 2);
    viewer.gotoPage(7);
    EXPECT_EQ(viewer.absolutePageNo(), 7);
    // Page numbers outside the range are clamped: past the end goes to the last page, and below 1
    // goes to the first.
    viewer.gotoPage(last + 50);
    EXPECT_EQ(viewer.absolutePageNo(), last);
    viewer.gotoPage(-3);
    EXPECT_EQ(viewer.absolutePageNo(), 1);
    viewer.priorPage();
    EXPECT_EQ(viewer.absolutePageNo(), 1);
    EXPECT_EQ(fixture->productCounter, headings) << "no page was produced again";
    EXPECT_EQ(viewer.pageCount(), last);
    // priorPage on page 1 changes nothing and emits no signal, which leaves eight changes.
    EXPECT_EQ(changes.count(), 8);  // 1, last, last-1, 1, 2, 7, last, 1
}

TEST_F(ViewerTest, ZoomsToPageWidthWholePageAndPercentages) {
    viewer.produce();
    const QSize room = viewer.viewport()->size() - QSize(60, 60);
    // The default zoom fits the 210 mm width into the viewport minus 60 pixels. At that scale the
    // 150 mm height is taller than the window, so it scrolls.
    EXPECT_NEAR(viewer.pixelsPerMillimetre() * 210, room.width(), 1.0);
    EXPECT_GT(viewer.verticalScrollBar()->maximum(), 0) << "a page-wide page is taller than the window";

    viewer.setZoomSetting(Viewer::ZoomSetting::WholePage);
    EXPECT_LE(viewer.pixelsPerMillimetre() * 150, room.height() + 1.0);
    EXPECT_LE(viewer.pixelsPerMillimetre() * 210, room.width() + 1.0);
    EXPECT_EQ(viewer.verticalScrollBar()->maximum(), 0);

    viewer.setZoomPercentage(150);
    // The logical DPI divided by 25.4 mm per inch gives pixels per millimetre at 100%, and 150%
    // multiplies that by 1.5.
    EXPECT_NEAR(viewer.pixelsPerMillimetre(), viewer.logicalDpiX() / 25.4 * 1.5, 1e-9);
    EXPECT_EQ(viewer.zoomSetting(), Viewer::ZoomSetting::Percentage);
    EXPECT_EQ(viewer.absolutePageNo(), 1);
}

TEST_F(ViewerTest, ReportsAFailingSliceAndStopsProducing) {
    std::exception_ptr failure;
    viewer.setFailureHandler([&](std::exception_ptr error) { failure = error; });
    viewer.produce();
    // An event of a later page fails inside a slice, where no caller can catch it.
    fixture->report.definition().detail.beforePrint = [] { throw std::runtime_error("conexão perdida"); };
    QTRY_VERIFY_WITH_TIMEOUT(failure != nullptr, 5000);
    EXPECT_FALSE(viewer.isProducing());
    EXPECT_EQ(viewer.status(), "Falha na geração do relatório.");
}

}  // namespace
