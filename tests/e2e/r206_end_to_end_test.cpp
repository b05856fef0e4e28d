// R206 from the host to paper: this process plays the ERP, loads the library, hands over its
// session on the demo database and opens the report modally; a script of real keys and clicks
// then picks the demo manifest in the search dialog, fills the heading, previews and pages
// through the preview, and prints to a PDF file through the print dialog. The PDF is read back with
// poppler and compared with what zulka-r206 writes for the same manifest.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <map>
#include <optional>

#include "pdf_reader.h"
#include "tests/e2e/e2e_fixture.h"
#include "tests/reports/modal_limit.h"

using namespace zulka::test;

namespace {

// Waits, in nested event loops, until |condition| holds; false after |ms|.
bool waitUntil(const std::function<bool()>& condition, int ms = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > ms) return false;
        QTest::qWait(10);
    }
    return true;
}

// Runs |action| from the event loop once the active modal window is |matches|; a failure when none
// appears within |ms|. Polling never blocks the code that is opening the window.
void whenModal(std::function<bool(QWidget*)> matches, std::function<void(QWidget*)> action, const char* what,
               int ms = 15000) {
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && matches(modal)) {
            timer->stop();
            timer->deleteLater();
            action(modal);
            return;
        }
        if (clock->elapsed() > ms) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << what << " did not open";
        }
    });
    timer->start(20);
}

void whenModal(const QString& name, std::function<void(QWidget*)> action, int ms = 15000) {
    whenModal([name](QWidget* modal) { return modal->objectName() == name; }, std::move(action),
              name.toUtf8().constData(), ms);
}

// Where the pictures for the documentation go: build/docs/images.
QString picture(const char* name) {
    const QString folder = QString::fromLocal8Bit(qgetenv("ZULKA_BINARY_DIR")) + "/docs/images";
    QDir().mkpath(folder);
    return folder + "/" + name;
}

template <class T = QWidget>
T* child(QWidget* window, const char* name) {
    T* found = window ? window->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    if (!found) ADD_FAILURE() << "no control " << name;
    return found;
}

void typeInto(QWidget* edit, const QString& text) {
    edit->window()->activateWindow();
    edit->setFocus();
    EXPECT_TRUE(waitUntil([&] { return edit->hasFocus(); }, 3000)) << edit->objectName().toStdString();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
}

// Runs |body| once the report window is the active modal window; a watchdog closes every modal
// window and fails the test when the script does not finish.
class Script {
public:
    explicit Script(std::function<void(QWidget*)> body) {
        whenModal("F_RRelatorioEmbarqueRastreabilidade_v2", [this, body = std::move(body)](QWidget* window) {
            body(window);
            finished = true;
        });
        watchdog_.setSingleShot(true);
        QObject::connect(&watchdog_, &QTimer::timeout, [this] {
            if (finished) return;
            timedOut = true;
            while (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        watchdog_.start(90000);
    }
    bool finished = false;
    bool timedOut = false;

private:
    QTimer watchdog_;
};

// The sums of the demo manifest read straight from the boxes, not through the report's statement:
// the boxes of manifest 1001 either traced to a reception flagged for slaughter traceability or
// read from a plain reception.
struct Totals {
    QString boxes, gross, net;
};

QString brazilian(double value) {
    QString text = QString::number(value, 'f', 3);
    const int point = text.indexOf('.');
    QString whole = text.left(point);
    for (int i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, '.');
    return whole + ',' + text.mid(point + 1);
}

Totals manifestTotals(PGconn* connection) {
    const std::string boxes = R"sql(
        from zulka_ven.pedido p
        join zulka_ven.item_pedido ip on ip.sequencial_pedido = p.sequencial_pedido
        join zulka_ven.item_pedido_lote il on il.sequencial_item_pedido = ip.sequencial_item_pedido
        join zulka_pcp.lote_entrada l on l.id_item_pedido_lote = il.id_item_pedido_lote
        left join zulka_pcp.recepcao_item_rastreado ri on ri.id_recepcao_item_rastreado = l.id_rastreio_origem
        left join zulka_ven.recepcao_produto rp on rp.id_recepcao_produto = ri.id_recepcao_produto
        where p.sequencial_romaneio = 1001 and p.codigo_empresa = 1
          and ((l.id_rastreio_origem is not null and rp.utiliza_rastreabilidade_abate = 1)
               or (l.id_rastreio_origem is null and l.id_recepcao_origem is not null)))sql";
    return {QString::fromStdString(queryValue(connection, "select count(*)" + boxes)),
            brazilian(std::stod(queryValue(connection, "select sum(l.tara_total + il.peso)" + boxes))),
            brazilian(std::stod(queryValue(connection, "select sum(il.peso)" + boxes)))};
}

class R206EndToEnd : public testing::Test {
protected:
    void SetUp() override {
        host.emplace(database.connect());
        // What the ERP does at log-on: dates as dd/mm/yyyy, the user's company.
        execute(host->get(), "select zulka.set_nls_parameters(); select zulka.pkg_zulka__set_empresa(1)");
        library.DBSync(nullptr, host->get(), nullptr);
    }

    HostDatabase database{{"--demo"}};
    LoadedLibrary library;
    std::optional<PgConnection> host;
    QTemporaryDir folder;
};

// Picks |manifest| in the search dialog that F3 opened, by typing its number.
void pickInSearchDialog(QWidget* dialog, const QString& manifest, QStringList& listed) {
    auto* grid = child<QAbstractItemView>(dialog, "DBGrid1");
    for (int row = 0; grid && row < grid->model()->rowCount(); ++row)
        listed << grid->model()->index(row, 0).data().toString();
    auto* words = child<QLineEdit>(dialog, "Word_Search");
    ASSERT_NE(words, nullptr);
    // The dialog's keys are shortcuts: they work once it is active with the focus in the box.
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    EXPECT_TRUE(waitUntil([&] { return words->hasFocus(); }));
    zulka::test::stopIfStuck(dialog);
    QTest::keyClicks(words, manifest);
    QTest::keyClick(words, Qt::Key_Return);  // one match: confirmed at once
}

// Prints through the print dialog into |pdf|: the dialog's own print-to-file choice.
void printToFile(QWidget* dialog, const QString& pdf, QString& problem) {
    auto* printers = dialog->findChild<QComboBox*>("printers");
    auto* fileName = dialog->findChild<QLineEdit*>("filename");
    if (!printers || !fileName) {
        problem = "the print dialog has no printer list or file name";
        dialog->close();
        return;
    }
    const int toFile = printers->findText("PDF", Qt::MatchContains);
    if (toFile < 0) {
        problem = "the print dialog offers no printing to a file:";
        for (int i = 0; i < printers->count(); ++i) problem += " [" + printers->itemText(i) + "]";
        dialog->close();
        return;
    }
    printers->setCurrentIndex(toFile);
    fileName->setText(pdf);
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    QPushButton* print = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
    if (!print) {
        problem = "the print dialog has no print button";
        dialog->close();
        return;
    }
    QTest::mouseClick(print, Qt::LeftButton);
}

TEST_F(R206EndToEnd, FromTheHostToAPrintedPdfAndTheSameAnnexFromTheTool) {
    const QString printed = folder.filePath("impresso.pdf");
    QStringList listed;
    QString region, printProblem;
    std::map<QString, int> pageBoxAfter;
    const Totals expected = manifestTotals(host->get());

    Script script([&](QWidget* window) {
        typeInto(child(window, "AdrockDateTimeEdit1"), "05032024");
        QWidget* manifest = child(window, "edRomaneio");
        manifest->setFocus();
        whenModal("F_PesquisaGlobal5", [&](QWidget* dialog) { pickInSearchDialog(dialog, "1001", listed); });
        QTest::keyClick(manifest, Qt::Key_F3);
        region = child<QLabel>(window, "lbRomaneio")->text();

        typeInto(child(window, "EdtRastreabilidade"), "0042/2024");
        typeInto(child(window, "EdtDataEmissao"), "05032024");
        typeInto(child(window, "EdtCertificado"), "CSI 4321/2024-0312");
        window->grab().save(picture("r206_window.png"));

        // The preview: page through it with keys, print from it, close it with Esc.
        whenModal("F_Preview", [&](QWidget* preview) {
            auto* pageBox = child<QLineEdit>(preview, "NumEdit1");
            ASSERT_TRUE(waitUntil([&] { return pageBox->hasFocus() && pageBox->text() == "1"; }));
            preview->grab().save(picture("r206_preview.png"));
            QTest::keyClick(pageBox, Qt::Key_End, Qt::ControlModifier);
            waitUntil([&] { return pageBox->text() == "2"; });
            pageBoxAfter["Ctrl+End"] = pageBox->text().toInt();
            QTest::keyClick(pageBox, Qt::Key_Home, Qt::ControlModifier);
            waitUntil([&] { return pageBox->text() == "1"; });
            pageBoxAfter["Ctrl+Home"] = pageBox->text().toInt();
            QTest::keyClick(pageBox, Qt::Key_End);       // to the bottom of page 1
            QTest::keyClick(pageBox, Qt::Key_PageDown);  // at the bottom: the next page
            waitUntil([&] { return pageBox->text() == "2"; });
            pageBoxAfter["End, Page Down"] = pageBox->text().toInt();

            QTest::keyClick(pageBox, Qt::Key_Escape);
        });
        QTest::mouseClick(child<QToolButton>(window, "B_Visualiza"), Qt::LeftButton);

        // "&Imprime": the print dialog, printing to a file.
        whenModal([](QWidget* modal) { return modal->inherits("QPrintDialog"); },
                  [&](QWidget* dialog) { printToFile(dialog, printed, printProblem); }, "the print dialog");
        QTest::mouseClick(child<QToolButton>(window, "B_Imprime"), Qt::LeftButton);
        QTest::mouseClick(child<QToolButton>(window, "B_Sair"), Qt::LeftButton);
    });
    library.Ex_F_RRelatorioEmbarqueRastreabilidade_v2(nullptr, true);
    ASSERT_TRUE(script.finished && !script.timedOut) << "the script did not finish";

    listed.sort();
    EXPECT_EQ(listed, (QStringList{"1001", "1002"})) << "manifests of company 1 leaving on 05/03/2024";
    EXPECT_EQ(region, "Exportação - Porto de Santos");
    EXPECT_EQ(pageBoxAfter, (std::map<QString, int>{{"Ctrl+End", 2}, {"Ctrl+Home", 1}, {"End, Page Down", 2}}));
    ASSERT_TRUE(printProblem.isEmpty()) << printProblem.toStdString();
    ASSERT_TRUE(QFile::exists(printed));

    const QStringList pages = pdfText(printed, false).split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2);
    for (const QString& page : pages) {
        EXPECT_TRUE(page.contains("RELATÓRIO DE RASTREABILIDADE nº0042/2024, emitido em 05/03/2024"));
        EXPECT_TRUE(page.contains("1. Relacionado ao Relatório de Carga para Embasamento de Certificação: CSI 4321/2024-0312"));
        EXPECT_TRUE(page.contains("Responsável pelas informações prestadas: RT/CQ responsável pela emissão da DCPOA"));
    }
    EXPECT_TRUE(pages[0].contains("Página\n1") || pages[0].contains("Página 1")) << pages[0].toStdString();
    EXPECT_TRUE(pages[1].contains("Página\n2") || pages[1].contains("Página 2"));

    // Products numbered 1, 2 (repeated as 2 on the next page) and 3, in product order.
    auto headings = [](const QString& page) {
        QStringList found;
        for (const QString& line : page.split('\n'))
            if (line.startsWith("Produto ")) found << line;
        return found;
    };
    EXPECT_EQ(headings(pages[0]), (QStringList{"Produto 1: CARNE BOVINA DESOSSADA RESFRIADA - CONTRAFILÉ",
                                               "Produto 2: MIÚDO BOVINO CONGELADO - FÍGADO"}));
    EXPECT_EQ(headings(pages[1]), (QStringList{"Produto 2: MIÚDO BOVINO CONGELADO - FÍGADO",
                                               "Produto 3: CARNE SUÍNA DESOSSADA CONGELADA - LOMBO"}));
    // Both branches of the statement: boxes traced to a slaughter (with the slaughter date in
    // the code) and boxes read from their reception (the code ends after the company).
    const QString product1 = pages[0].section("Produto 2:", 0, 0);
    EXPECT_TRUE(product1.contains("BR-2577-01-240302")) << product1.toStdString();
    EXPECT_TRUE(product1.contains("BR-4321-01-240301"));
    EXPECT_TRUE(product1.contains("28/02/2024"));

    // The totals are the database's own sums; the eight footnotes close the annex.
    const QString layout = pdfText(printed, true);
    EXPECT_TRUE(layout.contains(QRegularExpression("Total\\s+" + expected.boxes + "\\s+" +
                                                   QRegularExpression::escape(expected.gross) + "\\s+" +
                                                   QRegularExpression::escape(expected.net))))
        << expected.boxes.toStdString() << " " << expected.gross.toStdString() << " " << expected.net.toStdString();
    for (int note = 1; note <= 8; ++note) EXPECT_TRUE(pages[1].contains(QString("(%1) ").arg(note))) << note;
    EXPECT_TRUE(pages[1].contains("(8) N° Volume: informar o número de caixas, sacos ou outro, relativo ao carregamento"));

    // zulka-r206 on the same manifest: the same text page for page, every word within 0.2 mm.
    const QString written = folder.filePath("ferramenta.pdf");
    QProcess tool;
    tool.start(QStringLiteral(ZULKA_R206_PROGRAM),
               {"--conninfo", QString::fromStdString(database.conninfo()), "--company", "1", "--manifest", "1001",
                "--pdf", written, "--number", "0042/2024", "--date", "05/03/2024", "--certificate", "CSI 4321/2024-0312"});
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_EQ(pdfText(written, false).split('\f', Qt::SkipEmptyParts), pages);
    const auto printedWords = pdfWords(printed);
    const auto toolWords = pdfWords(written);
    ASSERT_EQ(printedWords.size(), toolWords.size());
    double worst = 0;
    QString worstWord;
    for (std::size_t i = 0; i < printedWords.size(); ++i) {
        EXPECT_EQ(printedWords[i].page, toolWords[i].page);
        EXPECT_EQ(printedWords[i].text, toolWords[i].text);
        const double off = std::max({std::abs(printedWords[i].left - toolWords[i].left),
                                     std::abs(printedWords[i].top - toolWords[i].top)});
        if (off > worst) {
            worst = off;
            worstWord = toolWords[i].text;
        }
    }
    EXPECT_LE(worst, 0.2) << "millimetres, at \"" << worstWord.toStdString() << '"';
}

// A manifest without rows: the "no data" box, the window as it was, and zulka-r206 exits 3.
TEST_F(R206EndToEnd, AManifestWithoutRowsShowsTheNoDataBoxAndTheToolExitsThree) {
    QString told, numberAfter, titleAfter;
    Script script([&](QWidget* window) {
        typeInto(child(window, "edRomaneio"), "1002");  // company 1's, but no box loaded yet
        typeInto(child(window, "EdtRastreabilidade"), "77");
        whenModal("MessageDlg", [&](QWidget* box) {
            for (const QLabel* label : box->findChildren<QLabel*>()) told += label->text();
            box->close();
        });
        QTest::mouseClick(child<QToolButton>(window, "B_Imprime"), Qt::LeftButton);
        numberAfter = child<QLineEdit>(window, "EdtRastreabilidade")->text();
        titleAfter = window->windowTitle();
        QTest::mouseClick(child<QToolButton>(window, "B_Sair"), Qt::LeftButton);
    });
    library.Ex_F_RRelatorioEmbarqueRastreabilidade_v2(nullptr, true);
    ASSERT_TRUE(script.finished && !script.timedOut);
    EXPECT_EQ(told, "Não há dados para a Impressão do Relatório! ");
    EXPECT_EQ(numberAfter, "77");
    EXPECT_EQ(titleAfter, "R206 - Relatório de Embarque Rastreabilidade");

    QProcess tool;
    tool.start(QStringLiteral(ZULKA_R206_PROGRAM), {"--conninfo", QString::fromStdString(database.conninfo()), "--company",
                                                    "1", "--manifest", "1002", "--pdf", folder.filePath("x.pdf")});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 3);
    EXPECT_FALSE(QFile::exists(folder.filePath("x.pdf")));
}

}  // namespace
