#pragma once

#include "forms/ColumnSearchDialog.h"
#include "platform/db/variant.h"

// The older single-pick search dialog: the same wrapped statement, filter and title-click sort,
// with "Contendo" first among the operators, no automatic confirmation of a single row, no
// initial order and ROWID columns shown like any other.
class TF_PesquisaGlobal2 : public TColumnSearchDialog {
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);

    // Shows the rows of |SQL| modally and returns column |ResultField| (1-based) of the row the
    // user confirms, or Null when the user cancels.
    zulka::db::Variant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                            pgStyle Style);

    void B_PesquisaClick();
    void DBGrid1TitleClick(int Column);

    QToolButton* B_Pesquisa;
    QTableView* DBGrid1;

protected:
    void Search() override { B_PesquisaClick(); }
    // Enter anywhere in the search panel searches.
    bool InSearchBox(QWidget* focused) const override;
    void FormShow() override;
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
