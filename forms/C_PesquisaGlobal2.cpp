/*
 * A thin TColumnSearchDialog: it supplies the operator list with "Contendo" first, a Pesquisar
 * button and the grid, and hands searches and title clicks to the base class's RunSearch and
 * SortByColumn. Open wraps the caller's statement, shows the search panel only for pgWordSearch,
 * fills the column and operator lists only in that style, and returns the chosen column.
 */
#include "forms/C_PesquisaGlobal2.h"

#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

#include "platform/ui/guarded.h"
#include "platform/ui/toolbar_button.h"

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

// The operators appear in this order; TF_PesquisaGlobal5 lists the same operators with "Iniciado"
// first.
TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : TColumnSearchDialog(
          parent, QStringLiteral("&Pesquisar"),
          {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
           QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
           QStringLiteral(">="), QStringLiteral("<>")}) {
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    B_Pesquisa =
        zulka::ui::makeToolbarButton(ToolBar1, QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"),
                                     QString(), QStyle::SP_FileDialogContentsView);
    AddSearchButton(B_Pesquisa);
    zulka::ui::connectGuarded(B_Pesquisa, &QToolButton::clicked, this, [this] { B_PesquisaClick(); });
    DBGrid1 = CreateDBGrid1([this](int column) { DBGrid1TitleClick(column); });

    // Here the search item's menu belongs to the whole panel.
    Word_Search->setContextMenuPolicy(Qt::DefaultContextMenu);
    Panel1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Panel1, &QWidget::customContextMenuRequested, PopupMenu2,
            [this](const QPoint& at) { PopupMenu2->popup(Panel1->mapToGlobal(at)); });
}

zulka::db::Variant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField,
                                            int DefaultOperator, pgStyle Style) {
    OpenWrapped(SQL);
    ShowSearchPanel(Style == pgWordSearch);
    if (Style == pgWordSearch) FillLists(DefaultField, DefaultOperator, false);
    // The 1-based ResultField becomes a 0-based field index, so ResultField 1 reads field 0.
    return ExecAndRead(ResultField - 1);
}

void TF_PesquisaGlobal2::B_PesquisaClick() { RunSearch(); }

void TF_PesquisaGlobal2::DBGrid1TitleClick(int Column) { SortByColumn(Column); }

bool TF_PesquisaGlobal2::InSearchBox(QWidget* focused) const {
    return focused && focused != Panel1 && Panel1->isAncestorOf(focused);
}

void TF_PesquisaGlobal2::FormShow() {
    // Focus moves only when the edit would be visible within the dialog and is enabled; otherwise
    // it stays where it is.
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled()) Word_Search->setFocus();
}
