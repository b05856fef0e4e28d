// Title clicks on a consultation grid rewrite the ORDER BY part of its query's statement.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include "forms/C_Consult_Form5.h"
#include "forms/StatementQuery.h"
#include "platform/ui/exception_hook.h"

namespace {

// The grid's query: a model with its statement lines; reopening records the statement run.
class ManifestQuery : public QStandardItemModel, public TStatementQuery {
public:
    // One row, three columns; kFieldNameRole holds the field names used in ORDER BY, and column 0
    // also gets the title "Romaneio", so the test shows the field name is used, not the title. The
    // third name has quotes, which must be doubled.
    ManifestQuery() : QStandardItemModel(1, 3) {
        const char* fields[] = {"CODIGO_ROMANEIO", "DATA_SAIDA", "REGIAO \"VENDA\""};
        for (int column = 0; column < 3; ++column)
            setHeaderData(column, Qt::Horizontal, fields[column], kFieldNameRole);
        setHeaderData(0, Qt::Horizontal, "Romaneio");
    }
    QStringList& SQL() override { return lines; }
    void Open() override {
        ++opens;
        // Counts reopenings and notes the override cursor shape during the call, -1 when none is
        // set.
        cursorDuringOpen = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : -1;
    }

    QStringList lines;
    int opens = 0;
    int cursorDuringOpen = -1;
};

void clickTitle(QTableView* grid, int column) {
    QHeaderView* header = grid->horizontalHeader();
    const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
}

// SortOnTitleClick hooks the grid's title clicks into the form; the form is shown so the header
// has the geometry that clickTitle needs.
struct ConsultWithGrid {
    ConsultWithGrid() {
        grid = new QTableView(form.ClientArea());
        auto* layout = new QVBoxLayout(form.ClientArea());
        layout->addWidget(grid);
        grid->setModel(&query);
        form.SortOnTitleClick(grid);
        form.resize(600, 300);
        form.show();
    }
    TF_Consult_Form5 form;
    ManifestQuery query;
    QTableView* grid;
};

TEST(CliqueTitulo, TwoTitleClicksLeaveExactlyOneOrderBy) {
    ConsultWithGrid consult;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&consult.form));
    consult.query.lines = QStringList{"/*PRG# 351*/", "SELECT * FROM zulka.romaneio r", "WHERE r.codigo_empresa = :empresa"};

    clickTitle(consult.grid, 0);
    // The first click adds the WHERE and ORDER BY markers, then an ORDER BY on the field name
    // after them.
    EXPECT_EQ(consult.query.lines, (QStringList{"/*PRG# 351*/", "SELECT * FROM zulka.romaneio r",
                                                "WHERE r.codigo_empresa = :empresa", "/* Clausula WHERE */",
                                                "/* Clausula ORDER BY */", "ORDER BY \"CODIGO_ROMANEIO\""}));
    clickTitle(consult.grid, 2);
    // The second click replaces the ORDER BY rather than adding one, with no duplicate markers.
    EXPECT_EQ(consult.query.lines.filter("ORDER BY \"").size(), 1);
    EXPECT_EQ(consult.query.lines.filter("/* Clausula ORDER BY */").size(), 1);
    EXPECT_EQ(consult.query.lines.filter("/* Clausula WHERE */").size(), 1);
    // The name REGIAO "VENDA" is quoted with its inner quotes doubled.
    EXPECT_EQ(consult.query.lines.back(), "ORDER BY \"REGIAO \"\"VENDA\"\"\"");
    // Each title click reopens the query once, with the wait cursor set during Open and removed
    // afterwards.
    EXPECT_EQ(consult.query.opens, 2);
    EXPECT_EQ(consult.query.cursorDuringOpen, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(CliqueTitulo, ReplacesWhatFollowsTheLastOrderByMarker) {
    QStringList lines{"SELECT * FROM (", "SELECT 1 a FROM dual", ") x", "/* Clausula WHERE */", "WHERE a = 1",
                      "/* Clausula ORDER BY */", "ORDER BY \"A\" DESC", "-- trailing"};
    // Everything after the last ORDER BY marker, including the old order line and the trailing
    // comment, becomes a single ORDER BY "B".
    OrderByColumn(lines, "B");
    EXPECT_EQ(lines, (QStringList{"SELECT * FROM (", "SELECT 1 a FROM dual", ") x", "/* Clausula WHERE */",
                                  "WHERE a = 1", "/* Clausula ORDER BY */", "ORDER BY \"B\""}));
}

TEST(CliqueTitulo, AGridWithoutAQueryFailsToTheHook) {
    QString reported;
    const auto previous = zulka::ui::setExceptionHook(
        [&](QObject*, const std::exception& E) { reported = QString::fromUtf8(E.what()); });
    TF_Consult_Form5 form;
    // A plain model is not a TStatementQuery, so the title click fails and the failure goes to the
    // hook.
    QStandardItemModel plain(1, 2);
    auto* grid = new QTableView(form.ClientArea());
    grid->setModel(&plain);
    form.SortOnTitleClick(grid);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    clickTitle(grid, 1);
    // The previous hook is restored before the checks, so a failing check does not leave this
    // test's hook set; the cursor is gone even after the failure.
    zulka::ui::setExceptionHook(previous);
    EXPECT_FALSE(reported.isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
