#pragma once

#include "forms/ColumnSearchDialog.h"
#include "platform/db/variant.h"

// The search dialog the reports call: a caller's SELECT statement wrapped as a derived table,
// filtered on one column, sorted by a title click, one column of the chosen row returned.
class TF_PesquisaGlobal5 : public TColumnSearchDialog {
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);

    // Shows the rows of |SQL| modally and returns column |ResultField| (1-based) of the row the
    // user confirms, or Null when the user cancels. |DefaultField| and |DefaultOperator|
    // (1-based) preselect the column and the operator; |OrderField| names the column to sort
    // by first (empty: the statement's own order). A failing statement throws before the dialog
    // shows; a |ResultField| outside the columns throws on confirmation.
    zulka::db::Variant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                            pgStyle Style, const QString& OrderField);

    // Runs the search: replaces the filter, keeps the sort, reopens; a single row found is
    // confirmed at once.
    void B_LocalizaClick();
    // Sorts by the clicked column, ascending, keeping the filter.
    void DBGrid1TitleClick(int Column);

    QToolButton* B_Localiza;
    QTableView* DBGrid1;

protected:
    void Search() override { B_LocalizaClick(); }
    void FormShow() override;

private:
    void HideRowIdColumns();
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
