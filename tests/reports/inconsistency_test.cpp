// Errors of the online accounting on the demo host database: the database raises CTB_ONLINE,
// the message window has the inconsistencies recorded, lists them in their window, which prints
// them through the print dialog, and clears them again, whatever fails on the way.
#include <gtest/gtest.h>

#include <QDir>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <stdexcept>

#include "data/u_erro.h"
#include "platform/ui/exception_hook.h"
#include "reports/U_ProcessarContabilizacaoInconsistencia.h"
#include "reports/grid_footer.h"
#include "tests/data/message_window_session.h"
#include "tests/platform/report/pdf_reader.h"

using namespace zulka::test;

namespace {

// The window name that ModalRun::seen reports for the inconsistency list.
const char* const kListWindow = "F_ProcessarContabilizacaoInconsistencia";
// Posts company 1's accounting. With the patched database, this raises the error that opens the
// list window.
const char* const kPostCompanyOne = "BEGIN ZULKA_FIS.PKG_CONTABILIZACAO_ONLINE.contabiliza(1); END;";

// Each database object the accounting branch calls fails on demand: a row in teste_falha
// naming it makes it raise "falha em <name>" ("empresa": the company the list window reads). The
// reset also notes every call in teste_zera.
const char* const kFailOnDemand = R"SQL(
CREATE TABLE teste_falha (passo text);
CREATE TABLE teste_zera (chamada serial);
CREATE TABLE teste_pendente AS SELECT * FROM zulka_fis.inconsistencia_pendente;
CREATE FUNCTION teste_falhar(p_passo text) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM teste_falha WHERE passo = p_passo) THEN
        RAISE EXCEPTION 'falha em %', p_passo;
    END IF;
END $$;
ALTER FUNCTION zulka_fis.pkg_inconsistencia_contabil__grava_inconsistencia() RENAME TO grava_original;
CREATE FUNCTION zulka_fis.pkg_inconsistencia_contabil__grava_inconsistencia() RETURNS void LANGUAGE plpgsql AS $$
BEGIN PERFORM teste_falhar('grava'); PERFORM zulka_fis.grava_original(); END $$;
ALTER FUNCTION zulka_fis.pkg_inconsistencia_contabil__zera_inconsistencia() RENAME TO zera_original;
CREATE FUNCTION zulka_fis.pkg_inconsistencia_contabil__zera_inconsistencia() RETURNS void LANGUAGE plpgsql AS $$
BEGIN INSERT INTO teste_zera DEFAULT VALUES; PERFORM teste_falhar('zera'); PERFORM zulka_fis.zera_original(); END $$;
ALTER FUNCTION zulka.pkg_zulka__get_empresa() RENAME TO get_empresa_original;
CREATE FUNCTION zulka.pkg_zulka__get_empresa() RETURNS numeric LANGUAGE plpgsql AS $$
BEGIN
    -- Only the window's own read of the company fails, not the scope of the recording.
    IF current_query() ILIKE '%get_empresa%' THEN PERFORM teste_falhar('empresa'); END IF;
    RETURN zulka.get_empresa_original();
END $$;
)SQL";

// The host database and its fail-on-demand patches are set up once per suite. Each test gets a
// fresh message-window session and fresh tables: no failure switches, an empty reset log, no
// recorded inconsistencies, the pending rows restored from the teste_pendente snapshot taken at
// suite start, and company 1 selected.
class AccountingErrors : public testing::Test {
protected:
    static void SetUpTestSuite() {
        database = std::make_unique<HostDatabase>();
        execute(database->connect().get(), kFailOnDemand);
    }
    static void TearDownTestSuite() { database.reset(); }

    void SetUp() override {
        session = std::make_unique<MessageWindowSession>(*database);
        execute(hostConnection(),
                "DELETE FROM teste_falha; DELETE FROM teste_zera;"
                "DELETE FROM zulka_fis.inconsistencia_contabilizacao;"
                "DELETE FROM zulka_fis.inconsistencia_pendente;"
                "INSERT INTO zulka_fis.inconsistencia_pendente SELECT * FROM teste_pendente;"
                "SELECT zulka.pkg_zulka__set_empresa(1)");
        // Lets the message window build the list window when it meets an accounting error.
        messages().SetInconsistencyListFactory(NewProcessarContabilizacaoInconsistencia);
    }
    void TearDown() override { session.reset(); }

    // Runs the statement as a click and calls the script for each modal window that opens. The
    // returned ModalRun tells whether the run timed out and which windows appeared, in order.
    ModalRun clickRunning(const char* statement, const std::function<void(QWidget*)>& script) {
        return session->clickRunning(statement, script);
    }
    std::string value(const std::string& sql) { return queryValue(hostConnection(), sql); }
    PGconn* hostConnection() { return session->connection(); }
    TF_Erro& messages() { return session->messages; }

    static std::unique_ptr<HostDatabase> database;
    std::unique_ptr<MessageWindowSession> session;
};
// Out-of-class definition of the suite-wide static.
std::unique_ptr<HostDatabase> AccountingErrors::database;

TEST_F(AccountingErrors, TheDatabasesErrorListsTheRecordedInconsistenciesAndClearsThemAfterwards) {
    // The server's day, a day away from the workstation's most of the time.
    execute(hostConnection(), "SET TIME ZONE '<+14>-14'");
    const QString serverDay =
        QString::fromStdString(value("SELECT to_char(sysdate(), 'DD/MM/YYYY') FROM dual"));
    std::vector<QString> cells;
    const ModalRun run = clickRunning(kPostCompanyOne, [&](QWidget* modal) {
        // The first modal window is the list itself, not the message window.
        ASSERT_EQ(modal, F_ProcessarContabilizacaoInconsistencia);
        TF_ProcessarContabilizacaoInconsistencia& list = *F_ProcessarContabilizacaoInconsistencia;
        EXPECT_EQ(list.windowTitle(), "Inconsistências Contábeis");
        EXPECT_TRUE(list.windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(list.B_Imprime->text(), "&Imprime");
        EXPECT_EQ(list.B_Imprime->toolTip(), "Imprimir o relatório");
        EXPECT_EQ(list.sEmpresaContabil, "FRIGORíFICO CAMPO VERDE LTDA");
        EXPECT_EQ(list.sPeriodoContabil, serverDay + " a " + serverDay);

        QTableView& grid = *list.cxGrid1DBTableView1;
        const QStringList captions{"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"};
        const int widths[] = {76, 74, 69, 126, 146};
        ASSERT_EQ(grid.model()->columnCount(), 6);
        for (int column = 0; column < 6; ++column) {
            EXPECT_EQ(grid.model()->headerData(column, Qt::Horizontal).toString(), captions[column]);
            if (column < 5) {
                EXPECT_EQ(grid.columnWidth(column), widths[column]);
            }
        }
        EXPECT_EQ(grid.horizontalHeader()->defaultAlignment(), Qt::AlignCenter);
        ASSERT_EQ(grid.model()->rowCount(), 3);
        EXPECT_EQ(list.cxGrid1Footer->Text(0), "Total:3");
        for (int column = 0; column < 6; ++column)
            cells.push_back(grid.model()->index(0, column).data().toString());
        // Ordered by date, then kind.
        EXPECT_EQ(grid.model()->index(1, 3).data().toString(), "NOTA DE TRANSFERÊNCIA");
        EXPECT_EQ(grid.model()->index(2, 3).data().toString(), "NOTA FISCAL DE ENTRADA");

        // The screenshot goes under ZULKA_BINARY_DIR, or the temporary folder when that variable
        // is unset.
        const QString build = qEnvironmentVariable("ZULKA_BINARY_DIR", QDir::tempPath());
        ASSERT_TRUE(QDir().mkpath(build + "/docs/images"));
        EXPECT_TRUE(list.grab().save(build + "/docs/images/inconsistencias.png"));
        QTest::keyClick(&grid, Qt::Key_Escape);
        EXPECT_FALSE(list.isVisible()) << "Esc closes the list";
    });
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.seen, std::vector<QString>{kListWindow}) << "no message window for an accounting error";
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[0], "1");
    EXPECT_EQ(cells[1], "04/03/2024 17:03:00");
    EXPECT_EQ(cells[2], "1234");
    EXPECT_EQ(cells[3], "ROMANEIO DE SAÍDA");
    EXPECT_EQ(cells[4], "1234");
    // The grid shows only 250 characters of the description. The print test below checks that the
    // printout keeps it whole.
    EXPECT_EQ(cells[5].size(), 250) << "the description is cut in the grid";
    EXPECT_TRUE(cells[5].startsWith("Lançamento de baixa de estoque do romaneio 1234"));

    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr) << "the window was released";
    EXPECT_EQ(value("SELECT count(*) FROM zulka_fis.inconsistencia_contabilizacao"), "0");
    EXPECT_EQ(value("SELECT count(*) FROM teste_zera"), "1");
    // Only company 1's pending rows are removed. Company 2's row is left, so the reset is scoped
    // to the current company.
    EXPECT_EQ(value("SELECT string_agg(codigo_empresa::text, ',') FROM zulka_fis.inconsistencia_pendente"),
              "2")
        << "the company's pending inconsistencies are reset, the other company's stay";
}

TEST_F(AccountingErrors, ThePrintDialogPrintsTheWholeDescriptionUnderTheCompanyAndPeriod) {
    QTemporaryDir folder;
    const QString pdf = folder.filePath("inconsistencias.pdf");
    QString period;
    bool dialogSeen = false;
    const ModalRun run = clickRunning(kPostCompanyOne, [&](QWidget*) {
        TF_ProcessarContabilizacaoInconsistencia& list = *F_ProcessarContabilizacaoInconsistencia;
        period = list.sPeriodoContabil;
        // Scheduled before the click because the print dialog is modal. Accepting it with a file
        // name sends the printout to that PDF.
        QTimer::singleShot(100, &list, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            dialogSeen = true;
            dialog->printer()->setOutputFileName(pdf);
            dialog->done(QDialog::Accepted);
        });
        QTest::mouseClick(list.B_Imprime, Qt::LeftButton);
    });
    EXPECT_FALSE(run.timedOut);
    ASSERT_TRUE(dialogSeen) << "printing goes through the print dialog";
    ASSERT_TRUE(QFileInfo::exists(pdf));

    // simplified() collapses line breaks and runs of spaces, so each expected phrase matches
    // however the PDF splits it.
    const QString text = pdfText(pdf, false).simplified();
    for (const QString& expected :
         {QStringLiteral("Relação Inconsistências Contabilização"),
          QStringLiteral("Empresa: FRIGORíFICO CAMPO VERDE LTDA"), QStringLiteral("Período: ") + period,
          QStringLiteral("Zulka - Sistemas Corporativos - RB"), QStringLiteral("Pag.: 1")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();

    // The description column, read word by word, holds the long description whole.
    const QString whole = QString::fromStdString(
        value("SELECT descricao_erro FROM teste_pendente WHERE id_inconsistencia = 3"));
    ASSERT_GT(whole.size(), 250);
    QStringList column;
    // Rows start at the band's top; a millimetre of slack for the printer's rounding of positions.
    for (const PdfWord& word : pdfWords(pdf))
        if (word.left >= 6.35 + 107.95 - 0.5 && word.top > 6.35 + 38.1 - 1.0) column << word.text;
    EXPECT_TRUE(column.join(' ').contains(whole.simplified())) << column.join(' ').toStdString();
}

// Printing fails: the message shows at once over the list, which stays open.
TEST_F(AccountingErrors, APrintFailureIsShownOverTheList) {
    QString message;
    bool listStillOpen = false;
    const ModalRun run = clickRunning(kPostCompanyOne, [&](QWidget*) {
        TF_ProcessarContabilizacaoInconsistencia& list = *F_ProcessarContabilizacaoInconsistencia;
        QTimer::singleShot(100, &list, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            // The folder does not exist, so printing cannot start. The timer set next finds the
            // error message modal over the list, reads it and closes it.
            dialog->printer()->setOutputFileName("/nonexistent-folder/inconsistencias.pdf");
            dialog->done(QDialog::Accepted);
            QTimer::singleShot(200, &list, [&] {
                if (QApplication::activeModalWidget() != &messages()) return;
                message = messages().Memo1->toPlainText();
                listStillOpen = list.isVisible();
                messages().close();
            });
        });
        QTest::mouseClick(list.B_Imprime, Qt::LeftButton);
    });
    EXPECT_FALSE(run.timedOut);
    EXPECT_TRUE(message.contains("Não foi possível iniciar a impressão.")) << message.toStdString();
    EXPECT_TRUE(listStillOpen);
    EXPECT_EQ(run.seen, std::vector<QString>{kListWindow});
}

TEST_F(AccountingErrors, WithNothingRecordedNoWindowOpensAndTheResetStillRuns) {
    // Company 3 has nothing pending. The CTB_ONLINE error then opens no window, yet the reset is
    // still called once.
    execute(hostConnection(), "SELECT zulka.pkg_zulka__set_empresa(3)");  // nothing pending there
    const ModalRun run = runWithModals(
        [&] {
            zulka::ui::handleException(
                nullptr,
                std::make_exception_ptr(std::runtime_error("ORA-20100: erro CTB_ONLINE em outra empresa")));
        },
        [](QWidget*) {});
    EXPECT_TRUE(run.seen.empty());
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
    EXPECT_EQ(value("SELECT count(*) FROM teste_zera"), "1");
}

// The marker is case-sensitive: anything else is an ordinary message.
TEST_F(AccountingErrors, AnotherSpellingOfTheMarkerIsAnOrdinaryMessage) {
    const ModalRun run = runWithModals(
        [&] {
            zulka::ui::handleException(
                nullptr, std::make_exception_ptr(std::runtime_error("ctb_online em minúsculas")));
        },
        [](QWidget*) {});
    // Only the ordinary message window appears, and the reset is never called.
    EXPECT_EQ(run.seen, std::vector<QString>{"F_Erro"});
    EXPECT_EQ(value("SELECT count(*) FROM teste_zera"), "0");
}

TEST_F(AccountingErrors, AFailingStepIsShownAndTheWindowIsReleasedAndTheResetRuns) {
    struct Case {
        const char* step;
        std::vector<QString> seen;
        const char* resets;       // calls of the reset that went through
        const char* stillListed;  // rows left in the inconsistency table
    };
    const Case cases[] = {
        // Nothing recorded: a reset now would lose the pending inconsistencies unseen.
        {"grava", {"F_Erro"}, "0", "0"},
        {"empresa", {"F_Erro"}, "1", "0"},
        // The failed reset is the message; the block stops there, so the recorded rows stay.
        {"zera", {kListWindow, "F_Erro"}, "0", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // One test runs all three cases, so the session and tables are reset between them. The
        // harness's own SetUp and TearDown still frame the whole test.
        TearDown();
        SetUp();
        // Naming the step in teste_falha makes that patched function raise "falha em <step>".
        execute(hostConnection(), std::string("INSERT INTO teste_falha VALUES ('") + c.step + "')");
        QString message;
        const ModalRun run = clickRunning(kPostCompanyOne, [&](QWidget* modal) {
            // Only the message window's text is kept. The list window, when it appears, is simply
            // left to close.
            if (modal == &messages()) message = messages().Memo1->toPlainText();
        });
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(run.seen, c.seen);
        EXPECT_TRUE(message.contains(QStringLiteral("falha em ") + c.step)) << message.toStdString();
        EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
        EXPECT_EQ(value("SELECT count(*) FROM teste_zera"), c.resets);
        EXPECT_EQ(value("SELECT count(*) FROM zulka_fis.inconsistencia_contabilizacao"), c.stillListed);
    }
}

}  // namespace
