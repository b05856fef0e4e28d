// The base form family driven with real keys: Enter moves on, Esc closes from any control, and
// the search button commits the focused control before the descendant's handler runs.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "forms/C_Consult_Form5.h"
#include "forms/NumEdit.h"
#include "platform/ui/beep.h"

namespace {

// A consultation window as a descendant builds it: its own controls in the client area.
class TF_ExampleConsult : public TF_Consult_Form5 {
public:
    // Every control is parented to ClientArea(), the base form's client area, and laid out there.
    // With setDecimals(0), edRomaneio takes whole numbers, so the 42 typed below reads back as
    // exactly 42.
    TF_ExampleConsult() {
        setObjectName("F_ExampleConsult");
        setWindowTitle("Consulta de exemplo");
        edNome = new QLineEdit(ClientArea());
        edRomaneio = new TNumEdit(ClientArea());
        edRomaneio->setDecimals(0);
        edCidade = new QLineEdit(ClientArea());
        memoObs = new QPlainTextEdit(ClientArea());
        // Two rows by three columns give the grid cells to move across in the Enter test.
        model.setColumnCount(3);
        model.setRowCount(2);
        DBGrid1 = new QTableView(ClientArea());
        DBGrid1->setModel(&model);
        auto* layout = new QFormLayout(ClientArea());
        layout->addRow("Nome", edNome);
        layout->addRow("Romaneio", edRomaneio);
        layout->addRow("Cidade", edCidade);
        layout->addRow("Obs.", memoObs);
        layout->addRow(DBGrid1);
        resize(420, 420);
    }

    // The inherited handler runs first, and the focus is recorded right after it, so a test can
    // tell whether the base handler left the focus where it was.
    void B_LocalizaClick() override {
        TF_Consult_Form5::B_LocalizaClick();
        focusAfterInherited = QApplication::focusWidget();
        ++searches;
    }

    QLineEdit* edNome;
    TNumEdit* edRomaneio;
    QLineEdit* edCidade;
    QPlainTextEdit* memoObs;
    QTableView* DBGrid1;
    QStandardItemModel model;
    // Stays nullptr until a search runs, and is nullptr again if no widget has focus after the
    // inherited handler.
    QWidget* focusAfterInherited = nullptr;
    int searches = 0;
};

class BaseFormTest : public ::testing::Test {
protected:
    // Key clicks go to the focused widget of the active window, so each test starts only once the
    // form is shown and active.
    void SetUp() override {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    TF_ExampleConsult form;
    int beeps = 0;
    // Counts every beep for the fixture's lifetime; it is used to tell a refused range check apart
    // from a silent move.
    zulka::ui::ScopedBeepListener listener{[this] { ++beeps; }};
};

TEST_F(BaseFormTest, EnterInAnEditMovesToTheNextControlWithoutTypingOrBeeping) {
    int returnsSeen = 0;  // the key is spent: the edit never sees it
    // returnPressed would fire if the edit itself handled Return. The count staying at zero shows
    // the form consumed the key first.
    QObject::connect(form.edNome, &QLineEdit::returnPressed, [&] { ++returnsSeen; });
    form.edNome->setFocus();
    QTest::keyClicks(form.edNome, "Ana");
    QTest::keyClick(form.edNome, Qt::Key_Return);
    EXPECT_EQ(returnsSeen, 0);
    EXPECT_EQ(QApplication::focusWidget(), form.edRomaneio);
    EXPECT_EQ(form.edNome->text(), "Ana");

    QTest::keyClicks(form.edRomaneio, "42");
    QTest::keyClick(form.edRomaneio, Qt::Key_Enter);  // the keypad's Enter too
    EXPECT_EQ(QApplication::focusWidget(), form.edCidade);
    // Leaving with Enter keeps the typed value, and with no decimals it reads as 42.
    EXPECT_EQ(form.edRomaneio->Value(), 42);
    EXPECT_EQ(beeps, 0);
}

TEST_F(BaseFormTest, EnterInAMemoStartsANewLine) {
    form.memoObs->setFocus();
    QTest::keyClicks(form.memoObs, "linha 1");
    QTest::keyClick(form.memoObs, Qt::Key_Return);
    QTest::keyClicks(form.memoObs, "linha 2");
    EXPECT_EQ(QApplication::focusWidget(), form.memoObs);
    EXPECT_EQ(form.memoObs->toPlainText(), "linha 1\nlinha 2");
}

// Column 1 is hidden, so starting at (1, 0), three Returns go 0→2, then wrap 2→0, then 0→2, giving
// {2, 0, 2}, while the row stays at 1.
TEST_F(BaseFormTest, EnterInAGridCyclesItsColumns) {
    form.DBGrid1->setColumnHidden(1, true);  // a hidden column is skipped
    form.DBGrid1->setFocus();
    form.DBGrid1->setCurrentIndex(form.model.index(1, 0));
    std::vector<int> columns;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(form.DBGrid1, Qt::Key_Return);
        columns.push_back(form.DBGrid1->currentIndex().column());
    }
    EXPECT_EQ(columns, (std::vector<int>{2, 0, 2}));
    EXPECT_EQ(form.DBGrid1->currentIndex().row(), 1);
    EXPECT_EQ(QApplication::focusWidget(), form.DBGrid1);
}

TEST_F(BaseFormTest, EscClosesTheFormFromAnyControl) {
    form.edRomaneio->setMinValue(1);
    form.edRomaneio->setMaxValue(10);  // last: even with a value out of range, which keeps the focus
    QWidget* controls[] = {form.edNome, form.memoObs, form.DBGrid1, form.edRomaneio};
    // Each Esc hides the form, so it is shown and made active again before the next control is
    // tried.
    for (QWidget* control : controls) {
        SCOPED_TRACE(control->metaObject()->className());
        if (!form.isVisible()) {
            form.show();
            form.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        }
        control->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), control);
        QTest::keyClick(control, Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
    }
}

// exec() shows the hidden form modally. After 50 ms, Esc goes to the focused widget and must end
// it with Rejected. After 3 s, a fallback ends it with Accepted and sets timedOut, so a missed Esc
// fails both checks instead of hanging the test.
TEST_F(BaseFormTest, EscEndsAModalShowing) {
    form.hide();
    bool timedOut = false;
    QTimer::singleShot(50, &form, [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
    QTimer::singleShot(3000, &form, [&] {
        timedOut = true;
        form.done(QDialog::Accepted);
    });
    EXPECT_EQ(form.exec(), QDialog::Rejected);
    EXPECT_FALSE(timedOut);
}

// With the range 1 to 10, "5" is valid: the click commits it, exited fires once, and no widget has
// focus after the inherited handler.
TEST_F(BaseFormTest, TheSearchButtonRunsTheFocusedControlsExitFirst) {
    int exits = 0;
    QObject::connect(form.edRomaneio, &TNumEdit::exited, [&] { ++exits; });
    form.edRomaneio->setMinValue(1);
    form.edRomaneio->setMaxValue(10);
    form.edRomaneio->setFocus();
    QTest::keyClicks(form.edRomaneio, "5");
    QTest::mouseClick(form.B_Localiza, Qt::LeftButton);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(form.focusAfterInherited, nullptr);
    EXPECT_EQ(form.searches, 1);

    form.edRomaneio->setFocus();
    // The digits typed now make a value above 10 whichever way they join the "5", so the range
    // check refuses it. It beeps once, exited does not fire again, and the focus stays in
    // edRomaneio.
    QTest::keyClicks(form.edRomaneio, "50");
    QTest::mouseClick(form.B_Localiza, Qt::LeftButton);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(form.focusAfterInherited, form.edRomaneio);  // the range check kept the focus
}

TEST(BaseFormLayout, ToolBarsOfTheFamily) {
    // A bare single form carries the placeholder title, a close button with its hint, Esc as the
    // exit shortcut, and no maximize button.
    TF_Single_Form5 single;
    EXPECT_EQ(single.windowTitle(), "<Inserir um Título>");
    EXPECT_EQ(single.B_Sair->toolTip(), "Fechar a tela");
    EXPECT_EQ(single.Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
    EXPECT_FALSE(single.windowFlags() & Qt::WindowMaximizeButtonHint);

    TF_Consult_Form5 consult;
    const struct {
        QToolButton* button;
        const char* name;
        const char* caption;
        const char* hint;
        bool visible;
    } buttons[] = {
        {consult.B_Sair, "B_Sair", "&Sair", "Fechar a janela", true},
        {consult.B_Localiza, "B_Localiza", "&Localizar", "Localiza um registro", true},
        {consult.b_detalhe, "b_detalhe", "&Detalhes", "Exibir detalhes do item selecionado", true},
        {consult.b_imprime, "b_imprime", "&Imprime", "Imprimir os dados da consulta", true},
        {consult.b_grafico, "b_grafico", "&Gráfico", "Exibir o gráfico da consulta", false},
    };
    // The form must be shown and exposed, because isVisible() is false for every child of a window
    // that was never shown. That is how b_grafico's hidden state is told apart.
    consult.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&consult));
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(b.button->objectName(), b.name);
        EXPECT_EQ(b.button->text(), QString::fromUtf8(b.caption));
        EXPECT_EQ(b.button->toolTip(), QString::fromUtf8(b.hint));
        EXPECT_EQ(b.button->isVisible(), b.visible);
        EXPECT_TRUE(b.button->font().bold());
        EXPECT_EQ(b.button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    }
    EXPECT_TRUE(consult.windowFlags() & Qt::WindowMaximizeButtonHint);
    // These children must exist under their exact object names, because lookups by name, such as
    // findChild in the layout test, depend on them.
    for (const char* name : {"Panel_ToolBar", "Panel_TopToolBar", "ToolBar1", "Panel_Separator_1", "Bevel_Panel",
                             "ToolButton1", "PopupMenu3"})
        EXPECT_NE(consult.findChild<QObject*>(name), nullptr) << name;
}

// The design sizes: a 398 x 210 client area holding the 37-pixel tool-bar panel, tool buttons of
// 70 x 26 on a 30-pixel bar, and the consultation buttons after B_Sair and the divider. The
// pictures in docs/images are written here.
TEST(BaseFormLayout, SizesAndToolBarOrder) {
    TF_Single_Form5 single;
    single.setWindowTitle("TF_Single_Form5");
    TF_Consult_Form5 consult;
    consult.setWindowTitle("TF_Consult_Form5");
    // Pictures go under ZULKA_BINARY_DIR when it is set, and otherwise under the system temporary
    // folder.
    const QString folder = qEnvironmentVariable("ZULKA_BINARY_DIR", QDir::tempPath()) + "/docs/images";
    ASSERT_TRUE(QDir().mkpath(folder));
    for (TF_Single_Form5* form : std::initializer_list<TF_Single_Form5*>{&single, &consult}) {
        SCOPED_TRACE(form->windowTitle().toStdString());
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        EXPECT_EQ(form->size(), QSize(398, 210));
        const auto* panel = form->findChild<QWidget*>("Panel_ToolBar");
        const auto* bar = form->findChild<QWidget*>("ToolBar1");
        const auto* bevel = form->findChild<QWidget*>("Bevel_Panel");
        // The bar runs from y 5 to 35 and the bevel from 34 to 37, so both end inside the 37-pixel
        // panel. The client area takes the remaining 210 - 37 = 173 pixels.
        EXPECT_EQ(panel->geometry(), QRect(0, 0, 398, 37));
        EXPECT_EQ(bar->geometry(), QRect(0, 5, 398, 30));
        EXPECT_EQ(bevel->geometry(), QRect(0, 34, 398, 3));
        EXPECT_EQ(form->ClientArea()->geometry(), QRect(0, 37, 398, 210 - 37));
        EXPECT_EQ(form->B_Sair->size(), QSize(70, 26));
        // The bar is 30 pixels high and the button 26, so (30 - 26) / 2 gives 2.
        EXPECT_EQ(form->B_Sair->y(), 2) << "centred on the bar";
        const QString name = form == &single ? "single_form.png" : "consult_form.png";
        EXPECT_TRUE(form->grab().save(folder + "/" + name));
    }
    // ToolButton1 is the divider: its position is checked, but its size is not.
    std::vector<int> lefts;
    for (const QWidget* widget : std::initializer_list<const QWidget*>{
             consult.B_Sair, consult.ToolButton1, consult.B_Localiza, consult.b_detalhe, consult.b_imprime}) {
        lefts.push_back(widget->x());
        if (widget != consult.ToolButton1) {
            EXPECT_EQ(widget->size(), QSize(70, 26)) << widget->objectName().toStdString();
        }
    }
    // Sorted with no two equal neighbours means strictly increasing x, so no two buttons share a
    // left edge.
    EXPECT_TRUE(std::is_sorted(lefts.begin(), lefts.end()) && std::adjacent_find(lefts.begin(), lefts.end()) == lefts.end())
        << "B_Sair, ToolButton1, B_Localiza, b_detalhe, b_imprime from the left";
}

}  // namespace
