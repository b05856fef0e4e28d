// A process without a QApplication (a batch tool, a host without widgets of its own): the library
// makes its own, even without a display, and its notify() guards every event of the process.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <stdexcept>

#include "platform/ui/application.h"
#include "platform/ui/exception_hook.h"

namespace zulka::ui {
namespace {

// A plain Qt object of no guarded class whose event handler throws.
class ThrowingObject : public QObject {
protected:
    void customEvent(QEvent*) override { throw std::runtime_error("handler outside any guard"); }
};

TEST(Application, MakesItsOwnWithoutADisplayAndGuardsEveryEvent) {
    ::unsetenv("QT_QPA_PLATFORM");
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ASSERT_EQ(QCoreApplication::instance(), nullptr);

    Application& application = Application::instance();
    QApplication* qt = application.qApplication();
    ASSERT_NE(qt, nullptr);
    EXPECT_TRUE(application.ownsQApplication());
    EXPECT_EQ(QGuiApplication::platformName(), "offscreen");
    EXPECT_EQ(application.qApplication(), qt);

    QWidget* mainWindow = application.mainWindow();
    ASSERT_NE(mainWindow, nullptr);
    EXPECT_EQ(application.mainWindow(), mainWindow);
    EXPECT_FALSE(mainWindow->isVisible());
    EXPECT_EQ(mainWindow->objectName(), "Application");

    QStringList caught;
    const auto previous = setExceptionHook([&](QObject*, const std::exception& E) { caught << E.what(); });
    ThrowingObject object;
    QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
    QTimer::singleShot(0, [] { throw std::runtime_error("timer outside any guard"); });
    for (int waited = 0; waited < 2000 && caught.size() < 2; waited += 10) QTest::qWait(10);
    QEvent direct(QEvent::User);
    QCoreApplication::sendEvent(&object, &direct);
    caught.sort();
    EXPECT_EQ(caught, QStringList({"handler outside any guard", "handler outside any guard",
                                   "timer outside any guard"}));
    setExceptionHook(previous);

    QPointer<QWidget> owned = new QWidget(mainWindow, Qt::Window);
    application.shutdown();
    EXPECT_TRUE(owned.isNull());
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

}  // namespace
}  // namespace zulka::ui
