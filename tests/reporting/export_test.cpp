// Exports of a report window on the demo database: workbooks read back with openpyxl, the R206
// annex as a PDF file, the export dialog driven by keys and clicks, files replaced only when
// complete, and the opening of a workbook with stand-in desktop programs on PATH.
#include "data/datamodule_library.h"
#include "export_support.h"
#include "platform/db/query.h"
#include "platform/format/separators.h"
#include "platform/report/printer_device.h"
#include "platform/ui/exception_hook.h"
#include "reporting/C_Print_Form5.h"
#include "reporting/ExportError.h"
#include "reporting/U_RelatorioExportar.h"
#include "reports/R206Annex.h"
#include "tests/data/demo_session_test.h"
#include "tests/platform/report/pdf_reader.h"
#include "tests/platform/ui/modal_closer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <optional>
#include <unistd.h>

namespace {

using namespace zulka;
using test::BoxAnswers;
using test::cellAt;

const QString kErroGerar =
    QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.");
const QString kConcluida = QStringLiteral("Exportação concluída! \nDeseja visualizar a planilha?");
const QString kSobrescrever = QStringLiteral("O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?");

// One row of every kind of field the workbook has a cell for, and some it has none for; the
// second row holds nulls, negatives and a date the workbook cannot hold as a date.
const char* const kTypedRows = R"(select 'Caixa ''A'' – ção' "Texto", cast(12.5 as numeric(10,3)) "Peso",
       cast(3 as integer) "Caixas", cast('2024-03-05' as pg_catalog.date) "Abate",
       cast('2024-03-05 10:30:00' as pg_catalog.timestamp) "Embarque", true "Conferido",
       cast(9007199254740993 as bigint) "Lacre"
union all
select null, cast(-0.125 as numeric(10,3)), cast(-7 as integer), cast('1899-12-31' as pg_catalog.date),
       null, false, cast(null as bigint))";

class ExportTest : public test::DemoSessionTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        DemoSessionTest::SetUp();
    }

    void TearDown() override {
        carrier.reset();
        DemoSessionTest::TearDown();
    }

    db::Query& open(const std::string& statement) {
        query.close();
        query.sql().setText(statement);
        query.open();
        return query;
    }

    QString path(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    db::Query query;
    std::unique_ptr<TF_Print_Form5> carrier = std::make_unique<TF_Print_Form5>();
};

QJsonArray cellsOf(const QJsonObject& workbook, const QString& sheet) {
    return workbook["cells"].toObject()[sheet].toArray();
}

struct ExpectedCell {
    int row, column;
    const char* type;  // openpyxl's letter: s text, n number, d date
    QJsonValue value;
};

void expectCells(const QJsonObject& workbook, const QString& sheet, const std::vector<ExpectedCell>& cells) {
    int stored = 0;
    for (const auto& c : cells) {
        const QJsonObject cell = cellAt(workbook, sheet, c.row, c.column);
        if (c.value.isNull()) {
            EXPECT_TRUE(cell.isEmpty()) << "row " << c.row << " column " << c.column << " should be empty";
            continue;
        }
        ++stored;
        EXPECT_EQ(cell["type"].toString().toStdString(), c.type) << "row " << c.row << " column " << c.column;
        EXPECT_EQ(cell["value"], c.value) << "row " << c.row << " column " << c.column << ": "
                                          << cell["value"].toVariant().toString().toStdString();
        if (QLatin1String(c.type) == QLatin1String("d")) {
            EXPECT_EQ(cell["format"].toString(), "dd/mm/yyyy");
        }
    }
    EXPECT_EQ(cellsOf(workbook, sheet).size(), stored) << "no cell beyond those expected";
}

TEST_F(ExportTest, TypedWorkbookHoldsEveryFieldInTheCellOfItsTypeUnderItsDisplayLabel) {
    auto& q = open(kTypedRows);
    q.fieldByName("Peso").setDisplayLabel("Peso líquido (kg)");
    const QString file = path(QStringLiteral("relatório.xlsx"));
    {
        BoxAnswers answers({QStringLiteral("&No")});
        carrier->exportar_excel2(&q, file);
        ASSERT_EQ(answers.Seen().size(), 1);
        EXPECT_EQ(answers.Seen()[0].caption, ".:: Processo Concluído ::.");
        EXPECT_EQ(answers.Seen()[0].text, kConcluida);
    }
    EXPECT_TRUE(q.eof()) << "left after its last record";

    const QJsonObject book = test::readWorkbook(file);
    EXPECT_EQ(book["sheets"].toArray(), (QJsonArray{"Relatório", "Planilha2"}));
    expectCells(book, "Relatório",
                {{1, 1, "s", "Texto"}, {1, 2, "s", "Peso líquido (kg)"}, {1, 3, "s", "Caixas"}, {1, 4, "s", "Abate"},
                 {1, 5, "s", "Embarque"}, {1, 6, "s", "Conferido"}, {1, 7, "s", "Lacre"},
                 {2, 1, "s", "Caixa 'A' – ção"}, {2, 2, "n", 12.5}, {2, 3, "n", 3}, {2, 4, "d", "2024-03-05T00:00:00"},
                 {2, 5, "d", "2024-03-05T10:30:00"}, {2, 6, "s", "True"},
                 {2, 7, "s", "9007199254740993"},  // beyond what a spreadsheet number keeps exactly
                 {3, 1, "s", QJsonValue()}, {3, 2, "n", -0.125}, {3, 3, "n", -7},
                 {3, 4, "s", "31/12/1899"},  // before the spreadsheet's first date
                 {3, 5, "d", QJsonValue()}, {3, 6, "s", "False"}, {3, 7, "n", QJsonValue()}});
    EXPECT_EQ(cellAt(book, "Relatório", 2, 3)["python"], "int");
    EXPECT_TRUE(cellsOf(book, "Planilha2").isEmpty());

    // Each export through the same window appends one more empty sheet; the data sheet is new,
    // and a query without records gives the title row alone.
    auto& fewer = open("select 'só uma' \"Linha\" from dual where 1 = 0");
    BoxAnswers answers({QStringLiteral("&No")});
    carrier->exportar_excel2(&fewer, file);
    const QJsonObject again = test::readWorkbook(file);
    EXPECT_EQ(again["sheets"].toArray(), (QJsonArray{"Relatório", "Planilha2", "Planilha3"}));
    expectCells(again, "Relatório", {{1, 1, "s", "Linha"}});
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
}

TEST_F(ExportTest, WorkbookFromValueTextsReadsNumbersAndDatesAndGrowsTheColumns) {
    const format::ScopedSeparators brazilian(format::Separators::brazilian());
    const char* statement = R"(select '12,5' "Texto", cast(2.25 as numeric) "Valor",
        cast('2024-03-05' as pg_catalog.date) "Data", '001' "Codigo", 'Frigorífico Campo Verde' "Nome"
      union all select '05/03/2024', null, null, '1.5', '')";
    BoxAnswers answers({QStringLiteral("OK"), QStringLiteral("OK")});
    carrier->exportar_excel(&open(statement), path("todas.xlsx"), 0);
    carrier->exportar_excel(&open(statement), path("duas.xlsx"), 2);
    ASSERT_EQ(answers.Seen().size(), 2);
    EXPECT_EQ(answers.Seen()[0].text, "Relatório exportado com sucesso");

    const QJsonObject all = test::readWorkbook(path("todas.xlsx"));
    EXPECT_EQ(all["sheets"].toArray(), QJsonArray{"Planilha1"});
    expectCells(all, "Planilha1",
                {{1, 1, "s", "Texto"}, {1, 2, "s", "Valor"}, {1, 3, "s", "Data"}, {1, 4, "s", "Codigo"}, {1, 5, "s", "Nome"},
                 {2, 1, "n", 12.5}, {2, 2, "n", 2.25}, {2, 3, "d", "2024-03-05T00:00:00"}, {2, 4, "n", 1},
                 {2, 5, "s", "Frigorífico Campo Verde"},
                 {3, 1, "d", "2024-03-05T00:00:00"}, {3, 2, "n", QJsonValue()}, {3, 3, "n", QJsonValue()},
                 {3, 4, "s", "1.5"},  // a full stop is not the decimal separator here
                 {3, 5, "s", QJsonValue()}});
    // Widths: a value's length + 10 when it is longer than the column; the default 8.43 stays.
    const QJsonObject widths = all["widths"].toObject()["Planilha1"].toObject();
    EXPECT_EQ(widths.keys(), (QStringList{"A", "C", "E"}));
    EXPECT_NEAR(widths["A"].toDouble(), 20, 1);  // "05/03/2024"
    EXPECT_NEAR(widths["C"].toDouble(), 20, 1);
    EXPECT_NEAR(widths["E"].toDouble(), 33, 1);  // "Frigorífico Campo Verde"

    const QJsonObject two = test::readWorkbook(path("duas.xlsx"));
    EXPECT_EQ(cellsOf(two, "Planilha1").size(), 5);  // two titles, three values (one null)
    EXPECT_TRUE(cellAt(two, "Planilha1", 2, 3).isEmpty());

    // No records: an empty workbook, not even the titles.
    BoxAnswers last({QStringLiteral("OK")});
    carrier->exportar_excel(&open("select 1 \"Um\" from dual where 1 = 0"), path("vazia.xlsx"), 0);
    EXPECT_TRUE(cellsOf(test::readWorkbook(path("vazia.xlsx")), "Planilha1").isEmpty());

    // More columns asked for than the query has: refused before any file is written.
    EXPECT_THROW(carrier->exportar_excel(&open(statement), path("demais.xlsx"), 6), ExportError);
    EXPECT_FALSE(QFile::exists(path("demais.xlsx")));
}

// Every refusal names its cause under the general error text, writes nothing under the user's
// name and leaves what was there before byte for byte.
TEST_F(ExportTest, AWorkbookThatCannotBeWrittenIsReportedAndTheOldFileStays) {
    test::writeFile(path("arquivo"), "não é pasta");
    QDir(folder.path()).mkdir(QStringLiteral("pasta"));
    const QByteArray old = "the workbook of yesterday";
    test::writeFile(path("antiga.xlsx"), old);
    const struct {
        const char* name;
        QString target;
        std::string statement;
        QString cause;
    } cases[] = {
        {"missing folder", path("nao existe/rel.xlsx"), "select 1 \"A\" from dual", "não existe"},
        {"folder is a file", path("arquivo/rel.xlsx"), "select 1 \"A\" from dual", "não existe"},
        {"target is a folder", path("pasta"), "select 1 \"A\" from dual", "é uma pasta"},
        {"text longer than a cell", path("antiga.xlsx"), "select repeat('y', 32768) \"A\" from dual",
         "tem 32768 caracteres; uma célula comporta no máximo 32767"},
        {"more rows than a sheet", path("antiga.xlsx"), "select generate_series(1, 1048576) \"A\"",
         "1048576 registros; uma planilha comporta no máximo 1048575"},
    };
    for (const auto& c : cases) {
        BoxAnswers answers({QStringLiteral("OK")});
        carrier->exportar_excel2(&open(c.statement), c.target);
        ASSERT_EQ(answers.Seen().size(), 1) << c.name;
        EXPECT_TRUE(answers.Seen()[0].text.startsWith(kErroGerar)) << c.name;
        EXPECT_TRUE(answers.Seen()[0].text.contains(c.cause)) << c.name << ": " << answers.Seen()[0].text.toStdString();
        EXPECT_EQ(test::fileBytes(path("antiga.xlsx")), old) << c.name;
        EXPECT_EQ(test::filesIn(folder.path()), (QStringList{"antiga.xlsx", "arquivo", "pasta"})) << c.name;
    }
    // A window that hands over no query (the dialog opened without one).
    BoxAnswers answers({QStringLiteral("OK")});
    carrier->exportar_excel2(nullptr, path("rel.xlsx"));
    ASSERT_EQ(answers.Seen().size(), 1);
    EXPECT_TRUE(answers.Seen()[0].text.endsWith("Não há consulta para exportar."));
    EXPECT_THROW(carrier->exportar_pdf(nullptr, path("rel.pdf")), ExportError);
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
}

TEST_F(ExportTest, AFolderWithoutWriteAccessIsReported) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    QDir(folder.path()).mkdir(QStringLiteral("fechada"));
    QFile::setPermissions(path("fechada"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    BoxAnswers answers({QStringLiteral("OK")});
    carrier->exportar_excel2(&open("select 1 \"A\" from dual"), path("fechada/rel.xlsx"));
    QFile::setPermissions(path("fechada"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_EQ(answers.Seen().size(), 1);
    EXPECT_TRUE(answers.Seen()[0].text.contains("Não foi possível gravar na pasta"));
}

// A reader that holds the old file open keeps reading the old contents; the new file arrives
// whole under the same name, with the old file's permissions.
TEST_F(ExportTest, AReplacedWorkbookArrivesWholeBesideAReaderOfTheOldOne) {
    const QString file = path("aberta.xlsx");
    test::writeFile(file, "old contents");
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    QFile reader(file);
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    BoxAnswers answers({QStringLiteral("&No")});
    carrier->exportar_excel2(&open("select 'nova' \"A\" from dual"), file);
    EXPECT_EQ(reader.readAll(), "old contents");
    expectCells(test::readWorkbook(file), "Relatório", {{1, 1, "s", "A"}, {2, 1, "s", "nova"}});
    EXPECT_EQ(QFile::permissions(file) & 0x7077,  // owner, group, others
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    EXPECT_EQ(test::filesIn(folder.path()), QStringList{"aberta.xlsx"});
}

// Stand-ins for the desktop's programs record how they were called; none starts anything.
class OpeningTest : public ExportTest {
protected:
    void SetUp() override {
        ExportTest::SetUp();
        ASSERT_TRUE(bin.isValid());
        savedPath = qgetenv("PATH");
        qputenv("PATH", bin.path().toLocal8Bit());
    }
    void TearDown() override {
        qputenv("PATH", savedPath);
        ExportTest::TearDown();
    }
    void program(const QString& name, int exitCode) {
        const QString script = bin.filePath(name);
        test::writeFile(script, QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.called'\nexit %2\n")
                                    .arg(script)
                                    .arg(exitCode)
                                    .toUtf8());
        QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QString calledWith(const QString& name) const { return QString::fromUtf8(test::fileBytes(bin.filePath(name + ".called"))); }

    QTemporaryDir bin;
    QByteArray savedPath;
};

TEST_F(OpeningTest, TheWorkbookOpensInTheFirstProgramThatTakesItElseTheWarningShows) {
    const QString file = path("pasta com espaço/relatório de ação.xlsx");
    QDir(folder.path()).mkdir(QStringLiteral("pasta com espaço"));
    const QString warning = QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\nVerifique se "
                                           "algum destes softwares estão instalado!");

    // Nothing installed: the warning, and the file is written all the same.
    {
        BoxAnswers answers({QStringLiteral("&Yes"), QStringLiteral("OK")});
        carrier->exportar_excel2(&open("select 1 \"A\" from dual"), file);
        ASSERT_EQ(answers.Seen().size(), 2);
        EXPECT_EQ(answers.Seen()[1].caption, ".:: Advertência ::.");
        EXPECT_EQ(answers.Seen()[1].text, warning);
        EXPECT_EQ(test::readWorkbook(file)["sheets"].toArray().first(), "Relatório");
    }
    // The desktop's launcher fails (no application for the type): the office suite opens it.
    program(QStringLiteral("xdg-open"), 3);
    program(QStringLiteral("libreoffice"), 0);
    {
        BoxAnswers answers({QStringLiteral("&Yes")});
        carrier->exportar_excel2(&open("select 1 \"A\" from dual"), file);
        EXPECT_EQ(answers.Seen().size(), 1);
        EXPECT_EQ(calledWith("xdg-open"), file + "\n");
        EXPECT_EQ(calledWith("libreoffice"), "--calc\n" + file + "\n");
    }
    // The desktop's launcher takes it: nothing else is tried.
    program(QStringLiteral("xdg-open"), 0);
    QFile::remove(bin.filePath("libreoffice.called"));
    BoxAnswers answers({QStringLiteral("&Yes")});
    carrier->exportar_excel2(&open("select 1 \"A\" from dual"), file);
    EXPECT_EQ(answers.Seen().size(), 1);
    EXPECT_EQ(calledWith("xdg-open"), file + "\n");
    EXPECT_FALSE(QFile::exists(bin.filePath("libreoffice.called")));
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
}

// A launcher that runs the application itself is still running when the verdict is due: that
// counts as opened, and the program outlives the window that started it.
TEST_F(OpeningTest, ALauncherStillRunningCountsAsOpenedAndIsLeftRunning) {
    const QString marker = bin.filePath("ended");
    test::writeFile(bin.filePath("xdg-open"), QStringLiteral("#!/bin/sh\n/bin/sleep 4\n/usr/bin/touch '%1'\n").arg(marker).toUtf8());
    QFile::setPermissions(bin.filePath("xdg-open"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    {
        BoxAnswers answers({QStringLiteral("&Yes")});
        carrier->exportar_excel2(&open("select 1 \"A\" from dual"), path("longa.xlsx"));
        EXPECT_EQ(answers.Seen().size(), 1) << "no warning";
    }
    EXPECT_FALSE(QFile::exists(marker));
    carrier.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 8000)) << "the program was stopped";
}

// The annex as a PDF file says what its print says; "No" to replacing a file keeps it as it was.
TEST_F(ExportTest, TheR206AnnexExportsToThePdfItsPrintWouldBe) {
    r206::Annex annex;
    annex.OpenRows(1, 1001);
    annex.SetHeadings({QStringLiteral("R-77"), QStringLiteral("05/03/2024"), QStringLiteral("CSI 4321")});
    QDir(folder.path()).mkdir(QStringLiteral("pasta com espaço e ação"));
    const QString file = path("pasta com espaço e ação/Anexo R206.pdf");
    {
        BoxAnswers answers({QStringLiteral("OK")});
        carrier->exportar_pdf(&annex.RB_Relatorio, file);
        ASSERT_EQ(answers.Seen().size(), 1);
        EXPECT_EQ(answers.Seen()[0].text, "Relatório exportado com sucesso");
    }
    EXPECT_EQ(annex.RB_Relatorio.textFileName, file);
    EXPECT_EQ(annex.RB_Relatorio.deviceType, report::DeviceType::PdfFile);
    EXPECT_FALSE(annex.RB_Relatorio.showPrintDialog);

    report::PrintOptions toFile;
    toFile.showDialog = false;
    toFile.outputFileName = path("impresso.pdf");
    ASSERT_TRUE(report::printDocument(annex.RB_Relatorio.document(), toFile, nullptr));
    // In reading order: the printer's PDF spaces a column a character differently in a layout dump.
    const QString exported = test::pdfText(file, false);
    EXPECT_TRUE(exported.contains("R-77"));
    EXPECT_EQ(exported, test::pdfText(toFile.outputFileName, false));

    test::writeFile(file, "kept");
    {
        BoxAnswers answers({QStringLiteral("&No")});
        carrier->exportar_pdf(&annex.RB_Relatorio, file);
        ASSERT_EQ(answers.Seen().size(), 1) << "no success box";
        EXPECT_EQ(answers.Seen()[0].text, kSobrescrever);
    }
    EXPECT_EQ(test::fileBytes(file), "kept");
    BoxAnswers answers({QStringLiteral("&Yes"), QStringLiteral("OK")});
    carrier->exportar_pdf(&annex.RB_Relatorio, file);
    EXPECT_EQ(test::pdfText(file, false), exported);
    EXPECT_EQ(test::filesIn(path("pasta com espaço e ação")), QStringList{"Anexo R206.pdf"});
}

TEST_F(ExportTest, ExportingAnExistingWorkbookByValueTextsAsksFirst) {
    test::writeFile(path("antiga.xlsx"), "kept");
    BoxAnswers answers({QStringLiteral("&No")});
    carrier->exportar_excel(&open("select 1 \"A\" from dual"), path("antiga.xlsx"), 0);
    EXPECT_EQ(answers.Seen().size(), 1);
    EXPECT_EQ(test::fileBytes(path("antiga.xlsx")), "kept");
}

// The dialog as the user drives it from a report window: keys, the file chooser, both formats.
TEST_F(ExportTest, TheExportDialogSavesBothFormatsAndAsksForAMissingPath) {
    r206::Annex annex;
    annex.OpenRows(1, 1001);
    auto& rows = open("select 'a' \"A\" from dual");
    bool shown = false;
    test::actOnNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TF_RelatorioExportar*>(modal);
        if (!dialog || dialog != F_RelatorioExportar.data()) {
            ADD_FAILURE() << "not the export dialog: " << modal->objectName().toStdString();
            modal->close();
            return;
        }
        shown = true;
        EXPECT_EQ(dialog->windowTitle(), "Exportar");
        EXPECT_EQ(dialog->B_Localiza->text(), "&Salvar");
        EXPECT_EQ(dialog->B_Localiza->toolTip(), "Salvar");
        EXPECT_FALSE(dialog->b_detalhe->isVisible());
        EXPECT_FALSE(dialog->b_imprime->isVisible());
        EXPECT_EQ(dialog->cxComboFormaExportar->currentText(), "Excel");
        EXPECT_EQ(dialog->cxComboFormaExportar->count(), 2);
        const QWidget* hiddenCarrier = F_Print_Form5.data();
        EXPECT_TRUE(hiddenCarrier && hiddenCarrier->isHidden()) << "a hidden carrier";

        // No path: the box, and the focus back in the path.
        {
            BoxAnswers answers({QStringLiteral("OK")});
            QTest::mouseClick(dialog->B_Localiza, Qt::LeftButton);
            ASSERT_EQ(answers.Seen().size(), 1);
            EXPECT_EQ(answers.Seen()[0].text,
                      "Não foi informado o caminho para salvar o arquivo. Por favor, verifique!");
        }
        EXPECT_EQ(dialog->focusWidget(), dialog->caminho);
        // Keys reach the dialog's key preview once it is the active window again.
        auto typeInPath = [dialog] {
            dialog->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            dialog->caminho->setFocus();
            EXPECT_TRUE(QTest::qWaitFor([dialog] { return dialog->caminho->hasFocus(); }));
        };

        // F3 opens the file chooser, which fills the path; the workbook goes there.
        test::actOnNextModal([&](QWidget* chooser) {
            auto* save = qobject_cast<QFileDialog*>(chooser);
            ASSERT_TRUE(save);
            EXPECT_EQ(save->defaultSuffix(), "xlsx");
            save->setDirectory(folder.path());
            auto* name = save->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(name);
            name->setText(QStringLiteral("escolhida"));
            QTest::keyClick(name, Qt::Key_Return);
            if (save->isVisible()) {
                ADD_FAILURE() << "the chooser did not take the name";
                save->close();
            }
        });
        typeInPath();
        QTest::keyClick(dialog->caminho, Qt::Key_F3);
        EXPECT_EQ(dialog->caminho->text(), path("escolhida.xlsx"));
        {
            BoxAnswers answers({QStringLiteral("&No")});
            QTest::mouseClick(dialog->B_Localiza, Qt::LeftButton);
            EXPECT_EQ(answers.Seen().size(), 1);
        }
        EXPECT_TRUE(QFile::exists(path("escolhida.xlsx")));

        // Typed without an extension, as PDF, saved with Ctrl+S: ".pdf" added. The dialog stays open.
        dialog->cxComboFormaExportar->setFocus();
        QTest::keyClick(dialog->cxComboFormaExportar, Qt::Key_Down);
        typeInPath();
        dialog->caminho->clear();
        QTest::keyClicks(dialog->caminho, path("anexo"));
        {
            BoxAnswers answers({QStringLiteral("OK")});
            QTest::keyClick(dialog->caminho, Qt::Key_S, Qt::ControlModifier);
            EXPECT_EQ(answers.Seen().size(), 1);
        }
        EXPECT_TRUE(QFile::exists(path("anexo.pdf")));
        EXPECT_TRUE(dialog->isVisible());
        QTest::mouseClick(dialog->B_Sair, Qt::LeftButton);
    }, 10000);
    carrier->exportar_relatorio(&rows, &annex.RB_Relatorio, 0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(F_RelatorioExportar, nullptr);
    EXPECT_EQ(F_Print_Form5, nullptr) << "freed with the dialog";
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
}

TEST(ExportPaths, TheDialogAddsTheExtensionOfTheFormat) {
    const struct {
        const char* typed;
        const char* workbook;
        const char* pdf;
    } cases[] = {
        {"/tmp/rel", "/tmp/rel.xlsx", "/tmp/rel.pdf"},
        {"/tmp/rel.xlsx", "/tmp/rel.xlsx", "/tmp/rel.pdf"},
        {"/tmp/rel.PDF", "/tmp/rel.PDF", "/tmp/rel.PDF"},
        {"/tmp/rel.csv", "/tmp/rel.csv", "/tmp/rel.csv.pdf"},
        {"/tmp/v1.2/rel", "/tmp/v1.2/rel.xlsx", "/tmp/v1.2/rel.pdf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WorkbookPath(c.typed), c.workbook) << c.typed;
        EXPECT_EQ(PdfPath(c.typed), c.pdf) << c.typed;
    }
}

}  // namespace
