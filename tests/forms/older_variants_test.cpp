// The two older search dialogs, on a real database with real keys, where they differ from the
// one the reports call.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "forms/C_PesquisaGlobal.h"
#include "forms/C_PesquisaGlobal2.h"
#include "forms/SearchQuery.h"
#include "tests/forms/search_fixture.h"

using namespace zulka::test;

namespace {

// Fixture sharing one SearchDatabase across the suite, built once before the first test and
// dropped after the last; tests expect hook.messages to be empty when nothing failed.
class OlderSearchDialogs : public testing::Test {
protected:
    static void SetUpTestSuite() { database = std::make_unique<SearchDatabase>(); }
    static void TearDownTestSuite() { database.reset(); }

    // Returns the field column of every row as text, in row order.
    static QStringList column(TSearchQuery* query, int field) {
        QStringList values;
        for (int row = 0; row < query->rowCount(); ++row)
            values << query->data(query->index(row, field)).toString();
        return values;
    }

    static std::unique_ptr<SearchDatabase> database;
    HookMessages hook;
};
// The static member needs this one definition outside the class.
std::unique_ptr<SearchDatabase> OlderSearchDialogs::database;

TEST_F(OlderSearchDialogs, PesquisaGlobal2SearchesWithoutConfirmingAndShowsRowId) {
    TF_PesquisaGlobal2 dialog;
    QStringList offered, lines;
    QString operatorChosen;
    bool rowIdShown = false;
    int rowsAfterSearch = 0;
    // The lambda runs while Open's dialog is up; Open returns once Enter in the grid confirms.
    whenShown(&dialog, [&] {
        EXPECT_EQ(QApplication::focusWidget(), dialog.Word_Search);
        for (int i = 0; i < dialog.ComboBox1->count(); ++i) offered << dialog.ComboBox1->itemText(i);
        operatorChosen = dialog.ComboBox2->currentText();
        rowIdShown = !dialog.DBGrid1->isColumnHidden(2);
        // The search button is enabled even with an empty box.
        EXPECT_TRUE(dialog.B_Pesquisa->isEnabled());  // even with nothing typed
        typeInto(dialog.Word_Search, "o'brien");
        // Enter on any control of the panel searches: one row found, and the dialog stays.
        dialog.ComboBox2->setFocus();
        // Enter pressed on the operator combo runs the search without closing the dialog, and the
        // focus moves to the grid.
        QTest::keyClick(dialog.ComboBox2, Qt::Key_Return);
        rowsAfterSearch = dialog.Query->rowCount();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), dialog.DBGrid1);
        lines = dialog.Query->SQL();
        QTest::keyClick(dialog.DBGrid1, Qt::Key_Return);  // Enter in the grid confirms
    });
    // With these arguments the NOME column is searched and the first column is returned; the ROWID
    // column stays visible and is offered.
    const auto code = dialog.Open("SELECT c.codigo, c.nome, c.ctid::text AS rowid FROM zulka_ven.cliente c",
                                  1, 2, 1, pgWordSearch);
    EXPECT_EQ(code.toString(), "1");
    EXPECT_EQ(offered, (QStringList{"CODIGO", "NOME", "ROWID"}));
    EXPECT_EQ(operatorChosen, "Contendo");
    EXPECT_TRUE(rowIdShown);
    EXPECT_EQ(rowsAfterSearch, 1);
    // Skips the leading lines to compare from the WHERE marker on: the quote is doubled, the text
    // upper-cased, and "Contendo" puts % on both sides.
    EXPECT_EQ(lines.mid(3), (QStringList{"/* Clausula WHERE */", "WHERE Upper(\"NOME\") LIKE '%O''BRIEN%' ",
                                         "/* Clausula ORDER BY */"}));
    EXPECT_TRUE(hook.messages.isEmpty()) << hook.messages.join("\n").toStdString();
}

TEST_F(OlderSearchDialogs, PesquisaGlobal2PlainListAndCancel) {
    TF_PesquisaGlobal2 dialog;
    whenShown(&dialog, [&] {
        // pgSingle hides the search panel and disables the search action; Escape in the grid
        // cancels, so Open returns Null.
        EXPECT_FALSE(dialog.Panel1->isVisible());
        EXPECT_FALSE(dialog.Pesquisar1->isEnabled());
        QTest::keyClick(dialog.DBGrid1, Qt::Key_Escape);
    });
    EXPECT_TRUE(dialog.Open("SELECT codigo FROM zulka_ven.cliente", 1, 1, 1, pgSingle).isNull());
}

TEST_F(OlderSearchDialogs, PesquisaGlobalFillsItsParameterAndKeepsEveryColumnOfTheChosenRow) {
    TF_PesquisaGlobal dialog;
    // The caller's statement carries a :WordSearch parameter, which the dialog fills from the box;
    // ResultField 2 makes Open return the name.
    dialog.Query->SQL() = QStringList{"SELECT codigo, nome, cidade FROM zulka_ven.cliente",
                                      "WHERE upper(nome) LIKE :WordSearch AND codigo < 12"};
    dialog.WordSearch = true;
    dialog.ResultField = 2;
    QStringList names;
    QString shownText;
    whenShown(&dialog, [&] {
        shownText = dialog.Word_Search->text();
        // The opening fill lists all eleven clients below code 12, with the box still empty.
        EXPECT_EQ(dialog.Query->rowCount(), 11);
        EXPECT_EQ(QApplication::focusWidget(), dialog.Word_Search);
        // The padded text is matched as %BRIEN% and finds both spellings; RadioButton2 then
        // switches to a starts-with match, OB%.
        typeInto(dialog.Word_Search, "  brien ");
        QTest::keyClick(dialog.Word_Search, Qt::Key_Return);  // "Conteúdo": %BRIEN%
        names = column(dialog.Query, 1);
        dialog.RadioButton2->setChecked(true);
        dialog.Word_Search->setFocus();
        dialog.Word_Search->setText("ob");
        QTest::keyClick(dialog.Word_Search, Qt::Key_Return);  // "Iniciado por": OB%
        EXPECT_EQ(column(dialog.Query, 1), QStringList{"OBrien Frios"});
        QTest::keyClick(dialog.DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.Open().toString(), "OBrien Frios");
    EXPECT_EQ(shownText, "");
    EXPECT_EQ(names, (QStringList{"O'Brien Carnes", "OBrien Frios"}));
    // GetResults counts columns from 1 over the confirmed row; 4 is past the three columns and
    // throws.
    EXPECT_EQ(dialog.GetResults(1).toString(), "2");
    EXPECT_EQ(dialog.GetResults(3).toString(), "Dublin");
    EXPECT_THROW(dialog.GetResults(4), std::out_of_range);

    whenShown(&dialog, [&] { dialog.B_Cancela->click(); });
    EXPECT_TRUE(dialog.Open().isNull());
    // Cancelling leaves the previously confirmed row in place.
    EXPECT_EQ(dialog.GetResults(3).toString(), "Dublin");  // kept until the next confirmation
}

// Each title click rewrites the ORDER BY of the caller's statement, ASC first and then DESC, while
// the WHERE with its parameter survives; the lower-cased "where" gains one more leading space per
// rebuild.
TEST_F(OlderSearchDialogs, PesquisaGlobalTitleClicksToggleTheOrderAndKeepTheFilter) {
    TF_PesquisaGlobal dialog;
    dialog.Query->SQL() = QStringList{"SELECT codigo, cidade FROM zulka_ven.cliente",
                                      "where upper(cidade) LIKE :WordSearch order by codigo"};
    dialog.WordSearch = true;
    QStringList statements;
    QStringList ascending, descending;
    whenShown(&dialog, [&] {
        typeInto(dialog.Word_Search, "lages");
        QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
        clickTitle(dialog.DBGrid1, 0);
        statements << dialog.Query->SQL().join("\n");
        ascending = column(dialog.Query, 0);
        clickTitle(dialog.DBGrid1, 0);
        statements << dialog.Query->SQL().join("\n");
        descending = column(dialog.Query, 0);
    });
    dialog.Open();
    EXPECT_EQ(statements,
              (QStringList{
                  "SELECT codigo, cidade FROM zulka_ven.cliente\n where upper(cidade) LIKE :WordSearch "
                  "order by \"CODIGO\" ASC /* ORDER ASC */",
                  "SELECT codigo, cidade FROM zulka_ven.cliente\n  where upper(cidade) LIKE :WordSearch "
                  "order by \"CODIGO\" DESC /* ORDER DESC */",
              }));
    EXPECT_EQ(ascending, (QStringList{"10", "11"}));
    EXPECT_EQ(descending, (QStringList{"11", "10"}));
}

// Cases: no order appends ASC; a plain ORDER BY on the same column is dropped; "Where" is
// lower-cased with its spaces collapsed and another column's order replaced; a DESC marker turns
// back to ASC; a quote inside the column name is doubled.
TEST(OrderedStatement, RebuildsTheOrderClause) {
    struct Case {
        const char* statement;
        const char* column;
        const char* expected;
    } const cases[] = {
        {"SELECT a FROM t", "A", "SELECT a FROM t order by \"A\" ASC /* ORDER ASC */"},
        {"SELECT a FROM t ORDER BY \"A\"", "A", "SELECT a FROM t "},
        {"SELECT a FROM t Where  x = 1  Order By b", "A",
         "SELECT a FROM t  where x = 1 order by \"A\" ASC /* ORDER ASC */"},
        {"SELECT a FROM t order by \"A\" DESC /* ORDER DESC */", "A",
         "SELECT a FROM t  order by \"A\" ASC /* ORDER ASC */"},
        {"SELECT a FROM t order by \"B\" ASC /* ORDER ASC */", "A\"x",
         "SELECT a FROM t  order by \"A\"\"x\" ASC /* ORDER ASC */"},
    };
    for (const Case& c : cases) EXPECT_EQ(OrderedStatement(c.statement, c.column), c.expected) << c.statement;
}

// The alias contains "where", so the rebuilt text is no valid statement: the dialog reports "Erro
// no filtro!", puts the old statement back and reloads all 12 rows.
TEST_F(OlderSearchDialogs, PesquisaGlobalRestoresTheStatementWhenASortFails) {
    TF_PesquisaGlobal dialog;
    // "where" inside a column alias: the rebuilt text is no statement.
    const QStringList statement{
        "SELECT codigo AS somewhere_code FROM zulka_ven.cliente WHERE nome LIKE :WordSearch"};
    dialog.Query->SQL() = statement;
    // WordSearch false hides the search panel, leaving only the grid.
    dialog.WordSearch = false;
    MessageBoxes boxes;
    QStringList after;
    int rows = 0;
    whenShown(&dialog, [&] {
        EXPECT_FALSE(dialog.Panel1->isVisible());
        clickTitle(dialog.DBGrid1, 0);
        after = dialog.Query->SQL();
        rows = dialog.Query->rowCount();
    });
    dialog.Open();
    EXPECT_EQ(boxes.texts, QStringList{"Erro no filtro!"});
    EXPECT_EQ(after, statement);
    EXPECT_EQ(rows, 12);
    EXPECT_TRUE(hook.messages.isEmpty()) << hook.messages.join("\n").toStdString();
}

}  // namespace
