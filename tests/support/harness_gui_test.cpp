// The widget half of the harness: real widgets on the offscreen platform, driven by real key
// events through QTest.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

TEST(TestHarnessGui, RunsOnTheOffscreenPlatform) {
    EXPECT_EQ(QGuiApplication::platformName(), "offscreen");
}

TEST(TestHarnessGui, TypedKeysReachTheFocusedWidget) {
    QWidget window;
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    first->setFocus();

    QTest::keyClicks(first, "romaneio 42");
    QTest::keyClick(first, Qt::Key_Backspace);
    QTest::keyClick(first, Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "ok");

    EXPECT_EQ(first->text(), "romaneio 4");
    EXPECT_EQ(second->text(), "ok");
    EXPECT_EQ(QApplication::focusWidget(), second);
}
