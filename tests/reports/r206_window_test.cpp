// The R206 window on the demo database, with real keys and clicks: the company list, the
// manifest description, the "no data" box, the heading texts, the preview and a lost server.
#include "data/datamodule_library.h"
#include "forms/C_PesquisaGlobal5.h"
#include "forms/NumEdit.h"
#include "platform/ui/exception_hook.h"
#include "reporting/DBLookupComboBox.h"
#include "reporting/DateEdit.h"
#include "reporting/U_Preview.h"
#include "reports/R206Layout.h"
#include "reports/R206Statements.h"
#include "reports/TF_RRelatorioEmbarqueRastreabilidade_v2.h"
#include "tests/data/demo_session_test.h"
#include "tests/reports/modal_limit.h"
#include "tests/platform/ui/modal_closer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <optional>

namespace {

using namespace zulka;

// Runs on the demo session. A global search dialog is created for each test because the window's
// manifest search opens it as its modal.
class R206WindowTest : public test::DemoSessionTest {
protected:
    void SetUp() override {
        DemoSessionTest::SetUp();
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    }

    void TearDown() override {
        // The window goes first, while the search dialog and the session still exist.
        window.reset();
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = nullptr;
        DemoSessionTest::TearDown();
    }

    // Builds a fresh window and waits until it is exposed and active, because key clicks reach
    // only the focused widget of the active window.
    TF_RRelatorioEmbarqueRastreabilidade_v2& open() {
        window = std::make_unique<TF_RRelatorioEmbarqueRastreabilidade_v2>(nullptr);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }

    // Focuses the edit, waits for the focus, then presses Ctrl+A so the typed text replaces what
    // was there. ASCII characters go as key clicks; others go as Key_unknown carrying the
    // character as text. With empty text the existing text is only selected, and callers press
    // Delete.
    void type(QWidget* edit, const QString& text) {
        edit->window()->activateWindow();
        edit->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }));
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : text) {
            if (c.unicode() < 128) QTest::keyClick(edit, c.toLatin1());
            else QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // Clicks |button| and notes the text of the modal box that shows, closing it.
    QString clickAndReadBox(QToolButton* button) {
        // The handler is armed before the click because the box is modal: it runs and fills |seen|
        // before mouseClick returns.
        QString seen;
        test::actOnNextModal([&](QWidget* modal) {
            for (const QLabel* label : modal->findChildren<QLabel*>()) seen += label->text();
            modal->close();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        return seen;
    }

    std::unique_ptr<TF_RRelatorioEmbarqueRastreabilidade_v2> window;
};

// The companies are listed by name, so company 02 comes before 01, and the session's company is
// the one selected.
TEST_F(R206WindowTest, ShowingListsThePermittedCompaniesAndPicksTheSessionsOne) {
    auto& w = open();
    QStringList shown;
    for (int i = 0; i < w.DBLookupComboBox1->count(); ++i) shown << w.DBLookupComboBox1->itemText(i);
    EXPECT_EQ(shown, (QStringList{"( 02) Alimentos Rio Claro S.A.", "( 01) Frigorífico Campo Verde Ltda"}));
    EXPECT_EQ(w.DBLookupComboBox1->currentText(), "( 01) Frigorífico Campo Verde Ltda");
    EXPECT_EQ(w.CodigoEmpresa().toDouble(), 1);
    EXPECT_EQ(w.AdrockDateTimeEdit1->Date(), QDate::currentDate());
    EXPECT_EQ(w.EdtDataEmissao->Text(), "");
    EXPECT_EQ(w.lbRomaneio->text(), "< Todos >");

    // Picking another company moves the list's current row with it.
    w.DBLookupComboBox1->setFocus();
    // Key_Up moves to the row above, which is company 2.
    QTest::keyClick(w.DBLookupComboBox1, Qt::Key_Up);
    EXPECT_EQ(w.CodigoEmpresa().toDouble(), 2);
}

TEST_F(R206WindowTest, ACompanyTheUserMayNotSeeLeavesTheListEmptyOnItsFirstRow) {
    // Switches the session to company 3 before opening; the window then has no current row (-1)
    // while CodigoEmpresa reports 2.
    test::execute(connection->get(), "select zulka.pkg_zulka__set_empresa(3)");
    auto& w = open();
    EXPECT_EQ(w.DBLookupComboBox1->currentIndex(), -1);
    EXPECT_EQ(w.CodigoEmpresa().toDouble(), 2) << "the first company by name";
}

TEST_F(R206WindowTest, TheManifestNumberShowsItsSalesRegion) {
    auto& w = open();
    const struct {
        const char* typed;
        const char* region;
    } cases[] = {
        {"1001", "Exportação - Porto de Santos"},
        {"0", "Exportação - Porto de Santos"},  // 0 looks nothing up and keeps the last text
        {"424242", ""},                         // no such manifest
        {"2001", "Sul de Minas"},               // another company's: the lookup ignores the company
    };
    for (const auto& c : cases) {
        // Tab leaves the edit, and leaving is what runs the lookup.
        type(w.edRomaneio, c.typed);
        QTest::keyClick(w.edRomaneio, Qt::Key_Tab);
        EXPECT_EQ(w.lbRomaneio->text(), QString::fromUtf8(c.region)) << c.typed;
    }
}

// F3 in the manifest box and the search button open the same search: the manifests of the chosen
// company leaving on the chosen date. A single match typed in the dialog comes back at once.
TEST_F(R206WindowTest, TheManifestSearchListsTheCompanysManifestsOfTheDayAndReturnsThePick) {
    auto& w = open();
    // Digits fill the date mask day, month, year: "05032024" becomes 05/03/2024.
    type(w.AdrockDateTimeEdit1, "05032024");
    QStringList listed;
    // Arms the next modal: the handler records the manifests in column 0, then presses Escape when
    // |typed| is null, or types the number and presses Return. It waits up to 10 s.
    auto pick = [&](const char* typed) {
        // |typed| is captured by value because the handler runs after pick returns; |listed| is
        // captured by reference so the test can read it.
        test::actOnNextModal([&, typed](QWidget* modal) {
            EXPECT_EQ(modal, F_PesquisaGlobal5);
            listed.clear();
            auto* model = F_PesquisaGlobal5->DBGrid1->model();
            for (int row = 0; row < model->rowCount(); ++row) listed << model->index(row, 0).data().toString();
            listed.sort();  // the statement has no order of its own
            // The dialog's keys are shortcuts: they work once it is active with the focus in the box.
            QLineEdit* words = F_PesquisaGlobal5->Word_Search;
            EXPECT_TRUE(QTest::qWaitForWindowActive(modal));
            EXPECT_TRUE(QTest::qWaitFor([&] { return words->hasFocus(); }));
            test::stopIfStuck(modal);
            if (!typed) {
                QTest::keyClick(words, Qt::Key_Escape);
                return;
            }
            words->selectAll();
            QTest::keyClicks(words, typed);
            QTest::keyClick(words, Qt::Key_Return);
        }, 10000);
    };

    // Armed before F3, since the dialog blocks inside the key click.
    pick("1002");
    w.edRomaneio->setFocus();
    QTest::keyClick(w.edRomaneio, Qt::Key_F3);
    EXPECT_EQ(listed, (QStringList{"1001", "1002"}));
    EXPECT_EQ(w.edRomaneio->Value(), 1002);
    EXPECT_EQ(w.lbRomaneio->text(), "Interior Paulista");

    pick(nullptr);  // cancelled: nothing changes
    QTest::mouseClick(w.b_romaneio, Qt::LeftButton);
    EXPECT_EQ(w.edRomaneio->Value(), 1002);
    EXPECT_EQ(w.lbRomaneio->text(), "Interior Paulista");

    // Sets the company directly through the lookup's key value instead of by keys.
    w.DBLookupComboBox1->setKeyValue(db::Variant(2.0));  // company 2 leaves one manifest that day
    pick(nullptr);
    QTest::mouseClick(w.b_romaneio, Qt::LeftButton);
    EXPECT_EQ(listed, QStringList{"2001"});

    // Clearing the date means selecting its text and then pressing Delete.
    type(w.AdrockDateTimeEdit1, "");
    QTest::keyClick(w.AdrockDateTimeEdit1, Qt::Key_Delete);
    pick(nullptr);
    QTest::mouseClick(w.b_romaneio, Qt::LeftButton);
    EXPECT_TRUE(listed.isEmpty()) << "no date, no manifests";
    // Any error caught by the session fixture during these steps fails here, with the messages
    // joined.
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
}

TEST_F(R206WindowTest, TheManifestSearchStatementQuotesTheDateAndNamesTheCompany) {
    const std::string head = r206::kBuscaRomaneio;
    const std::string company = r206::kBuscaRomaneioEmpresa;
    // The statement is head + quoted date + company part + company number; a double 1.0 is written
    // as 1.
    EXPECT_EQ(manifestSearchStatement("05/03/2024", db::Variant(1.0)), head + "'05/03/2024'" + company + "1");
    // A quote inside the date is doubled within the literal.
    EXPECT_EQ(manifestSearchStatement("0'/03/2024", db::Variant(std::int64_t{12})), head + "'0''/03/2024'" + company + "12");
    // An empty date becomes an unquoted NULL.
    EXPECT_EQ(manifestSearchStatement("", db::Variant(1.0)), head + "NULL" + company + "1");
    EXPECT_EQ(manifestSearchStatement("05/03/2024", db::Variant::null()), head + "'05/03/2024'" + company + "NULL");

    // As built, the statement runs: the manifests of company 1 leaving on 5 March; none for NULL.
    for (const auto& [date, expected] : {std::pair{"05/03/2024", 2}, std::pair{"", 0}}) {
        db::Query search;
        search.sql().setText(manifestSearchStatement(date, db::Variant(1.0)));
        search.open();
        EXPECT_EQ(search.recordCount(), static_cast<std::size_t>(expected)) << date;
    }
}

TEST_F(R206WindowTest, NoRowsShowsTheNoDataBoxAndLeavesTheWindowAsItWas) {
    auto& w = open();
    // 0, an absent manifest and company 2's manifest 2001 all give no rows for company 1.
    for (const char* manifest : {"0", "424242", "2001"}) {
        type(w.edRomaneio, manifest);
        type(w.EdtRastreabilidade, "R-1");
        // The expected box text includes its trailing space.
        EXPECT_EQ(clickAndReadBox(w.B_Visualiza), "Não há dados para a Impressão do Relatório! ") << manifest;
        EXPECT_EQ(F_Preview, nullptr);
        EXPECT_FALSE(w.Running());
        EXPECT_EQ(w.EdtRastreabilidade->text(), "R-1");
        EXPECT_EQ(w.CodigoEmpresa().toDouble(), 1);
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
}

TEST_F(R206WindowTest, PreviewShowsTheAnnexWithTheTypedHeadings) {
    auto& w = open();
    type(w.edRomaneio, "1001");
    // The typed text is 27 characters, but the edit keeps only the first 25, so the caption below
    // ends at "ã".
    type(w.EdtRastreabilidade, "O'Brien ÁÉÍÓÚÇÃÕÂÊàéíóúçãõâ");  // 27 typed, 25 kept
    type(w.EdtCertificado, "\"CSI\" 4321");
    bool previewed = false;
    int pages = 0;
    // Confirms the modal is the preview, waits up to 10 s for the report to finish, reads its page
    // count and closes it.
    test::actOnNextModal([&](QWidget* modal) {
        previewed = modal == F_Preview;
        EXPECT_TRUE(QTest::qWaitFor([&] { return F_Preview->ppViewer1->report()->isComplete(); }, 10000));
        pages = F_Preview->ppViewer1->report()->pageCount();
        modal->close();
    }, 10000);
    QTest::mouseClick(w.B_Visualiza, Qt::LeftButton);
    EXPECT_TRUE(previewed);
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(F_Preview, nullptr) << "released when it closed";
    // Clicking the button moved the focus out of the manifest edit, which ran its lookup before
    // the preview opened.
    EXPECT_EQ(w.lbRomaneio->text(), "Exportação - Porto de Santos") << "the edit was left before the preview";
    auto& definition = w.Anexo.RB_Relatorio.definition();
    EXPECT_EQ(definition.find(r206::kLabelRastreabilidade)->caption.toStdString(),
              "RELATÓRIO DE RASTREABILIDADE nºO'Brien ÁÉÍÓÚÇÃÕÂÊàéíóúçã, emitido em ");
    EXPECT_EQ(definition.find(r206::kLabelCertificado)->caption.toStdString(),
              "1. Relacionado ao Relatório de Carga para Embasamento de Certificação: \"CSI\" 4321");
    EXPECT_EQ(w.Anexo.Q_RelatorioEmbarque.fieldByName("PESO").displayFormat(), "##,###,##0.00");
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
}

TEST_F(R206WindowTest, APartialOrImpossibleDateIsRefusedWhereItIsTyped) {
    auto& w = open();
    // Leaving by a tool-bar click or by Tab: the box tells why, the date edit keeps the focus.
    const struct {
        const char* typed;
        bool byClick;
        const char* told;
    } cases[] = {
        {"1203", true, "'12/03/____' não é uma data válida."},
        {"31022024", false, "'31/02/2024' não é uma data válida."},
    };
    for (const auto& c : cases) {
        type(w.EdtDataEmissao, c.typed);
        QString told;
        test::actOnNextModal([&](QWidget* modal) {
            for (const QLabel* label : modal->findChildren<QLabel*>()) told += label->text();
            modal->close();
        });
        if (c.byClick) QTest::mouseClick(w.B_Visualiza, Qt::LeftButton);
        else QTest::keyClick(w.EdtDataEmissao, Qt::Key_Tab);
        // Waits until the box has actually been seen, whichever way the edit was left.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }));
        EXPECT_TRUE(told.contains(QString::fromUtf8(c.told))) << told.toStdString();
        // Reactivates the window after the box closes, so that the focus check refers to this
        // window.
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.EdtDataEmissao->hasFocus(); })) << c.typed;
        EXPECT_EQ(F_Preview, nullptr);
    }

    // Emptied, it is accepted.
    type(w.EdtDataEmissao, "");
    QTest::keyClick(w.EdtDataEmissao, Qt::Key_Delete);
    QTest::keyClick(w.EdtDataEmissao, Qt::Key_Tab);
    EXPECT_FALSE(w.EdtDataEmissao->hasFocus());
    EXPECT_EQ(w.EdtDataEmissao->Text(), "");
}

TEST_F(R206WindowTest, ALostServerIsReportedAndTheWindowStaysUsable) {
    auto& w = open();
    type(w.edRomaneio, "1001");
    QTest::keyClick(w.edRomaneio, Qt::Key_Tab);
    // A second connection ends the session's server process by its PID, so the next query on the
    // session fails.
    auto killer = database->connect();
    test::execute(killer.get(), "select pg_terminate_backend(" +
                                    std::to_string(PQbackendPID(connection->get())) + ")");
    QTest::mouseClick(w.B_Visualiza, Qt::LeftButton);
    // Exactly one failure is recorded, and the window is left idle with its query closed.
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(F_Preview, nullptr);
    EXPECT_FALSE(w.Running());
    EXPECT_FALSE(w.Anexo.Q_RelatorioEmbarque.active());

    // Handed a working connection again (which closes every dataset), the same window previews.
    DataModule_Library->Database1.close();
    connection.emplace(database->connect());
    DataModule_Library->Database1.adopt(connection->get());
    bool previewed = false;
    test::actOnNextModal([&](QWidget* modal) {
        previewed = modal == F_Preview;
        // Any other modal, such as an error box, is reported by its object name and title.
        if (!previewed) ADD_FAILURE() << modal->objectName().toStdString() << modal->windowTitle().toStdString();
        modal->close();
    }, 10000);
    QTest::mouseClick(w.B_Visualiza, Qt::LeftButton);
    EXPECT_TRUE(previewed) << failures.join('\n').toStdString();
}

}  // namespace
