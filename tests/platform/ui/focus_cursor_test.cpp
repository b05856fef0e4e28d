// Taking the focus away runs the control's exit handling first; the hourglass always goes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <stdexcept>

#include "platform/ui/focus.h"
#include "platform/ui/hourglass_cursor.h"

namespace zulka::ui {
namespace {

// An edit whose exit handling can refuse to let the focus go, as a range check does.
class CheckedEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    int exits = 0;
    bool refuse = false;

protected:
    void focusOutEvent(QFocusEvent* event) override {
        ++exits;
        QLineEdit::focusOutEvent(event);
        if (refuse) setFocus();
    }
};

TEST(TakeFocusAway, TheExitHandlingRunsBeforeTheCallerGoesOn) {
    QWidget window;
    auto* edit = new CheckedEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(edit);
    layout->addWidget(new QLineEdit(&window));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());

    EXPECT_TRUE(takeFocusAway(&window));
    EXPECT_EQ(edit->exits, 1);
    EXPECT_EQ(QApplication::focusWidget(), nullptr);  // no active control left
    EXPECT_TRUE(takeFocusAway(&window));               // nothing focused: nothing to do

    edit->setFocus();
    edit->refuse = true;
    EXPECT_FALSE(takeFocusAway(edit));  // any widget of the window names it
    EXPECT_TRUE(edit->hasFocus());
}

TEST(HourglassCursor, ShowsWhileWorkRunsAndGoesAlsoOnFailure) {
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    try {
        HourglassCursor hourglass;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        throw std::runtime_error("query failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace zulka::ui
