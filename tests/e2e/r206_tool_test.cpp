// zulka-r206 run as a separate program on the demo database: what it writes, its exit codes,
// and that no half file ever appears under the PDF's name.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include "pdf_reader.h"
#include "tests/database/host_database_fixture.h"

namespace {

using namespace zulka;

// Filled from the finished process: exit code, then stdout and stderr decoded as UTF-8; -1 stays
// only if the struct is built without a run.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The database is shared by the whole suite, while gtest builds a new fixture for each test, so
// every test gets its own empty QTemporaryDir in folder.
class R206ToolTest : public ::testing::Test {
protected:
    // Built once before the first test, with "--demo" passed to the host database, and deleted
    // after the last test, so each run() in every test reaches the same server.
    static void SetUpTestSuite() { database = new test::HostDatabase({"--demo"}); }
    static void TearDownTestSuite() {
        delete database;
        database = nullptr;
    }

    // Unless withConnection is false, "--conninfo" and the shared database's connection string are
    // put in front of the caller's arguments. The 60-second wait is an EXPECT and not an ASSERT,
    // so a run that hangs is still reported with whatever exit code and output Qt holds at that
    // point.
    ToolRun run(QStringList arguments, bool withConnection = true) {
        if (withConnection) arguments = QStringList{"--conninfo", QString::fromStdString(database->conninfo())} + arguments;
        QProcess program;
        program.start(QStringLiteral(ZULKA_R206_PROGRAM), arguments);
        EXPECT_TRUE(program.waitForFinished(60000)) << "zulka-r206 did not end";
        return {program.exitCode(), QString::fromUtf8(program.readAllStandardOutput()),
                QString::fromUtf8(program.readAllStandardError())};
    }

    // Absolute name inside this test's temporary folder; the folder is removed with the fixture.
    QString path(const QString& name) const { return folder.filePath(name); }

    // Files of the folder, hidden temporary ones included.
    QStringList filesIn(const QString& where) const {
        // QDir::Hidden lets a leftover dot-named temporary file appear in the listing. QDir::Files
        // leaves sub-folders such as "paginas" out, and NoDotAndDotDot leaves out "." and "..".
        return QDir(where).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    static test::HostDatabase* database;
    QTemporaryDir folder;
};

test::HostDatabase* R206ToolTest::database = nullptr;

TEST_F(R206ToolTest, DemoWritesTheShowcaseManifestAndSaysWhere) {
    // The stdout line must be the PDF path itself. Only trailing whitespace, such as the newline,
    // is trimmed.
    const ToolRun result = run({"--demo", "--pdf", path("anexo.pdf"), "--png", path("paginas")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out.trimmed(), path("anexo.pdf"));
    const QString text = test::pdfText(path("anexo.pdf"), false);
    EXPECT_TRUE(text.contains("RELATÓRIO DE RASTREABILIDADE nº0042/2024, emitido em 05/03/2024")) << text.toStdString();
    EXPECT_TRUE(text.contains("1. Relacionado ao Relatório de Carga para Embasamento de Certificação: CSI 4321/2024-0312"));
    // The extracted text separates pages with form feeds. For example, "p1\fp2\f" splits into two
    // non-empty parts, which is two pages, so the PNG folder must hold two files.
    const int pages = static_cast<int>(text.split('\f', Qt::SkipEmptyParts).size());
    EXPECT_EQ(filesIn(path("paginas")).size(), pages);
    // "paginas" is a folder and is not listed, so this checks that no temporary file was left
    // beside the PDF.
    EXPECT_EQ(filesIn(folder.path()), QStringList{"anexo.pdf"});
}

TEST_F(R206ToolTest, HeadingOptionsWinOverTheDemoTexts) {
    // The number mixes an apostrophe, accented letters and digits, 25 characters in all, which is
    // the limit tested below. The empty "--date" is accepted, and only "emitido em" is checked
    // after it. The certificate carries both kinds of quote, to show they reach the PDF unchanged.
    const ToolRun result = run({"--demo", "--pdf", path("a.pdf"), "--number", "O'Brien ÁÉÍÓÚ çãõ 1234567", "--date", "",
                            "--certificate", "\"CSI\" 'x'"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QString text = test::pdfText(path("a.pdf"), false);
    EXPECT_TRUE(text.contains("RELATÓRIO DE RASTREABILIDADE nºO'Brien ÁÉÍÓÚ çãõ 1234567, emitido em")) << text.toStdString();
    EXPECT_TRUE(text.contains("Certificação: \"CSI\" 'x'"));
}

TEST_F(R206ToolTest, BadCommandLinesExitWithTwoAndWriteNothing) {
    const struct {
        QStringList arguments;
        const char* complaint;
    } cases[] = {
        {{"--company", "1", "--manifest", "1001"}, "--pdf is missing"},
        {{"--manifest", "1001", "--pdf", "x.pdf"}, "--company is missing"},
        {{"--company", "um", "--manifest", "1001", "--pdf", "x.pdf"}, "--company expects a whole number"},
        {{"--company", "1", "--manifest", "0", "--pdf", "x.pdf"}, "--manifest expects a whole number"},
        {{"--company", "1", "--manifest", "99999999999999999999", "--pdf", "x.pdf"}, "--manifest expects"},
        {{"--demo", "--pdf", "x.pdf", "--date", "31/02/2024"}, "--date expects a date"},
        {{"--demo", "--pdf", "x.pdf", "--date", "05/03/"}, "--date expects a date"},
        {{"--demo", "--pdf", "x.pdf", "--number", "12345678901234567890123456"}, "--number takes at most 25"},
        {{"--demo", "--pdf", "x.pdf", "--pdf", "y.pdf"}, "--pdf is given twice"},
        {{"--demo", "--pdf", "x.pdf", "--landscape"}, "unknown option '--landscape'"},
    };
    // Every case also gets the "--conninfo" prefix, so each complaint comes from the arguments the
    // case lists. "0" and a 20-digit manifest both fail the whole-number check, "31/02/2024" is
    // not a real date, and 26 characters is one more than "--number" allows.
    for (const auto& c : cases) {
        const ToolRun result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.complaint;
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.complaint))) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains("usage: zulka-r206"));
    }
}

TEST_F(R206ToolTest, ManifestWithoutRowsExitsWithThreeAndLeavesAnEarlierFileAlone) {
    // The earlier file sits at the path the tool would write. After the rowless runs, its content
    // must still be "anterior" and it must be the only entry in the folder.
    QFile earlier(path("anexo.pdf"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("anterior");
    earlier.close();
    // 999999 matches no manifest at all, and 2001 belongs to another company. Both must end the
    // same way, with exit code 3 and the same message.
    for (const char* manifest : {"999999", "2001"}) {  // unknown; another company's
        const ToolRun result = run({"--company", "1", "--manifest", manifest, "--pdf", path("anexo.pdf")});
        EXPECT_EQ(result.exitCode, 3) << manifest;
        EXPECT_TRUE(result.err.contains("Não há dados para a Impressão do Relatório! ")) << result.err.toStdString();
    }
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "anterior");
    EXPECT_EQ(filesIn(folder.path()), QStringList{"anexo.pdf"});
}

TEST_F(R206ToolTest, FailuresExitWithOneAndLeaveNoFile) {
    // A plain file stands where a folder is expected, so "arquivo/anexo.pdf" names a path whose
    // parent is not a folder.
    QFile notAFolder(path("arquivo"));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        // company 3 exists, but the demo user may not see it
        {{"--company", "3", "--manifest", "3001", "--pdf", path("c3.pdf")}, "não está entre as empresas permitidas"},
        {{"--demo", "--pdf", path("arquivo/anexo.pdf")}, "/arquivo\" não existe"},
        {{"--demo", "--pdf", path("sem/pasta/anexo.pdf")}, "/sem/pasta\" não existe"},
        {{"--demo", "--pdf", folder.path()}, "é uma pasta"},
    };
    for (const auto& c : cases) {
        const ToolRun result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 1) << c.message;
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.message))) << result.err.toStdString();
    }
    // withConnection is false, so this "--conninfo" is the only one passed. Its host names a
    // socket folder that does not exist, so the connection fails before any report is built.
    const ToolRun noServer = run({"--conninfo", "host=/nonexistent-socket-folder", "--demo", "--pdf", path("x.pdf")}, false);
    EXPECT_EQ(noServer.exitCode, 1);
    EXPECT_TRUE(noServer.err.contains("Não foi possível conectar ao banco de dados")) << noServer.err.toStdString();
    // None of the failing runs, including c3.pdf and x.pdf, may leave anything: the plain file
    // made above is all that remains.
    EXPECT_EQ(filesIn(folder.path()), QStringList{"arquivo"});
}

// Interrupted at any moment, the tool leaves either the complete PDF or nothing, never a half
// file and never its temporary file (the listing would show it: its name starts with a dot).
TEST_F(R206ToolTest, InterruptedAtAnyMomentLeavesNoHalfFile) {
    // Counts the runs that finished with exit code 0 despite the signal.
    int completed = 0;
    // Delays in milliseconds between start and SIGTERM, spread so that different runs are likely
    // to be cut at different stages of writing.
    for (int delay : {0, 30, 80, 150, 250, 400, 600}) {
        // A fresh folder for each delay, so the files of one run never mix with those of the next.
        QTemporaryDir where;
        const QString pdf = where.filePath("anexo.pdf");
        QProcess program;
        program.start(QStringLiteral(ZULKA_R206_PROGRAM),
                      {"--conninfo", QString::fromStdString(database->conninfo()), "--demo", "--pdf", pdf});
        ASSERT_TRUE(program.waitForStarted());
        QTest::qWait(delay);
        // A process that has ended has no id any more; kill(0) would hit this test's own group.
        if (const auto pid = static_cast<pid_t>(program.processId()); pid > 0 && program.state() == QProcess::Running)
            ::kill(pid, SIGTERM);
        // The process may already have ended before the signal; it is only waited for when it is
        // still running.
        if (program.state() != QProcess::NotRunning) {
            ASSERT_TRUE(program.waitForFinished(30000));
        }
        const QStringList left = filesIn(where.path());
        // A process ended by SIGTERM can report a crash, or a normal exit with a nonzero code if
        // the tool handles the signal. Both count as interrupted, and only exit code 0 counts as
        // completed.
        if (program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0) {
            ++completed;
            EXPECT_EQ(left, QStringList{"anexo.pdf"}) << delay;
            EXPECT_TRUE(test::pdfText(pdf, false).contains("ANEXO V"));
        } else if (!left.isEmpty()) {
            // A signal after the rename (while the process ends) finds the annex already whole.
            EXPECT_EQ(left, QStringList{"anexo.pdf"}) << delay;
            EXPECT_TRUE(test::pdfText(pdf, false).contains("ANEXO V")) << delay;
        }
    }
    // 7 is the number of delays: at least one run must have been cut short.
    EXPECT_LT(completed, 7) << "no run was interrupted; the test proves nothing";
}

}  // namespace
