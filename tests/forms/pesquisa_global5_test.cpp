// The single-pick search dialog on a real database, driven with real keys: the wrapped statement
// and its rewrites, literal matching of awkward input, automatic confirmation, sorting, and
// the failures the user can meet.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "forms/C_PesquisaGlobal5.h"
#include "forms/SearchQuery.h"
#include "platform/db/errors.h"
#include "tests/forms/search_fixture.h"

using namespace zulka::test;
using zulka::db::Variant;

namespace {

// The dialog wraps this statement as a subquery, so its leading comment and its own WHERE stay
// inside the parentheses untouched; codes below 12 give eleven rows.
const QString kClientes =
    "/*PRG# 900*/ SELECT c.codigo, c.nome, c.cidade FROM zulka_ven.cliente c WHERE c.codigo < 12";

// Fixture with one dialog reused by every Open in a test and one database shared by the suite.
class PesquisaGlobal5 : public testing::Test {
protected:
    static void SetUpTestSuite() { database = std::make_unique<SearchDatabase>(); }
    static void TearDownTestSuite() { database.reset(); }

    // Each test starts with an empty search box and upper-case matching.
    void SetUp() override {
        dialog.Word_Search->clear();
        dialog.RadioMaiuscula->setChecked(true);
    }

    // Types |text| into the search box and presses Enter, as the user searches.
    void typeSearch(const QString& text) {
        // The box is cleared with real keys so that the dialog reacts to the text change as it
        // would for a user; Enter then runs the search.
        dialog.Word_Search->setFocus();
        dialog.Word_Search->selectAll();
        QTest::keyClick(dialog.Word_Search, Qt::Key_Delete);
        typeInto(dialog.Word_Search, text);
        QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
    }
    QStringList column(int field) const {
        QStringList values;
        for (int row = 0; row < dialog.Query->rowCount(); ++row)
            values << dialog.Query->data(dialog.Query->index(row, field)).toString();
        return values;
    }
    // The query's current statement, one entry per line, including the marker comments.
    const QStringList& lines() const { return dialog.Query->SQL(); }

    static std::unique_ptr<SearchDatabase> database;
    TF_PesquisaGlobal5 dialog;
    HookMessages hook;
};
std::unique_ptr<SearchDatabase> PesquisaGlobal5::database;

TEST_F(PesquisaGlobal5, SearchesReplaceTheFilterAndKeepTheSortWhileSortsKeepTheFilter) {
    QStringList afterOpen, afterTwoSearches, afterSortThenSearch, afterSearchThenSort;
    QStringList namesAfterSort;
    bool ran = false;
    whenShown(
        &dialog,
        [&] {
            afterOpen = lines();
            EXPECT_EQ(QApplication::focusWidget(), dialog.Word_Search);
            // Searching CIDADE with the starts-with operator; two rows keep the dialog open, and
            // the second search replaces the first WHERE line rather than adding one.
            typeSearch("bovino");  // two rows: the dialog stays open
            typeSearch("pel");     // replaces the first filter
            afterTwoSearches = lines();
            // After a search with several rows the focus moves to the grid, with the first row
            // current.
            EXPECT_EQ(dialog.DBGrid1->currentIndex().row(), 0);
            EXPECT_EQ(QApplication::focusWidget(), dialog.DBGrid1);
            EXPECT_EQ(column(1), (QStringList{"100% Bovino", "1000 Bovinos"}));

            QHeaderView* header = dialog.DBGrid1->horizontalHeader();
            // A real click on the first title is followed by a direct emit for the third; the
            // later one decides the ORDER BY line.
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
            header->sectionClicked(2);  // sort by CIDADE
            // A search after a sort keeps the ORDER BY; a sort after a search keeps the WHERE.
            typeSearch("o");
            afterSortThenSearch = lines();
            clickTitle(dialog.DBGrid1, 1);
            afterSearchThenSort = lines();
            namesAfterSort = column(1);
        },
        &ran);
    // Nothing is confirmed, so Open returns Null; ran shows that the lambda ran at all.
    EXPECT_TRUE(dialog.Open(kClientes, 1, 3, 1, pgWordSearch, "").isNull());
    ASSERT_TRUE(ran);

    EXPECT_EQ(afterOpen, (QStringList{"SELECT * FROM (", kClientes, ")", "/* Clausula WHERE */",
                                      "/* Clausula ORDER BY */"}));
    EXPECT_EQ(afterTwoSearches,
              (QStringList{"SELECT * FROM (", kClientes, ")", "/* Clausula WHERE */",
                           "WHERE Upper(\"CIDADE\") LIKE 'PEL%' ", "/* Clausula ORDER BY */"}));
    EXPECT_EQ(afterSortThenSearch, (QStringList{"SELECT * FROM (", kClientes, ")", "/* Clausula WHERE */",
                                                "WHERE Upper(\"CIDADE\") LIKE 'O%' ",
                                                "/* Clausula ORDER BY */", "ORDER BY \"CIDADE\""}));
    EXPECT_EQ(afterSearchThenSort.mid(4), (QStringList{"WHERE Upper(\"CIDADE\") LIKE 'O%' ",
                                                       "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
    EXPECT_TRUE(namesAfterSort.isEmpty());  // no city starts with O
}

// Quotes, wildcards, backslashes, comment openers and accents must each match as literal text.
TEST_F(PesquisaGlobal5, TypedTextIsMatchedLiterallyAndASingleMatchIsReturnedAtOnce) {
    // Searched on NOME with "Contendo": each text is in exactly one name, so the dialog closes
    // by itself and returns that row's code.
    struct Case {
        QString typed;
        QString letterCase;
        int code;
    } const cases[] = {
        {"O'Brien", "RadioIdentico", 1},    {"100%", "RadioMaiuscula", 5},
        {"o_s", "RadioMinuscula", 7},       {"C:\\dados", "RadioIdentico", 9},
        {"-- com", "RadioMaiuscula", 10},   {"/* nota", "RadioMinuscula", 11},
        {"  São Jo  ", "RadioIdentico", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        bool ran = false;
        whenShown(
            &dialog,
            [&] {
                // The radio buttons are found by object name to choose the letter case per case.
                dialog.findChild<QRadioButton*>(c.letterCase)->setChecked(true);
                typeSearch(c.typed);
            },
            &ran);
        const Variant code = dialog.Open(kClientes, 1, 2, 3, pgWordSearch, "");
        EXPECT_TRUE(ran);
        EXPECT_EQ(code.toString(), std::to_string(c.code));
        EXPECT_TRUE(hook.messages.isEmpty()) << hook.messages.join("\n").toStdString();
    }
}

TEST_F(PesquisaGlobal5, AwkwardTextThatMatchesNothingLeavesTheStatementWhole) {
    // A lone high surrogate has no valid UTF-8 form.
    const QString lone = QString(QChar(0xD800)) + "x";  // no valid UTF-16 and so no valid UTF-8
    for (const QString& typed :
         {QString("x' OR '1'='1"), QString(10000, 'z') + "y", lone, QString("') --"), QString("%_%")}) {
        // Only the first 30 characters are traced, which keeps the 10001-character case readable.
        SCOPED_TRACE(typed.left(30).toStdString());
        int rows = -1;
        whenShown(&dialog, [&] {
            dialog.RadioIdentico->setChecked(true);
            typeSearch(typed);
            rows = dialog.Query->rowCount();
            EXPECT_TRUE(dialog.isVisible());
        });
        // Each text finds no row: the dialog stays open, Open ends with Null, and no message is
        // shown.
        EXPECT_TRUE(dialog.Open(kClientes, 1, 2, 3, pgWordSearch, "").isNull());
        EXPECT_EQ(rows, 0);
        EXPECT_TRUE(hook.messages.isEmpty()) << hook.messages.join("\n").toStdString();
    }
}

TEST_F(PesquisaGlobal5, UpperCaseChangesOnlyAsciiLettersOfTheValue) {
    QString line;
    whenShown(&dialog, [&] {
        // Upper and Lower change only ASCII letters of the typed value: "ação" becomes "AçãO" and
        // "AÇÃO" becomes "aÇÃo".
        typeSearch("ação");
        line = lineStartingWith(lines(), "WHERE");
    });
    dialog.Open(kClientes, 1, 2, 1, pgWordSearch, "");
    EXPECT_EQ(line, "WHERE Upper(\"NOME\") LIKE 'AçãO%' ");

    whenShown(&dialog, [&] {
        dialog.RadioMinuscula->setChecked(true);
        typeSearch("AÇÃO");
        line = lineStartingWith(lines(), "WHERE");
    });
    dialog.Open(kClientes, 1, 2, 1, pgWordSearch, "");
    EXPECT_EQ(line, "WHERE Lower(\"NOME\") LIKE 'aÇÃo%' ");
}

TEST_F(PesquisaGlobal5, RowIdColumnIsNeitherShownNorOffered) {
    QStringList offered;
    std::vector<bool> hidden;
    QString chosen;
    whenShown(&dialog, [&] {
        for (int i = 0; i < dialog.ComboBox1->count(); ++i) offered << dialog.ComboBox1->itemText(i);
        chosen = dialog.ComboBox1->currentText();
        for (int c = 0; c < dialog.Query->columnCount(); ++c)
            hidden.push_back(dialog.DBGrid1->isColumnHidden(c));
        clickTitle(dialog.DBGrid1, 0);  // reopened: still hidden
        EXPECT_TRUE(dialog.DBGrid1->isColumnHidden(2));
    });
    // The column named RowId is hidden from the grid and left out of the field list, so the
    // default search field 2 is NOME; a title click reloads the query and the column stays hidden.
    dialog.Open("SELECT c.codigo, c.nome, c.ctid::text AS \"RowId\" FROM zulka_ven.cliente c", 1, 2, 1,
                pgWordSearch, "");
    EXPECT_EQ(offered, (QStringList{"CODIGO", "NOME"}));
    EXPECT_EQ(chosen, "NOME");
    EXPECT_EQ(hidden, (std::vector<bool>{false, false, true}));
}

TEST_F(PesquisaGlobal5, KeysAndMouseConfirmAndCancel) {
    // Enter on the grid confirms the row under the cursor; the order field sorts at open.
    whenShown(&dialog, [&] {
        dialog.DBGrid1->setFocus();
        QTest::keyClick(dialog.DBGrid1, Qt::Key_Down);
        QTest::keyClick(dialog.DBGrid1, Qt::Key_Return);
    });
    // The padded order field is trimmed and sorts by CIDADE at open, so Down then Enter confirms
    // the second city.
    EXPECT_EQ(dialog.Open(kClientes, 3, 1, 1, pgWordSearch, " CIDADE ").toString(), "Canoas");
    EXPECT_EQ(lineStartingWith(dialog.Query->SQL(), "ORDER BY"), "ORDER BY \"CIDADE\"");

    // A double click confirms; Esc and the close box cancel.
    whenShown(&dialog, [&] {
        const QRect cell = dialog.DBGrid1->visualRect(dialog.Query->index(2, 1));
        // A double click on the third row confirms it and returns its city.
        doubleClick(dialog.DBGrid1->viewport(), cell.center());
    });
    EXPECT_EQ(dialog.Open(kClientes, 3, 1, 1, pgWordSearch, "").toString(), "Santos");
    whenShown(&dialog, [&] { QTest::keyClick(dialog.Word_Search, Qt::Key_Escape); });
    EXPECT_TRUE(dialog.Open(kClientes, 1, 1, 1, pgWordSearch, "").isNull());
    whenShown(&dialog, [&] { dialog.close(); });
    EXPECT_TRUE(dialog.Open(kClientes, 1, 1, 1, pgWordSearch, "").isNull());

    // The search button follows the text; the previous text is offered selected.
    whenShown(&dialog, [&] {
        EXPECT_TRUE(dialog.B_Localiza->isVisible());
        EXPECT_EQ(dialog.Word_Search->selectedText(), dialog.Word_Search->text());
        dialog.Word_Search->clear();
        EXPECT_FALSE(dialog.B_Localiza->isEnabled());
        QTest::keyClicks(dialog.Word_Search, "x");
        EXPECT_TRUE(dialog.B_Localiza->isEnabled());
        QTest::keyClick(dialog.Word_Search, Qt::Key_Escape);
    });
    dialog.Word_Search->setText("anterior");
    dialog.Open(kClientes, 1, 1, 1, pgWordSearch, "");

    // Confirming an empty result gives Null.
    whenShown(&dialog, [&] {
        // Enter on an empty grid confirms nothing, so Open returns Null.
        typeSearch("nenhum cliente assim");
        QTest::keyClick(dialog.DBGrid1, Qt::Key_Return);
    });
    EXPECT_TRUE(dialog.Open(kClientes, 1, 2, 3, pgWordSearch, "").isNull());
}

// pgSingle shows only the grid with OK and Cancel, and F3 does not search even with text in the
// box, so all eleven rows stay.
TEST_F(PesquisaGlobal5, PlainListShowsOnlyTheGridAndF3DoesNothing) {
    int rows = 0;
    whenShown(&dialog, [&] {
        EXPECT_FALSE(dialog.Panel1->isVisible());
        EXPECT_FALSE(dialog.B_Localiza->isVisible());
        EXPECT_TRUE(dialog.B_OK->isVisible());
        EXPECT_TRUE(dialog.B_Cancela->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), dialog.DBGrid1);
        dialog.Word_Search->setText("Cork");
        QTest::keyClick(dialog.DBGrid1, Qt::Key_F3);
        rows = dialog.Query->rowCount();
        QTest::keyClick(dialog.DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.Open(kClientes, 1, 1, 1, pgSingle, "").toString(), "1");
    EXPECT_EQ(rows, 11);
}

TEST_F(PesquisaGlobal5, FailuresAreShownAndTheDialogStaysUsable) {
    // A comparison the database rejects, then a NUL character: both shown, the dialog stays open
    // with an empty grid, and a later search works.
    int rowsAfterFailure = -1;
    // Comparing the numeric CODIGO with "abc" is rejected by the database and reported once,
    // leaving an empty grid; an ASSERT here stops only this lambda.
    whenShown(&dialog, [&] {
        dialog.ComboBox1->setCurrentIndex(0);  // CODIGO, a number
        dialog.ComboBox2->setCurrentIndex(dialog.ComboBox2->findText("<"));
        dialog.RadioIdentico->setChecked(true);
        typeSearch("abc");
        ASSERT_EQ(hook.messages.size(), 1);
        EXPECT_TRUE(dialog.isVisible());
        rowsAfterFailure = dialog.Query->rowCount();
        dialog.Word_Search->selectAll();
        // A NUL character in the text is reported as a second message, mentioning "nulo".
        typeInto(dialog.Word_Search, QString("a") + QChar(0) + "b");
        QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
        ASSERT_EQ(hook.messages.size(), 2);
        EXPECT_TRUE(hook.messages[1].contains("nulo"));
        dialog.ComboBox2->setCurrentIndex(dialog.ComboBox2->findText("="));
        // With "=" on CODIGO the single match closes the dialog and returns its second column.
        typeSearch("4");
    });
    EXPECT_EQ(dialog.Open(kClientes, 2, 1, 1, pgWordSearch, "").toString(), "ação direta");
    EXPECT_EQ(rowsAfterFailure, 0);

    // Positions outside the lists leave them without a selection; the search then fails visibly.
    hook.messages.clear();
    whenShown(&dialog, [&] {
        EXPECT_EQ(dialog.ComboBox1->currentIndex(), -1);
        EXPECT_EQ(dialog.ComboBox2->currentIndex(), -1);
        typeSearch("x");
        EXPECT_EQ(hook.messages.size(), 1);
        EXPECT_TRUE(dialog.isVisible());
    });
    // Field 0 and operator 10 are outside the lists, so both combos are left without a selection
    // and the search fails with one message.
    EXPECT_TRUE(dialog.Open(kClientes, 1, 0, 10, pgWordSearch, "").isNull());

    // A result column out of range fails on confirmation; the caller's bad statement before the
    // dialog shows.
    whenShown(&dialog, [&] {
        dialog.DBGrid1->setFocus();
        QTest::keyClick(dialog.DBGrid1, Qt::Key_Return);
    });
    // Result column 4 does not exist: confirming throws out of Open, while a statement the
    // database rejects throws before the dialog is shown, and the query is left inactive.
    EXPECT_THROW(dialog.Open(kClientes, 4, 1, 1, pgWordSearch, ""), zulka::db::DatabaseError);
    EXPECT_THROW(dialog.Open("SELECT nada FROM zulka_ven.cliente", 1, 1, 1, pgWordSearch, ""),
                 zulka::db::DatabaseError);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.Query->Active());
}

}  // namespace
