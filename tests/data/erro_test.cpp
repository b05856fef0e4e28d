// The message window on the demo host database: failures raised by real windows reach
// Translate, the database translates them, the user reads, copies and closes with real keys.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <stdexcept>

#include "data/u_erro.h"
#include "platform/ui/exception_hook.h"
#include "tests/data/message_window_session.h"

using namespace zulka::test;

namespace {

// Copies company 1 onto itself, so the insert breaks empresa_pkey.
const char* const kDuplicateCompany =
    "insert into zulka_fis.empresa select * from zulka_fis.empresa where codigo_empresa = 1";
// The translation the database is expected to give for that violation, with \n as the memo shows
// it.
const QString kDuplicateMessage =
    QStringLiteral("Registro duplicado.\nJá existe um registro com os mesmos dados (empresa_pkey).");

class MessageWindow : public testing::Test {
protected:
    // One host database per suite. SetUp builds a fresh session each time (connection, component
    // and hook), and destroying it in TearDown restores the previous hook.
    static void SetUpTestSuite() { database = std::make_unique<HostDatabase>(); }
    static void TearDownTestSuite() { database.reset(); }
    void SetUp() override { session = std::make_unique<MessageWindowSession>(*database); }
    void TearDown() override { session.reset(); }

    ModalRun raise(const std::runtime_error& e, const std::function<void(QWidget*)>& script) {
        return session->raise(e, script);
    }
    void expectRawTextWithTheFailure(const QString& failure);
    PGconn* hostConnection() { return session->connection(); }

    static std::unique_ptr<HostDatabase> database;
    std::unique_ptr<MessageWindowSession> session;
};
std::unique_ptr<HostDatabase> MessageWindow::database;

// The failure travels the real path: a button click runs the statement, and the exception reaches
// the hook from there.
TEST_F(MessageWindow, DatabaseErrorOfAButtonShowsTheTranslationAndCopiesTheRawTextUnderTheHeaders) {
    QString shown;
    QString clipboard;
    bool closedByEnter = false;
    const ModalRun run = session->clickRunning(kDuplicateCompany, [&](QWidget* modal) {
        // ASSERT leaves only the lambda; the outer checks still run and then compare empty texts.
        ASSERT_EQ(modal, &session->messages);
        shown = session->messages.Memo1->toPlainText();
        // The copy action fills the system clipboard, which is read back at once.
        session->messages.Copiarinformaestcnicas1->trigger();
        clipboard = QGuiApplication::clipboard()->text();
        session->messages.Memo1->setFocus();
        // Enter reaches the Fechar action through its Return shortcut. closedByEnter is read
        // before runWithModals would close the window itself.
        QTest::keyClick(session->messages.Memo1, Qt::Key_Return);
        closedByEnter = !session->messages.isVisible();
    });
    EXPECT_FALSE(run.timedOut);
    // Only the message window is seen as modal; the statement window is not.
    EXPECT_EQ(run.seen, std::vector<QString>{"F_Erro"});
    EXPECT_EQ(shown, kDuplicateMessage);
    // The technical text keeps the server's raw message.
    EXPECT_TRUE(session->messages.sMensagemTecnica.startsWith(
        "duplicate key value violates unique constraint \"empresa_pkey\""))
        << session->messages.sMensagemTecnica.toStdString();
    // Layout: a header, the shown message with \n turned into CRLF, two empty lines, the technical
    // header, the technical text, and a final CRLF.
    EXPECT_EQ(clipboard,
              "****** Mensagem Exibida ******\r\n"
              "Registro duplicado.\r\nJá existe um registro com os mesmos dados (empresa_pkey).\r\n\r\n"
              "\r\n"
              "****** Mensagem Técnica ******\r\n" +
                  session->messages.sMensagemTecnica + "\r\n");
    EXPECT_TRUE(closedByEnter) << "Enter in the memo closes the window";
    // Closing with Enter counts as acceptance.
    EXPECT_EQ(session->messages.result(), QDialog::Accepted);
}

// Checks the window's look: frameless and white, 479×208, with a background picture of that same
// size and a two-item popup menu.
TEST_F(MessageWindow, LooksLikeABorderlessWhiteMessageWithItsPictures) {
    const ModalRun run = raise(
        std::runtime_error("duplicate key value violates unique constraint \"empresa_pkey\""), [&](QWidget*) {
            EXPECT_EQ(session->messages.windowTitle(), "Mensagem");
            EXPECT_TRUE(session->messages.windowFlags() & Qt::FramelessWindowHint);
            EXPECT_EQ(session->messages.size(), QSize(479, 208));
            EXPECT_EQ(session->messages.palette().color(QPalette::Window), QColor(Qt::white));
            EXPECT_EQ(session->messages.Image1->pixmap().size(), QSize(479, 208));
            EXPECT_EQ(session->messages.Image2->pixmap().size(), QSize(53, 57));
            EXPECT_EQ(session->messages.SpeedButton1->text(), "&OK");
            EXPECT_EQ(session->messages.SpeedButton1->cursor().shape(), Qt::PointingHandCursor);
            EXPECT_TRUE(session->messages.Memo1->isReadOnly());
            const QList<QAction*> items = session->messages.PopupMenu1->actions();
            ASSERT_EQ(items.size(), 2);
            EXPECT_EQ(items[0]->text(), "Copiar informações técnicas");
            EXPECT_EQ(items[1]->text(), "Fechar");
            EXPECT_EQ(items[1]->shortcut(), QKeySequence(Qt::Key_Return));
            EXPECT_EQ(session->messages.Memo1->toPlainText(), kDuplicateMessage);

            // The screenshot goes under ZULKA_BINARY_DIR, or the temp directory when that is
            // unset; mkpath creates docs/images first.
            const QString build = qEnvironmentVariable("ZULKA_BINARY_DIR", QDir::tempPath());
            ASSERT_TRUE(QDir().mkpath(build + "/docs/images"));
            EXPECT_TRUE(session->messages.grab().save(build + "/docs/images/erro.png"));
            // A click on OK alone must hide the window.
            QTest::mouseClick(session->messages.SpeedButton1, Qt::LeftButton);
            EXPECT_FALSE(session->messages.isVisible());
        });
    EXPECT_EQ(run.seen.size(), 1u);
}

// The translation itself fails: the raw text is the message, the technical text says why.
void MessageWindow::expectRawTextWithTheFailure(const QString& failure) {
    // When translation fails, the memo shows the raw text. The technical text is the raw text, an
    // empty line, "Falha ao traduzir a mensagem: " and the reason.
    const ModalRun run = raise(std::runtime_error("ORA-01722: invalid number"), [&](QWidget*) {
        EXPECT_EQ(session->messages.Memo1->toPlainText(), "ORA-01722: invalid number");
        EXPECT_TRUE(session->messages.sMensagemTecnica.startsWith(
            "ORA-01722: invalid number\r\n\r\nFalha ao traduzir a mensagem: "))
            << session->messages.sMensagemTecnica.toStdString();
        EXPECT_TRUE(session->messages.sMensagemTecnica.contains(failure))
            << session->messages.sMensagemTecnica.toStdString();
    });
    EXPECT_EQ(run.seen, std::vector<QString>{"F_Erro"});
    EXPECT_FALSE(run.timedOut);
}

TEST_F(MessageWindow, TranslationFunctionRaisingLeavesTheRawText) {
    // Swaps in a translator that raises, keeping the real one under another name.
    execute(hostConnection(),
            "ALTER FUNCTION zulka.pkg_erro__mensagem_erro(text) RENAME TO mensagem_erro_guardada;"
            "CREATE FUNCTION zulka.pkg_erro__mensagem_erro(p text) RETURNS text LANGUAGE plpgsql "
            "AS $$ BEGIN RAISE EXCEPTION 'tradutor fora do ar'; END $$");
    expectRawTextWithTheFailure("tradutor fora do ar");
    // Restores the real translator. The checks above use EXPECT only, so this still runs when they
    // fail.
    execute(hostConnection(),
            "DROP FUNCTION zulka.pkg_erro__mensagem_erro(text);"
            "ALTER FUNCTION zulka.mensagem_erro_guardada(text) RENAME TO pkg_erro__mensagem_erro");
}

TEST_F(MessageWindow, ServerGoneLeavesTheRawText) {
    const PgConnection admin = database->connect();
    // A second connection ends the session's server process by its PID, so the translation cannot
    // reach the server.
    execute(admin.get(),
            "SELECT pg_terminate_backend(" + std::to_string(PQbackendPID(hostConnection())) + ")");
    // contains("") is always true, so only the fixed prefix is checked here.
    expectRawTextWithTheFailure("");
}

TEST_F(MessageWindow, OddTextsAreShownWhole) {
    std::string huge = "ORA-20999: ";
    while (huge.size() < 1024 * 1024) huge += "uma linha de texto muito comprida sem fim. ";
    struct Case {
        const char* name;
        std::string text;
        QString shownEnd;  // how the memo ends
    };
    // The huge text must end with its last 30 characters, and each invalid byte becomes U+FFFD.
    // The NUL case passes an explicit length of 12 so the NUL is kept inside the string; what() is
    // read only up to it, so the memo ends with "antes".
    const Case cases[] = {
        {"1 MB", huge, QString::fromStdString(huge.substr(huge.size() - 30))},
        {"invalid UTF-8", "falha \xff\xfe no texto", QStringLiteral("falha \uFFFD\uFFFD no texto")},
        {"a NUL byte", std::string("antes\0depois", 12), QStringLiteral("antes")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ModalRun run = raise(std::runtime_error(c.text), [&](QWidget*) {
            const QString memo = session->messages.Memo1->toPlainText();
            // The database still translates these texts, adding its generic prefix; the fallback
            // path is not taken.
            EXPECT_TRUE(memo.startsWith("Ocorreu um erro não previsto.\n")) << "translated, not the fallback";
            EXPECT_TRUE(memo.endsWith(c.shownEnd));
            EXPECT_FALSE(session->messages.sMensagemTecnica.contains("Falha ao traduzir"));
        });
        EXPECT_EQ(run.seen.size(), 1u);
        EXPECT_FALSE(run.timedOut);
    }
}

// A failure raised while the window is open waits its turn and is shown after the previous one
// closes.
TEST_F(MessageWindow, FailuresWhileTheWindowShowsAreShownInTurnAndNoneIsLost) {
    std::vector<QString> shown;
    const ModalRun run = raise(std::runtime_error("primeira"), [&](QWidget*) {
        shown.push_back(session->messages.Memo1->toPlainText());
        if (shown.size() == 1) {
            // Two more arrive while the first is on screen: neither opens a window over it.
            zulka::ui::handleException(nullptr, std::make_exception_ptr(std::runtime_error("segunda")));
            zulka::ui::handleException(nullptr, std::make_exception_ptr(std::runtime_error("terceira")));
            // The window and its text must remain those of the first failure.
            EXPECT_EQ(QApplication::activeModalWidget(), &session->messages);
            EXPECT_EQ(session->messages.Memo1->toPlainText(), shown.front());
        }
    });
    EXPECT_FALSE(run.timedOut);
    // Three entries show that the script ran once for each failure, in the order they were raised.
    EXPECT_EQ(shown, (std::vector<QString>{"Ocorreu um erro não previsto.\nprimeira",
                                           "Ocorreu um erro não previsto.\nsegunda",
                                           "Ocorreu um erro não previsto.\nterceira"}));
}

}  // namespace
