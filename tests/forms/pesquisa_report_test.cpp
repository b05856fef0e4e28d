// The multi-select search dialog of report filters on a real database, with real keys and
// clicks: ticked codes returned, the active-flag filter, inactive rows painted red, and the
// parameter record reset after every use.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "forms/C_PesquisaGlobal5Report.h"
#include "forms/ReportGridModel.h"
#include "forms/SearchQuery.h"
#include "tests/forms/search_fixture.h"

using namespace zulka::test;

namespace {

// SEL first, the active flag last, as the callers write them.
const QString kTicking =
    "SELECT 0 AS SEL, c.codigo, c.nome, c.ativo FROM zulka_ven.cliente c WHERE c.codigo < 12 ORDER BY "
    "c.codigo";

// Each test gets a new fixture object and so a new dialog, while the database is static and shared
// by the whole suite.
class PesquisaReport : public testing::Test {
protected:
    // Built once for the suite, so every test searches the same rows; TearDownTestSuite frees it
    // after the last test.
    static void SetUpTestSuite() { database = std::make_unique<SearchDatabase>(); }
    static void TearDownTestSuite() { database.reset(); }

    // The search that runs on show filters by this text, as the test at 154 shows, so each test
    // starts with no filter.
    void SetUp() override { dialog.Word_Search->clear(); }

    // The dialog resets these parameters after every Open, as the tests check afterwards, so fill
    // must come before each Open. resultField is the grid column whose values are returned: with 1
    // the tests get codes, and with 2 on a query without SEL they get names.
    void fill(const QString& sql, bool multi, int resultField = 1) {
        dialog.parametrosPesquisa.Sql = sql;
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = multi;
        dialog.parametrosPesquisa.ResultField = resultField;
    }
    QTableView* grid() const { return dialog.cxGrid1DBTableView1; }
    // Clicks the centre of the row's tick cell so the dialog's own mouse handling toggles it; the
    // row must be on screen for visualRect to give a usable cell.
    void clickTick(int row) {
        const QRect cell = grid()->visualRect(dialog.GridModel->index(row, TReportGridModel::kTickColumn));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    QStringList gridColumn(int column) const {
        QStringList values;
        for (int row = 0; row < dialog.GridModel->rowCount(); ++row)
            values << dialog.GridModel->data(dialog.GridModel->index(row, column)).toString();
        return values;
    }
    // A null result, from a cancel or a failure, becomes {"<null>"}, so it can be told apart from
    // an empty list, which means confirmed with nothing ticked.
    static QStringList list(const std::unique_ptr<QStringList>& values) {
        return values ? *values : QStringList{"<null>"};
    }

    static std::unique_ptr<SearchDatabase> database;
    TF_PesquisaGlobal5Report dialog;
    // Records, until the fixture is destroyed, the text of every exception that reaches the hook.
    HookMessages hook;
};
std::unique_ptr<SearchDatabase> PesquisaReport::database;

TEST_F(PesquisaReport, TickColumnComesFirstAndTheTickedCodesAreReturned) {
    fill(kTicking, true);
    QStringList lines, titles;
    std::vector<bool> hidden;
    QStringList offered;
    // whenShown only arms a timer; the script runs inside the modal loop that Open at 88 starts,
    // so everything read here is checked after Open returns.
    whenShown(&dialog, [&] {
        // Waits for the search on show to finish before reading the statement and the rows.
        QTest::qWait(20);  // the search that runs on show
        lines = dialog.Query->SQL();
        for (int c = 0; c < TReportGridModel::kColumns; ++c) {
            hidden.push_back(grid()->isColumnHidden(c));
            titles << dialog.GridModel->headerData(c, Qt::Horizontal).toString();
        }
        for (int i = 0; i < dialog.ComboBox1->count(); ++i) offered << dialog.ComboBox1->itemText(i);
        EXPECT_TRUE(dialog.pnlMultiplasSelecao->isVisible());
        EXPECT_TRUE(dialog.pnlAtivo->isVisible());
        // Code 12 is left out by codigo < 12, and codes 4, 6 and 11 have ativo 0, so the default
        // active-only filter drops them.
        EXPECT_EQ(gridColumn(1), (QStringList{"1", "2", "3", "5", "7", "8", "9", "10"}));
        // Rows 0, 2 and 3 hold codes 1, 3 and 5; ticking row 3 twice leaves only codes 1 and 3
        // ticked.
        clickTick(0);
        clickTick(2);
        clickTick(3);
        clickTick(3);  // a second click unticks
        grid()->setFocus();
        QTest::keyClick(grid(), Qt::Key_Return);
    });
    EXPECT_EQ(list(dialog.Open()), (QStringList{"1", "3"}));
    // The caller's statement is wrapped as derived table T, the empty search text gives LIKE '%%'
    // on NOME, and the active filter follows the ORDER BY marker.
    EXPECT_EQ(lines, (QStringList{"SELECT T.*  FROM (", kTicking, ") T ", "/* Clausula WHERE */",
                                  "WHERE Upper(\"NOME\") LIKE '%%' ", "/* Clausula ORDER BY */",
                                  " AND ATIVO = 1 "}));
    // Only the tick, CODIGO and NOME columns show; ATIVO at column 3 and the unused columns after
    // it are hidden.
    EXPECT_EQ(hidden,
              (std::vector<bool>{false, false, false, true, true, true, true, true, true, true, true}));
    EXPECT_EQ(titles.mid(0, 3), (QStringList{"", "CODIGO", "NOME"}));
    // The search-field box offers only the visible fields, neither SEL nor ATIVO.
    EXPECT_EQ(offered, (QStringList{"CODIGO", "NOME"}));
    // The parameters are back to their defaults, and nothing was written to the database.
    EXPECT_TRUE(dialog.parametrosPesquisa.Sql.isEmpty());
    EXPECT_FALSE(dialog.parametrosPesquisa.utilizaMultiplasSelecao);
    EXPECT_EQ(dialog.parametrosPesquisa.DefaultField.toInt32(), 2);
    EXPECT_EQ(dialog.parametrosPesquisa.DefaultOperator.toInt32(), 3);
    EXPECT_TRUE(dialog.parametrosPesquisa.nomeCampoAtivo.isEmpty());
    // Codes 1, 2, 3, 5, 7, 8, 9, 10 and 12 are inserted active, so an unchanged count of 9 shows
    // no row was updated.
    EXPECT_EQ(queryValue(database->connection(), "SELECT count(*) FROM zulka_ven.cliente WHERE ativo = 1"),
              "9");
    EXPECT_TRUE(hook.messages.isEmpty()) << hook.messages.join("\n").toStdString();
}

TEST_F(PesquisaReport, TickButtonsDoubleClickAndEmptyConfirmation) {
    // The eight active codes below 12, in grid order.
    const QStringList active{"1", "2", "3", "5", "7", "8", "9", "10"};
    QStringList activeButSecond = active;
    activeButSecond.removeAll("2");
    struct Case {
        const char* name;
        bool tickSecondRow;
        std::function<void(TF_PesquisaGlobal5Report&)> act;
        QStringList expected;
    } const cases[] = {
        {"all", true, [](auto& d) { d.b_SelecionarTodos->click(); }, active},
        {"all, then none: an empty list",
         false,
         [](auto& d) {
             d.b_SelecionarTodos->click();
             d.b_DesmarcarTodos->click();
         },
         {}},
        {"inverted", true, [](auto& d) { d.b_InverterSelecao->click(); }, activeButSecond},
        {"nothing ticked: an empty list", false, [](auto&) {}, {}},
    };
    // Every case reuses the same dialog, which also shows that it works again after its reset;
    // fill must therefore come first in each pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill(kTicking, true);
        whenShown(&dialog, [&] {
            QTest::qWait(20);
            // Row 1 is code 2: "all" must keep it ticked and "inverted" must untick it, giving
            // activeButSecond.
            if (c.tickSecondRow) clickTick(1);
            // Row 3 is made current so the check at 136 shows the tick buttons leave the current
            // row where it was.
            grid()->setCurrentIndex(dialog.GridModel->index(3, 1));
            c.act(dialog);
            EXPECT_EQ(grid()->currentIndex().row(), 3);
            grid()->setFocus();
            QTest::keyClick(grid(), Qt::Key_Return);
        });
        // A confirmation with nothing ticked gives an empty list, not null.
        EXPECT_EQ(list(dialog.Open()), c.expected);
    }

    // A double click ticks the row and confirms.
    fill(kTicking, true);
    whenShown(&dialog, [&] {
        QTest::qWait(20);
        clickTick(0);
        // The double click lands on row 4, code 7, which ends ticked alongside code 1 from row 0,
        // and the dialog confirms.
        doubleClick(grid()->viewport(), grid()->visualRect(dialog.GridModel->index(4, 2)).center());
    });
    EXPECT_EQ(list(dialog.Open()), (QStringList{"1", "7"}));
}

TEST_F(PesquisaReport, OneRowIsReturnedTickedOrNotAndASingleMatchConfirmsAtOnce) {
    // Only "O'Brien Carnes" matches, so the quote in the text must reach the statement quoted. A
    // single match confirms at once, which is why no script is armed, and the row is returned
    // although nothing was ticked.
    dialog.Word_Search->setText("o'brien c");
    fill(kTicking, true);
    EXPECT_EQ(list(dialog.Open()), QStringList{"1"});  // the search on show finds one row

    dialog.Word_Search->clear();
    // Without SEL or ativo columns and with multi-select off, both panels hide; ResultField 2
    // returns names instead of codes.
    fill("SELECT c.codigo, c.nome FROM zulka_ven.cliente c WHERE c.codigo < 12", false, 2);
    whenShown(&dialog, [&] {
        QTest::qWait(20);
        EXPECT_FALSE(dialog.pnlAtivo->isVisible());
        EXPECT_FALSE(dialog.pnlMultiplasSelecao->isVisible());
        EXPECT_TRUE(grid()->isColumnHidden(TReportGridModel::kTickColumn));
        // Code 6 has ativo 0 yet is found, since this query has no active column to filter on;
        // "100% Bovino" does not contain "1000".
        typeInto(dialog.Word_Search, "1000");
        QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
    });
    EXPECT_EQ(list(dialog.Open()), QStringList{"1000 Bovinos"});
}

TEST_F(PesquisaReport, ActiveFilterNeedsOneSituationAndPaintsInactiveRowsRed) {
    fill("SELECT c.codigo, c.nome, c.ativo FROM zulka_ven.cliente c WHERE c.codigo < 12 ORDER BY c.codigo",
         false);
    MessageBoxes boxes;
    QStringList inactiveCodes;
    QImage inactive, both;
    QRect selectedCell, otherCell, activeCell;
    whenShown(&dialog, [&] {
        QTest::qWait(20);
        // With neither box checked the dialog shows the warning that boxes answers and records
        // (193); the 50 ms wait lets its 10 ms timer close the box.
        QTest::mouseClick(dialog.chkAtivos, Qt::LeftButton);  // neither box checked now
        QTest::qWait(50);
        // Inactive only now: codes 4, 6 and 11, as checked at 194.
        QTest::mouseClick(dialog.chkInativos, Qt::LeftButton);
        inactiveCodes = gridColumn(1);
        // Row 0 is current and selected, row 1 is not; both cells are in the NOME column.
        selectedCell = grid()->visualRect(dialog.GridModel->index(0, 2));
        otherCell = grid()->visualRect(dialog.GridModel->index(1, 2));
        inactive = grid()->viewport()->grab().toImage();
        // Ticking Ativos again shows every row; row 1 then holds code 2, active, which must not be
        // red.
        QTest::mouseClick(dialog.chkAtivos, Qt::LeftButton);             // both: every row
        activeCell = grid()->visualRect(dialog.GridModel->index(1, 2));  // code 2, active
        both = grid()->viewport()->grab().toImage();
        // Escape cancels, so Open gives null (192) and the parameters are still reset (213).
        QTest::keyClick(grid(), Qt::Key_Escape);
    });
    EXPECT_EQ(list(dialog.Open()), QStringList{"<null>"});
    EXPECT_EQ(boxes.texts, QStringList{"Informe uma das situações, \"Ativo\" ou \"Inativo\" !"});
    EXPECT_EQ(inactiveCodes, (QStringList{"4", "6", "11"}));

    // Cells are in logical coordinates while the grabbed image has devicePixelRatio pixels per
    // unit, so each point is scaled before the pixel is read.
    const auto count = [](const QImage& image, QRect cell, auto match) {
        int found = 0;
        const qreal ratio = image.devicePixelRatio();
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                found += match(image.pixelColor(int(x * ratio), int(y * ratio)));
        return found;
    };
    const auto red = [](QColor c) { return c.red() > 150 && c.green() < 90 && c.blue() < 90; };
    const auto white = [](QColor c) { return c.red() > 240 && c.green() > 240 && c.blue() > 240; };
    const auto selection = [](QColor c) { return c == QColor(10, 36, 106); };
    ASSERT_FALSE(inactive.isNull());
    EXPECT_GT(count(inactive, otherCell, red), 5);
    // The selected inactive row shows the selection colour over more than half of its cell, with
    // white text and no red; red appears only on the unselected inactive row.
    EXPECT_GT(count(inactive, selectedCell, selection), selectedCell.width() * selectedCell.height() / 2);
    EXPECT_GT(count(inactive, selectedCell, white), 5);
    EXPECT_EQ(count(inactive, selectedCell, red), 0);
    EXPECT_EQ(count(both, activeCell, red), 0);
    EXPECT_TRUE(dialog.parametrosPesquisa.Sql.isEmpty());  // reset on cancel
}

TEST_F(PesquisaReport, FailuresAreShownAndGiveNoList) {
    // The column nada does not exist, so the search fails: one message reaches the hook, Open
    // returns null and the parameters are still reset.
    fill("SELECT nada FROM zulka_ven.cliente", true);
    EXPECT_EQ(dialog.Open(), nullptr);
    ASSERT_EQ(hook.messages.size(), 1);
    EXPECT_TRUE(dialog.parametrosPesquisa.Sql.isEmpty());

    // Multi-select without a SEL column: the tick buttons fail, and so does the confirmation.
    hook.messages.clear();
    // Multi-select on a query without SEL: the "select all" button and the confirmation each
    // report a failure, two messages in all.
    fill("SELECT c.codigo, c.nome FROM zulka_ven.cliente c", true);
    whenShown(&dialog, [&] {
        QTest::qWait(20);
        dialog.b_SelecionarTodos->click();
        EXPECT_EQ(hook.messages.size(), 1);
        grid()->setFocus();
        QTest::keyClick(grid(), Qt::Key_Return);
    });
    EXPECT_EQ(dialog.Open(), nullptr);
    EXPECT_EQ(hook.messages.size(), 2);
}

}  // namespace
