#pragma once

#include <QStringList>
#include <memory>

#include "forms/ColumnSearchDialog.h"
#include "platform/db/variant.h"

class QCheckBox;
class TReportGridModel;

// What the caller of the multi-select dialog fills before every Open. The values here are the
// ones every reset puts back.
struct TParametrosPesquisa {
    QString Sql;
    zulka::db::Variant ResultField = 1;
    zulka::db::Variant DefaultField = 2;
    zulka::db::Variant DefaultOperator = 3;  // "Contendo"
    QString nomeCampoAtivo;                  // upper case; empty: no active-flag column
    pgStyle Style = pgWordSearch;            // not read: the search panel always shows
    bool utilizaMultiplasSelecao = false;
};

// The search dialog of report filters: like TF_PesquisaGlobal5, plus ticking several rows (a
// SEL column first in the caller's statement, ticked in the dialog's own copy only), a filter on
// an active-flag column, and inactive rows painted red.
class TF_PesquisaGlobal5Report : public TColumnSearchDialog {
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);

    TParametrosPesquisa parametrosPesquisa;

    // Shows the rows of parametrosPesquisa.Sql modally. Confirmed: a new list with the returned
    // values as text (the ticked rows' in multi-select mode, an empty list when none is ticked,
    // the only row's when there is one). Cancelled, or failed (the failure is shown): no list.
    // The parameters are reset either way.
    std::unique_ptr<QStringList> Open();

    void B_LocalizaClick();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();

    QToolButton* B_Localiza;
    QFrame* pnlAtivo;
    QCheckBox* chkAtivos;
    QCheckBox* chkInativos;
    QFrame* pnlMultiplasSelecao;
    QToolButton* b_SelecionarTodos;
    QToolButton* b_DesmarcarTodos;
    QToolButton* b_InverterSelecao;
    QFrame* cxGrid1;
    QTableView* cxGrid1DBTableView1;
    TReportGridModel* GridModel;

    void done(int result) override;

protected:
    void Search() override { B_LocalizaClick(); }
    void GridDblClick() override;
    void FormShow() override;

private:
    void ResetParametros() { parametrosPesquisa = TParametrosPesquisa{}; }
    // The wrapped statement with its markers, not yet opened.
    QStringList BaseStatement() const;
    void BindColumns();
    std::unique_ptr<QStringList> ConfirmedValues();
    int SelField() const;
    void ChangeTicks(const std::function<zulka::db::Variant(const zulka::db::Variant&)>& change);

    bool FActiveFilter = false;
    bool FMultiSelect = false;
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
