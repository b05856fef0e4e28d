// The numeric edit typed at with real keys on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QFormLayout>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "forms/C_Form5.h"
#include "forms/NumEdit.h"
#include "platform/format/separators.h"
#include "platform/ui/beep.h"

namespace {

// Fixture: a shown, active window holding the edit under test and a plain line edit that can take
// the focus away, with beeps counting every beep reported while the fixture lives.
class NumEditTest : public ::testing::Test {
protected:
    // On the offscreen platform focus calls only take effect once the window is active, so the
    // assert waits for that; the focus is then parked on next so that the edit starts unfocused
    // and its first setFocus is a real entry.
    void SetUp() override {
        edit = new TNumEdit(&window);
        edit->setObjectName("edRomaneio");
        next = new QLineEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(next);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        next->setFocus();
    }

    // Focuses the edit, gives it |text| as if typed, and puts the caret at |caret|, nothing selected.
    void typeAt(const QString& text, int caret) {
        // The focus comes first because entering the edit normalises and selects its text; setting
        // the text afterwards keeps it exactly as given, and placing the caret drops the
        // selection.
        edit->setFocus();
        ASSERT_TRUE(edit->hasFocus());
        edit->setText(text);
        edit->setCursorPosition(caret);
    }

    QWidget window;
    TNumEdit* edit = nullptr;
    QLineEdit* next = nullptr;
    int beeps = 0;
    // Lives as long as the fixture; tests that count beeps per case reset beeps to 0 first, so the
    // count holds only what that case caused.
    zulka::ui::ScopedBeepListener listener{[this] { ++beeps; }};
};

// Value reads digits in order: full stops are skipped, the first comma starts the fraction and
// later commas are skipped ("12,3,4" gives 12.34), a minus counts only in front ("5-" gives 5),
// other characters are ignored, and no digits give 0.
TEST_F(NumEditTest, ReadsTheValueFromTheTextSkippingWhatIsNotANumber) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0}, {"-", 0}, {"1.234,56", 1234.56}, {"12,3,4", 12.34}, {"-15", -15},
        {"-0,5", -0.5}, {" 7 kg", 7}, {"5-", 5}, {",25", 0.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        edit->setText(QString::fromUtf8(c.text));
        EXPECT_DOUBLE_EQ(edit->Value(), c.value);
    }
}

TEST_F(NumEditTest, MinusFlipsTheSignWhereverTheCaretIs) {
    // With no decimals "15" is a whole number; at each caret from 0 to 2 a minus adds the sign in
    // front and moves the caret one right, so it stays beside the same digit, and a second minus
    // undoes both.
    edit->setDecimals(0);
    for (int caret = 0; caret <= 2; ++caret) {
        SCOPED_TRACE(caret);
        typeAt("15", caret);
        QTest::keyClick(edit, '-');
        EXPECT_EQ(edit->text(), "-15");
        EXPECT_EQ(edit->cursorPosition(), caret + 1);
        QTest::keyClick(edit, '-');
        EXPECT_EQ(edit->text(), "15");
        EXPECT_EQ(edit->cursorPosition(), caret);
    }
    // Zero takes no sign: a minus on "0" leaves the text as it is.
    typeAt("0", 1);
    QTest::keyClick(edit, '-');
    EXPECT_EQ(edit->text(), "0");

    // typeAt gives the edit the focus, and only then is the text cleared.
    typeAt("0", 0);
    edit->setText("");
    QTest::keyClick(edit, '-');  // an empty box counts as wholly selected: the sign is typed
    EXPECT_EQ(edit->text(), "-");
    EXPECT_EQ(beeps, 0);
}

// The edit keeps two decimals by default: a digit typed in the fraction is inserted and the last
// decimal falls off ("3,14" with the caret at 2 gives "3,51"), so with the caret at the end there
// is no room and it beeps.
TEST_F(NumEditTest, ATypedDigitReplacesTheLastDecimalOrBeepsAtTheEnd) {
    const struct {
        int caret;
        int key;
        const char* text;
        int beeps;
    } cases[] = {
        {4, '5', "3,14", 1},              // caret at the end: no room
        {3, '5', "3,15", 0},              // between 1 and 4
        {2, '5', "3,51", 0},              // just after the comma
        {3, Qt::Key_Backspace, "3,4", 0}, // backspace only deletes the 1
        {1, '7', "37,14", 0},             // the integer part is not limited
        {1, ',', "3,14", 0},              // a second separator moves the caret after the first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "caret " << c.caret << " key " << c.key);
        beeps = 0;
        typeAt("3,14", c.caret);
        // Qt key codes for letters are the upper-case codes, so a printable case is sent as its
        // upper-case character; digits and the comma map to themselves, and Backspace is sent as
        // given.
        QTest::keyClick(edit, static_cast<Qt::Key>(c.key < 128 ? QChar(c.key).toUpper().unicode() : c.key),
                        Qt::NoModifier);
        EXPECT_EQ(edit->text().toStdString(), c.text);
        EXPECT_EQ(beeps, c.beeps);
    }
    // With a separator already present, a comma typed at caret 0 only moves the caret to 2, just
    // past the existing comma.
    typeAt("3,14", 0);
    QTest::keyClick(edit, ',');
    EXPECT_EQ(edit->cursorPosition(), 2);
}

// The full stop at caret 1 becomes a comma, giving "1,2345", and the fraction is cut to two
// digits.
TEST_F(NumEditTest, AFullStopTypesTheDecimalSeparatorAndCutsExtraDigits) {
    typeAt("12345", 1);
    QTest::keyClick(edit, '.');
    EXPECT_EQ(edit->text(), "1,23");  // never more than Decimals digits after a new separator
    EXPECT_EQ(beeps, 0);
}

// A letter and a space each beep once and are dropped.
TEST_F(NumEditTest, RefusedKeysBeepAndLeaveTheTextAlone) {
    typeAt("12", 2);
    QTest::keyClicks(edit, "a ");
    EXPECT_EQ(edit->text(), "12");
    EXPECT_EQ(beeps, 2);

    beeps = 0;
    typeAt("-12", 0);  // nothing in front of the minus sign
    QTest::keyClick(edit, '9');
    EXPECT_EQ(edit->text(), "-12");
    EXPECT_EQ(beeps, 1);

    beeps = 0;
    // With no decimals, neither separator key is accepted.
    edit->setDecimals(0);
    typeAt("12", 2);
    QTest::keyClick(edit, ',');
    QTest::keyClick(edit, '.');
    EXPECT_EQ(edit->text(), "12");
    EXPECT_EQ(beeps, 2);
}

// A keyboard sends Ctrl+letter with the control character as the key's text (Ctrl+A is 1).
void controlChord(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers extra = {}) {
    // Key_A to Key_Z are consecutive codes, so key - Key_A + 1 gives the control character: Key_C
    // gives 3. The event carries both the Control modifier and that text, as a real keyboard sends
    // them.
    const QString text(QChar(static_cast<char16_t>(key - Qt::Key_A + 1)));
    QTest::sendKeyEvent(QTest::Click, widget, key, text, Qt::ControlModifier | extra);
}

TEST_F(NumEditTest, OnlyCopyCutAndPasteChordsPassTheOthersBeep) {
    typeAt("123", 3);
    // Typing a key first gives the edit an undo step, so a Ctrl+Z that got through would visibly
    // change "1234".
    QTest::keyClick(edit, '4');
    // Selects "23", which each refused chord must leave selected.
    edit->setSelection(1, 2);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers extra;
    } refused[] = {{Qt::Key_A, {}}, {Qt::Key_Z, {}}, {Qt::Key_Z, Qt::ShiftModifier}, {Qt::Key_Y, {}},
                   {Qt::Key_H, {}}, {Qt::Key_K, {}}};
    for (const auto& chord : refused) {
        SCOPED_TRACE(QKeySequence(QKeyCombination(Qt::ControlModifier | chord.extra, chord.key)).toString().toStdString());
        beeps = 0;
        controlChord(edit, chord.key, chord.extra);
        EXPECT_EQ(beeps, 1);
        EXPECT_EQ(edit->text(), "1234") << "nothing undone, redone or deleted";
        EXPECT_EQ(edit->selectedText(), "23") << "nothing selected anew";
    }

    beeps = 0;
    // Cut removes "23" and leaves "14"; pasting at the end brings the clipboard text back, and
    // none of the three beeps.
    controlChord(edit, Qt::Key_C);  // copies "23"
    controlChord(edit, Qt::Key_X);
    EXPECT_EQ(edit->text(), "14");
    edit->setCursorPosition(2);
    controlChord(edit, Qt::Key_V);
    EXPECT_EQ(edit->text(), "1423");
    EXPECT_EQ(beeps, 0);
}

TEST_F(NumEditTest, ALocaleWithAnotherDecimalSeparatorCannotTypeDecimals) {
    // Swaps in separators that neither the comma key nor the full stop key produces, for this
    // scope only, so both keys beep and the value stays whole.
    zulka::format::ScopedSeparators arabic({QChar(0x066B), QChar(0x066C)});
    typeAt("12", 2);
    QTest::keyClick(edit, ',');
    QTest::keyClick(edit, '.');
    EXPECT_EQ(beeps, 2);
    EXPECT_DOUBLE_EQ(edit->Value(), 12);
}

// The text is set before the focus arrives: entering emits entered once, drops the thousands
// separators, pads to two decimals and selects everything.
TEST_F(NumEditTest, EnteringNormalisesTheTextAndSelectsIt) {
    edit->setText("1.234,5");
    int enters = 0;
    QObject::connect(edit, &TNumEdit::entered, [&] { ++enters; });
    edit->setFocus();
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(edit->text(), "1234,50");
    EXPECT_EQ(edit->selectedText(), "1234,50");

    next->setFocus();
    // A click from outside, near the left edge and halfway down, also enters and selects all; a
    // second click on the already focused edit only places the caret.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), "1234,50");
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    EXPECT_FALSE(edit->hasSelectedText());  // with the focus a click only places the caret
}

// With no minimum or maximum set, any value lets Tab move on, emits exited once and gives no beep.
TEST_F(NumEditTest, NoRangeLetsTheFocusGo) {
    int exits = 0;
    QObject::connect(edit, &TNumEdit::exited, [&] { ++exits; });
    typeAt("-99", 0);
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(beeps, 0);
}

// Tab with 11 outside 1..10 keeps the focus, selects the whole text, beeps once and does not emit
// exited.
TEST_F(NumEditTest, AValueOutsideTheRangeKeepsTheFocus) {
    int exits = 0;
    QObject::connect(edit, &TNumEdit::exited, [&] { ++exits; });
    edit->setMinValue(1);
    edit->setMaxValue(10);
    typeAt("11", 2);
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_FALSE(next->hasFocus());
    EXPECT_EQ(edit->selectedText(), edit->text());
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(exits, 0);

    QObject* reported = nullptr;
    // Once a handler is set it is called with the edit as sender in place of the beep, which is
    // why beeps stays at 1.
    edit->setOnOutOfRange([&](QObject* sender) { reported = sender; });
    edit->clearFocus();  // taking the focus away runs the same check
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(reported, edit);
    EXPECT_EQ(beeps, 1);

    // The text is still wholly selected after the refusal, so typing 7 replaces 11, and Tab then
    // passes.
    QTest::keyClicks(edit, "7");
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(exits, 1);
}

// A minimum above the maximum leaves no value that passes, so each text beeps and keeps the focus.
TEST_F(NumEditTest, TheEmptyRangeRejectsEveryValue) {
    edit->setMinValue(1);
    edit->setMaxValue(0);
    for (const char* text : {"0", "1", "-1"}) {
        SCOPED_TRACE(text);
        beeps = 0;
        typeAt(text, 0);
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_TRUE(edit->hasFocus());
        EXPECT_EQ(beeps, 1);
    }
}

// Columns of |image| that hold text pixels (dark on the light field).
std::pair<int, int> inkColumns(const QImage& image) {
    // Starts from an empty span (width, -1), which stays as it is when no pixel is dark enough.
    int first = image.width(), last = -1;
    // Skips a 3-pixel border so that the frame is not taken for text; a pixel with a grey level
    // below 100 counts as ink.
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < image.width() - 3; ++x)
            if (qGray(image.pixel(x, y)) < 100) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

// Two 220-pixel edits with the same value: the unfocused one displays thousands separators, while
// the focused one holds plain text with no selection, so it paints its plain text.
TEST(NumEditPainting, ThousandsSeparatorsWhenUnfocusedPlainTextWhenFocused) {
    TF_Single_Form5 form;
    form.setWindowTitle("Romaneio");
    auto* layout = new QFormLayout(form.ClientArea());
    auto* unfocused = new TNumEdit(form.ClientArea());
    auto* focused = new TNumEdit(form.ClientArea());
    layout->addRow("Sem foco", unfocused);
    layout->addRow("Com foco", focused);
    for (auto* edit : {unfocused, focused}) {
        edit->setFixedWidth(220);
        edit->setValue(1234567.5);
    }
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    focused->setFocus();
    focused->deselect();
    focused->setCursorPosition(static_cast<int>(focused->text().size()));

    EXPECT_EQ(unfocused->DisplayText(), "1.234.567,50");
    EXPECT_EQ(focused->text(), "1234567,50");

    const QImage shown = unfocused->grab().toImage();
    const auto [first, last] = inkColumns(shown);
    // Right-aligned ink must end within 14 pixels of the right edge and start past a third of the
    // width (about 73 of 220 pixels).
    EXPECT_GT(last, shown.width() - 14) << "right-aligned text ends at the right margin";
    EXPECT_GT(first, shown.width() / 3) << "and starts well away from the left edge";

    // Run by ctest, the picture lands in build/docs/images; docs/images keeps a copy of it.
    const QString build = qEnvironmentVariable("ZULKA_BINARY_DIR", QDir::tempPath());
    const QString folder = build + "/docs/images";
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(form.grab().save(folder + "/numedit.png"));
}

}  // namespace
