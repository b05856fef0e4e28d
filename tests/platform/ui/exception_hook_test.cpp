// Exceptions from handlers reach the application exception hook, inside a QApplication the
// library does not own (this test's), and never Qt's event loop.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <stdexcept>

#include "platform/ui/exception_hook.h"
#include "platform/ui/guarded.h"
#include "platform/ui/silent_abort.h"
#include "tests/platform/ui/modal_closer.h"

namespace zulka::ui {
namespace {

struct Caught {
    QObject* sender = nullptr;
    std::string message;
    int count = 0;
};

class ExceptionHookTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = setExceptionHook([this](QObject* Sender, const std::exception& E) {
            caught.sender = Sender;
            caught.message = E.what();
            ++caught.count;
        });
    }
    void TearDown() override { setExceptionHook(previous); }

    Caught caught;
    ExceptionHook previous;
};

TEST_F(ExceptionHookTest, TheGuardHandsFailuresToTheHookAndDropsASilentAbort) {
    QObject sender;
    EXPECT_FALSE(guard(&sender, [] { throw std::runtime_error("ORA-01403: no data found"); }));
    EXPECT_EQ(caught.message, "ORA-01403: no data found");
    EXPECT_EQ(caught.sender, &sender);

    EXPECT_FALSE(guard(&sender, [] { abortSilently(); }));
    EXPECT_EQ(caught.count, 1);

    EXPECT_FALSE(guard(&sender, [] { throw 42; }));
    EXPECT_EQ(caught.count, 2);
    EXPECT_EQ(caught.message, "Erro desconhecido.");

    EXPECT_TRUE(guard(&sender, [] {}));
    EXPECT_EQ(caught.count, 2);
}

class ThrowingWidget : public GuardedEvents<QWidget> {
protected:
    void keyPressEvent(QKeyEvent*) override { throw std::runtime_error("key handler failed"); }
};

TEST_F(ExceptionHookTest, EventHandlersOfGuardedWidgetsReachTheHook) {
    ThrowingWidget widget;
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QTest::keyClick(&widget, Qt::Key_A);
    EXPECT_EQ(caught.message, "key handler failed");
    EXPECT_EQ(caught.sender, &widget);
}

TEST_F(ExceptionHookTest, GuardedConnectionsReportTheSignalsSender) {
    QWidget window;
    auto* button = new QPushButton("B_Visualiza", &window);
    int clicks = 0;
    connectGuarded(button, &QPushButton::clicked, &window, [&] {
        ++clicks;
        throw std::runtime_error("preview failed");
    });
    connectGuarded(button, &QPushButton::toggled, &window, [&](bool) { abortSilently(); });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(caught.count, 2);
    EXPECT_EQ(caught.sender, button);
}

TEST(DefaultExceptionHook, ShowsTheTextInAnErrorBoxAndCoversAFailingHook) {
    const auto previous = setExceptionHook([](QObject*, const std::exception&) {
        throw std::runtime_error("translation query failed");
    });
    QString shown;
    zulka::test::actOnNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        shown = box->windowTitle() + "|" + box->text();
        box->buttons().front()->click();
    });
    guard(nullptr, [] { throw std::runtime_error("ORA-00942: table or view does not exist"); });
    setExceptionHook(previous);
    // The failure of the user's action stays visible when the hook itself fails.
    EXPECT_EQ(shown, "Error|ORA-00942: table or view does not exist");
}

}  // namespace
}  // namespace zulka::ui
