// The preview window with real keys on the offscreen platform. Each test opens the window
// modally through Execute and drives it from a timer; a watchdog closes it and fails the test
// when the script never finishes.
#include "forms/NumEdit.h"
#include "platform/ui/exception_hook.h"
#include "products_report.h"
#include "reporting/U_Preview.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPrintDialog>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace zulka;
using report::Viewer;

namespace {

// Polls the condition every 10 ms through QTest::qWait, which keeps processing events so
// production and the window can move on in between. It returns true as soon as the condition
// holds, even on the first check, and false once more than `milliseconds` have passed without it
// holding.
bool waitFor(const std::function<bool()>& condition, int milliseconds = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds) return false;
        QTest::qWait(10);
    }
    return true;
}

// Each test gets its own fixture report and its own TF_Preview, so page, zoom and focus never
// carry over from another test. `productions` counts runs of the report's beforePrint hook, which
// is how the tests tell whether the report was produced again.
class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixture = test::makeProductsReport(std::vector<int>(40, 30), 297);  // about 40 pages, taller than the window
        auto& definition = fixture->report.definition();
        // Wraps the hook the report already has rather than replacing it: the earlier hook is
        // copied into the capture and still runs after the count. Capturing it by value matters,
        // because once the assignment is done definition.beforePrint is this lambda, and calling
        // it through a reference would recurse.
        definition.beforePrint = [this, counterReset = definition.beforePrint] {
            ++productions;
            counterReset();
        };
    }

    // Shows the window through Execute and runs `script` once it is on screen. The script may
    // close the window itself; otherwise it is closed afterwards.
    void runShown(const std::function<void()>& script) {
        bool finished = false;
        bool timedOut = false;
        // Execute blocks in the window's modal loop, so this zero-delay timer only fires once that
        // loop runs, and the script therefore runs inside it. `finished` is set even when the
        // window never becomes active and the script is skipped.
        QTimer::singleShot(0, &preview, [&] {
            preview.activateWindow();
            if (QTest::qWaitForWindowActive(&preview)) script();
            finished = true;
            // Closing here ends the modal run when the script left the window open, so Execute
            // returns and runShown can check its flags.
            if (preview.isVisible()) preview.close();
        });
        // The watchdog can only fire while events are processed, such as during a waitFor or a
        // QTest wait inside the script. At 30 s it outlasts waitFor's 10 s default, so a failing
        // wait ends the script before the watchdog does. It is a local timer and stops when
        // runShown returns.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, &preview, [&] {
            timedOut = true;
            preview.reject();
        });
        watchdog.start(30000);
        // Blocks until the window closes, whether the script closed it, the close above did, or
        // the watchdog rejected it.
        preview.Execute(&fixture->report);
        EXPECT_TRUE(finished);
        EXPECT_FALSE(timedOut) << "the preview did not close in time";
    }

    // selectAll makes the typed digits replace the current page number instead of adding to it.
    // Return commits the value to the viewer.
    void typePage(const QString& page) {
        preview.NumEdit1->selectAll();
        QTest::keyClicks(preview.NumEdit1, page);
        QTest::keyClick(preview.NumEdit1, Qt::Key_Return);
    }

    // The viewer's vertical scroll bar. Its value and maximum tell where within the current page
    // the view stands: 0 is the top and maximum is the bottom.
    QScrollBar* vertical() { return preview.ppViewer1->verticalScrollBar(); }

    std::unique_ptr<test::ProductsReport> fixture;
    int productions = 0;
    TF_Preview preview;
};

TEST_F(PreviewTest, OpensOnPageOneAtPageWidthWithThePageBoxReadingOne) {
    runShown([&] {
        EXPECT_EQ(preview.windowTitle(), "Visualização");
        EXPECT_TRUE(preview.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(QApplication::focusWidget(), preview.NumEdit1);
        EXPECT_TRUE(preview.Executed);
        EXPECT_EQ(productions, 1);
        EXPECT_EQ(preview.ppViewer1->absolutePageNo(), 1);
        EXPECT_EQ(preview.NumEdit1->Value(), 1);
        EXPECT_EQ(preview.AdrockComboBox1->currentText(), "Largura da Página");
        EXPECT_EQ(preview.ppViewer1->zoomSetting(), Viewer::ZoomSetting::PageWidth);
        // The status label is already filled from the viewer while production may still be
        // running, not left at its placeholder text.
        EXPECT_NE(preview.L_Status->text(), "...");
        EXPECT_EQ(preview.L_Status->text(), preview.ppViewer1->status());
        // The page count is only final once production completes, so the test waits for that
        // before reading "Página 1 de N".
        ASSERT_TRUE(waitFor([&] { return fixture->report.isComplete(); }));
        EXPECT_EQ(preview.L_Status->text(), QString("Página 1 de %1").arg(fixture->report.pageCount()));
    });
}

// A window shown again (a report window keeps its preview) produces the report afresh and shows
// its first page, whatever page the first showing was left on.
TEST_F(PreviewTest, EachShowingStartsAfresh) {
    runShown([&] {
        ASSERT_TRUE(waitFor([&] { return fixture->report.isComplete(); }));
        typePage("3");
        EXPECT_EQ(preview.ppViewer1->absolutePageNo(), 3);
    });
    // The same preview and fixture are shown a second time. A count of 2 shows that beforePrint
    // ran again for this showing.
    runShown([&] {
        EXPECT_EQ(QApplication::focusWidget(), preview.NumEdit1);
        EXPECT_TRUE(preview.Executed);
        EXPECT_EQ(productions, 2);
        EXPECT_GE(preview.ppViewer1->pageCount(), 1);
        EXPECT_EQ(preview.ppViewer1->absolutePageNo(), 1);
        EXPECT_EQ(preview.NumEdit1->Value(), 1);
        EXPECT_EQ(preview.L_Status->text(), preview.ppViewer1->status());
        EXPECT_NE(preview.L_Status->text(), "");
    });
}

TEST_F(PreviewTest, PageUpFromTheTopOfAPageShowsTheBottomOfThePageBefore) {
    runShown([&] {
        typePage("2");
        ASSERT_EQ(preview.ppViewer1->absolutePageNo(), 2);
        ASSERT_GT(vertical()->maximum(), 0);
        // Puts the view at the top of page 2, so that PageUp crosses to the previous page instead
        // of scrolling within page 2.
        vertical()->setValue(0);

        QTest::keyClick(preview.NumEdit1, Qt::Key_PageUp);
        EXPECT_EQ(preview.ppViewer1->absolutePageNo(), 1);
        EXPECT_EQ(preview.NumEdit1->text(), "1");
        EXPECT_EQ(vertical()->value(), vertical()->maximum());

        QTest::keyClick(preview.NumEdit1, Qt::Key_PageDown);
        EXPECT_EQ(preview.ppViewer1->absolutePageNo(), 2);
        EXPECT_EQ(vertical()->value(), 0);

        QTest::keyClick(preview.NumEdit1, Qt::Key_PageDown);
        EXPECT_EQ(preview.ppViewer1->absolutePageNo(), 2) << "not at the bottom: scrolls within the page";
        // From the top of page 2, PageDown scrolls ten single steps within the page, capped at the
        // bottom. For example, with a step of 20 and a maximum of 900 the value becomes 200, and
        // Down then adds one step to reach 220.
        EXPECT_EQ(vertical()->value(), std::min(vertical()->maximum(), 10 * vertical()->singleStep()));
        QTest::keyClick(preview.NumEdit1, Qt::Key_Down);
        EXPECT_EQ(vertical()->value(), std::min(vertical()->maximum(), 11 * vertical()->singleStep()));
    });
}

TEST_F(PreviewTest, CtrlEndShowsTheLastPageWhileEndAndCtrlShiftEndOnlyScroll) {
    runShown([&] {
        vertical()->setValue(0);
        // End alone stays on page 1 and only scrolls to its bottom, as Ctrl+Shift+End does next.
        QTest::keyClick(preview.NumEdit1, Qt::Key_End);
        EXPECT_EQ(preview.ppViewer1->absolutePageNo(), 1);
        EXPECT_EQ(vertical()->value(), vertical()->maximum());

        vertical()->setValue(0);
        QTest::keyClick(preview.NumEdit1, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(preview.ppViewer1->absolutePageNo(), 1);
        EXPECT_EQ(vertical()->value(), vertical()->maximum());

        QTest::keyClick(preview.NumEdit1, Qt::Key_End, Qt::ControlModifier);
        ASSERT_TRUE(waitFor([&] { return fixture->report.isComplete(); }));
        // Ctrl+End may have to wait for the rest of production before the last page exists, so the
        // test polls for the page number rather than checking it right away.
        ASSERT_TRUE(waitFor([&] { return preview.ppViewer1->absolutePageNo() == fixture->report.pageCount(); }));
        EXPECT_GT(fixture->report.pageCount(), 30);
        EXPECT_EQ(preview.NumEdit1->text(), QString::number(fixture->report.pageCount()));

        QTest::keyClick(preview.NumEdit1, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(preview.ppViewer1->absolutePageNo(), 1);
        // Moving between pages, including to the last one and back, never produces the report
        // again.
        EXPECT_EQ(productions, 1);
    });
}

TEST_F(PreviewTest, WholePageComesBackToThePageBoxWithoutProducingAgain) {
    runShown([&] {
        ASSERT_TRUE(waitFor([&] { return fixture->report.isComplete(); }));
        const int headings = fixture->productCounter;
        // Ctrl+Z moves the focus to the zoom box. Down then picks the item after "Largura da
        // Página", and choosing it sends the focus back to the page box.
        QTest::keyClick(preview.NumEdit1, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(QApplication::focusWidget(), preview.AdrockComboBox1);
        QTest::keyClick(preview.AdrockComboBox1, Qt::Key_Down);
        EXPECT_EQ(preview.AdrockComboBox1->currentText(), "Página Inteira");
        EXPECT_EQ(preview.ppViewer1->zoomSetting(), Viewer::ZoomSetting::WholePage);
        EXPECT_EQ(vertical()->maximum(), 0) << "the whole page fits";
        EXPECT_EQ(QApplication::focusWidget(), preview.NumEdit1);
        EXPECT_EQ(productions, 1);
        // An unchanged product counter shows that changing the zoom only redraws the pages and
        // does not run the report's data again.
        EXPECT_EQ(fixture->productCounter, headings);

        QTest::keyClick(preview.NumEdit1, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(preview.AdrockComboBox1, Qt::Key_End);  // the last item, "150%"
        EXPECT_EQ(preview.ppViewer1->zoomSetting(), Viewer::ZoomSetting::Percentage);
        EXPECT_EQ(preview.ppViewer1->zoomPercentage(), 150);
    });
}

TEST_F(PreviewTest, EscClosesTheWindowFromAnyControl) {
    bool closedByEsc = false;
    runShown([&] {
        QTest::keyClick(preview.NumEdit1, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(QApplication::focusWidget(), preview.AdrockComboBox1);
        QTest::keyClick(preview.AdrockComboBox1, Qt::Key_Escape);
        // The result is saved inside the script and checked after runShown returns, because
        // closing the window ends the modal run.
        closedByEsc = waitFor([&] { return !preview.isVisible(); }, 2000);
    });
    EXPECT_TRUE(closedByEsc);
}

TEST_F(PreviewTest, CtrlPOpensThePrintDialogWithThePageRange) {
    runShown([&] {
        QString seen;
        // The check is scheduled before Ctrl+P because the test relies on the key click not
        // returning while the modal print dialog is open. The timer then fires inside the dialog's
        // own loop.
        QTimer::singleShot(200, &preview, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            seen = dialog->testOption(QAbstractPrintDialog::PrintPageRange) ? "range" : "no range";
            dialog->reject();
        });
        // If the first timer fired before the dialog was up, this second timer closes the dialog
        // after 3 s, so the key click returns and `seen` stays empty, which fails the expectation.
        // Both timers are local and stop when the script returns.
        QTimer closeAnyway;  // a dialog that was not found must not hang the test
        QObject::connect(&closeAnyway, &QTimer::timeout, &preview, [] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->inherits("QPrintDialog")) modal->close();
        });
        closeAnyway.start(3000);
        QTest::keyClick(preview.NumEdit1, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(seen, "range");
        EXPECT_TRUE(fixture->report.isComplete()) << "printing completes the production first";
        EXPECT_TRUE(preview.isVisible());
        EXPECT_EQ(productions, 1);
    });
}

TEST_F(PreviewTest, APageNumberThatIsNoIntegerIsReportedAndThePageStays) {
    std::vector<std::string> errors;
    // Error messages are collected instead of shown as boxes. The hook that was there before is
    // restored before any assertion, so a failing ASSERT cannot leave this one installed.
    const ui::ExceptionHook previous =
        ui::setExceptionHook([&](QObject*, const std::exception& error) { errors.emplace_back(error.what()); });
    runShown([&] {
        typePage("3");
        ASSERT_EQ(preview.ppViewer1->absolutePageNo(), 3);
        // The number is outside the 32-bit int range, so the page box rejects it, the error
        // reaches the hook and the viewer stays on page 3.
        typePage("99999999999");
        EXPECT_EQ(preview.ppViewer1->absolutePageNo(), 3);
    });
    ui::setExceptionHook(previous);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(), "'99999999999' não é um valor inteiro válido.");
}

}  // namespace
