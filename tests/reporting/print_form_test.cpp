// The report parameter-form base with real clicks and keys on the offscreen platform: the
// preview and print guards, the Enter key and the translated tool bar.
#include "data/datamodule_library.h"
#include "forms/NumEdit.h"
#include "platform/ui/exception_hook.h"
#include "platform/ui/language.h"
#include "platform/ui/message_box.h"
#include "reporting/C_Print_Form5.h"
#include "tests/platform/ui/modal_closer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

using zulka::ui::MessageButton;
using zulka::ui::MessageType;

// A report window as a derived window makes one: its own controls, its handlers bound to both
// buttons.
class ReportWindow : public TF_Print_Form5 {
public:
    // Both button bindings go to Clicked, which tells the two buttons apart by their sender. The
    // test's own controls are laid out in the base's ClientArea.
    ReportWindow()
        : TF_Print_Form5(nullptr, ButtonBindings{[this](QObject* s) { Clicked(s); }, [this](QObject* s) { Clicked(s); }}) {
        setWindowTitle("R999 - Teste");
        auto* layout = new QVBoxLayout(ClientArea());
        edit = new QLineEdit(ClientArea());
        number = new TNumEdit(ClientArea());
        memo = new QPlainTextEdit(ClientArea());
        grid = new QTableView(ClientArea());
        grid->setModel(&model);
        model.setRowCount(2);
        model.setColumnCount(3);
        for (QWidget* w : std::initializer_list<QWidget*>{edit, number, memo, grid}) layout->addWidget(w);
        // Logs "exit <text>" when the number edit is left. Tests use this entry to see whether the
        // edit was left before a button's handler ran.
        zulka::ui::connectGuarded(number, &TNumEdit::exited, this, [this] { log << "exit " + number->text(); });
    }

    // The button is logged before onClick runs, so a click whose hook throws or shows a box still
    // appears in the log.
    void Clicked(QObject* sender) {
        log << (sender == B_Visualiza ? "visualiza" : "imprime");
        if (onClick) onClick();
    }

    QLineEdit* edit;
    TNumEdit* number;
    QPlainTextEdit* memo;
    QTableView* grid;
    QStandardItemModel model;
    QStringList log;
    std::function<void()> onClick;
};

// SetUp creates the global library module, which holds the language dispatcher, and installs a
// hook that gathers every exception message into `failures`. It also shows and activates the
// window so that real clicks and keys reach it. TearDown restores the previous hook and deletes
// the module.
class PrintFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataModule_Library = new TDataModule_Library(nullptr);
        previousHook = zulka::ui::setExceptionHook([this](QObject*, const std::exception& e) { failures << e.what(); });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void TearDown() override {
        zulka::ui::setExceptionHook(previousHook);
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }

    // Waits until the focus has actually arrived, because the key clicks that follow go to the
    // focused widget. The ASSERT only returns from this helper and does not end the test.
    void focus(QWidget* widget) {
        widget->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return widget->hasFocus(); }));
    }

    zulka::ui::ExceptionHook previousHook;
    QStringList failures;
    ReportWindow window;
};

TEST_F(PrintFormTest, ASecondClickWhileTheActionRunsIsDroppedAndTheNextOneRuns) {
    int boxes = 0;
    // The first click's handler opens a box with its own event loop. While the box is up the test
    // clicks both buttons again, and the window drops those clicks because an action is already
    // running. Each click registers its own closer, so every box shown gets closed.
    window.onClick = [&] {
        // The box runs a nested loop; the user clicks both buttons again while it is up.
        zulka::test::actOnNextModal([&](QWidget* box) {
            QTest::mouseClick(window.B_Visualiza, Qt::LeftButton);
            QTest::mouseClick(window.B_Imprime, Qt::LeftButton);
            box->close();
        });
        ++boxes;
        zulka::ui::MessageDlg("Gerando...", MessageType::Information, {MessageButton::OK});
    };
    QTest::mouseClick(window.B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(window.log, QStringList{"visualiza"});
    EXPECT_FALSE(window.Running());

    QTest::mouseClick(window.B_Imprime, Qt::LeftButton);
    EXPECT_EQ(window.log, (QStringList{"visualiza", "imprime"}));
    // Two boxes means the second, separate click ran its handler once the first click had
    // finished.
    EXPECT_EQ(boxes, 2);
    EXPECT_TRUE(failures.isEmpty()) << "a dropped click is silent";
}

TEST_F(PrintFormTest, AFailingHandlerReachesTheHookAndFreesTheButtons) {
    window.onClick = [] { throw std::runtime_error("falhou a consulta"); };
    QTest::mouseClick(window.B_Imprime, Qt::LeftButton);
    // The exception reaches the hook as its message. Running turning false afterwards shows the
    // buttons were released despite the throw.
    EXPECT_EQ(failures, QStringList{"falhou a consulta"});
    EXPECT_FALSE(window.Running());
    window.onClick = nullptr;
    QTest::mouseClick(window.B_Imprime, Qt::LeftButton);
    EXPECT_EQ(window.log, (QStringList{"imprime", "imprime"}));
}

TEST_F(PrintFormTest, TheEditBeingTypedInIsLeftBeforeTheHandlerRuns) {
    focus(window.number);
    QTest::keyClicks(window.number, "123");
    // The edit still has focus with "123" typed. The click first leaves it, so the exit is logged
    // ahead of "visualiza".
    QTest::mouseClick(window.B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(window.log, (QStringList{"exit 123", "visualiza"}));

    // A value the edit refuses keeps the focus there, and the click goes no further.
    window.log.clear();
    window.number->setMinValue(1);
    window.number->setMaxValue(10);
    focus(window.number);
    // Ctrl+A selects the old text so "50" replaces it. Since 50 lies outside 1..10 the edit
    // refuses to be left, and neither an exit nor a click is logged.
    QTest::keyClick(window.number, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(window.number, "50");
    QTest::mouseClick(window.B_Visualiza, Qt::LeftButton);
    EXPECT_TRUE(window.log.isEmpty()) << window.log.join(", ").toStdString();
    EXPECT_TRUE(window.number->hasFocus());
    EXPECT_FALSE(window.Running());
}

TEST_F(PrintFormTest, EnterMovesOnInEditsStartsALineInAMemoAndWalksTheGridColumns) {
    focus(window.edit);
    QTest::keyClick(window.edit, Qt::Key_Return);
    EXPECT_TRUE(window.number->hasFocus());

    focus(window.memo);
    QTest::keyClicks(window.memo, "a");
    QTest::keyClick(window.memo, Qt::Key_Return);
    QTest::keyClicks(window.memo, "b");
    EXPECT_EQ(window.memo->toPlainText(), "a\nb");
    EXPECT_TRUE(window.memo->hasFocus());

    focus(window.grid);
    // Return from the last column of row 1 wraps to column 0 of the same row. It does not move
    // down a row.
    window.grid->setCurrentIndex(window.model.index(1, 2));
    QTest::keyClick(window.grid, Qt::Key_Return);
    EXPECT_EQ(window.grid->currentIndex().column(), 0);
    EXPECT_EQ(window.grid->currentIndex().row(), 1);
}

TEST_F(PrintFormTest, TheToolBarFollowsTheActiveLanguage) {
    // A base form with no derived caption. Its export and send buttons start hidden.
    TF_Print_Form5 plain;
    auto captions = [](TF_Print_Form5& form) {
        return QStringList{form.windowTitle(), form.B_Visualiza->text(), form.B_Imprime->text(), form.B_Envia->text(),
                           form.B_Sair->text(), form.B_Visualiza->toolTip(), form.B_Sair->toolTip()};
    };
    EXPECT_FALSE(plain.B_Exportar->isVisibleTo(&plain));
    EXPECT_FALSE(plain.B_Envia->isVisibleTo(&plain));

    // Each language index is checked by the captions it yields. The message-box button texts
    // follow the same language through activeLanguage.
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(3);
    EXPECT_EQ(captions(plain), (QStringList{"Report", "&View", "&Print", "&Send", "E&xit", "View the report on video",
                                            "Close the window"}));
    EXPECT_EQ(window.windowTitle(), "R999 - Teste") << "a derived window keeps its own caption";
    EXPECT_EQ(zulka::ui::buttonText(MessageButton::Yes, zulka::ui::activeLanguage()), "&Yes");

    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(2);
    EXPECT_EQ(captions(plain), (QStringList{"Reporte", "&Ver", "&Imprime", "&Envia", "&Salir", "Vea el informe en video",
                                            "Cierre la ventana"}));
    EXPECT_EQ(zulka::ui::buttonText(MessageButton::Yes, zulka::ui::activeLanguage()), "&Sí");

    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(1);
    EXPECT_EQ(captions(plain), (QStringList{"Relatorio", "&Visualiza", "&Imprime", "&Envia", "&Sair",
                                            "Exibir o relatório em vídeo", "Fechar a janela"}));
}

TEST_F(PrintFormTest, SairAndEscCloseTheWindow) {
    // Sair hides the window. It is shown again so the test can check that Esc from an edit closes
    // it too.
    QTest::mouseClick(window.B_Sair, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    focus(window.edit);
    QTest::keyClick(window.edit, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
