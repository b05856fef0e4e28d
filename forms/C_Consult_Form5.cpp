/*
 * Builds a consultation window on TF_Single_Form5 that adds find, detail, print and chart buttons
 * to its toolbar. Clicking a column title re-sorts the grid's query, and the print dialog is
 * created on first use. SortOnTitleClick connects the header to CliqueTitulo, which rewrites the
 * statement's ordering and reopens the query.
 */
#include "forms/C_Consult_Form5.h"

#include <QFrame>
#include <QHeaderView>
#include <QPrintDialog>
#include <QPrinter>
#include <QTableView>
#include <QToolButton>

#include <stdexcept>

#include "forms/StatementQuery.h"
#include "platform/ui/focus.h"
#include "platform/ui/guarded.h"
#include "platform/ui/hourglass_cursor.h"
#include "platform/ui/toolbar_button.h"

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent) : TF_Single_Form5(parent) {
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));

    using zulka::ui::makeToolbarButton;
    B_Localiza = makeToolbarButton(ToolBar1, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                   QStringLiteral("Localiza um registro"), QStyle::SP_FileDialogContentsView);
    b_detalhe = makeToolbarButton(ToolBar1, QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"),
                                  QStringLiteral("Exibir detalhes do item selecionado"),
                                  QStyle::SP_FileDialogDetailedView);
    b_imprime = makeToolbarButton(ToolBar1, QStringLiteral("b_imprime"), QStringLiteral("&Imprime"),
                                  QStringLiteral("Imprimir os dados da consulta"), QStyle::SP_DialogSaveButton);
    b_grafico = makeToolbarButton(ToolBar1, QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"),
                                  QStringLiteral("Exibir o gráfico da consulta"), QStyle::SP_FileDialogInfoView);
    // The chart button is created and placed but starts hidden.
    b_grafico->hide();
    // B_Sair, the divider, then the consultation buttons.
    ToolButton1 = zulka::ui::makeToolbarDivider(ToolBar1, QStringLiteral("ToolButton1"));
    // Added in this order, so the divider sits before the four buttons.
    for (QWidget* widget : std::initializer_list<QWidget*>{ToolButton1, B_Localiza, b_detalhe, b_imprime, b_grafico})
        AddToToolBar(widget);

    // Only B_Localiza is connected here; the other buttons get no handler in this class.
    zulka::ui::connectGuarded(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
}

// The dialog goes before the printer it points to.
TF_Consult_Form5::~TF_Consult_Form5() { delete FPrintDialog; }

void TF_Consult_Form5::B_LocalizaClick() { zulka::ui::takeFocusAway(this); }

void TF_Consult_Form5::CliqueTitulo(QTableView* Grid, int Column) {
    zulka::ui::HourglassCursor hourglass;
    QAbstractItemModel* model = Grid ? Grid->model() : nullptr;
    auto* query = dynamic_cast<TStatementQuery*>(model);
    // A null grid and a model that is not a TStatementQuery both end here.
    if (!query) throw std::logic_error("A grade não está ligada a uma consulta com instrução SQL.");
    QString fieldName = model->headerData(Column, Qt::Horizontal, TStatementQuery::kFieldNameRole).toString();
    // Falls back to the header caption when the column carries no field name.
    if (fieldName.isEmpty()) fieldName = model->headerData(Column, Qt::Horizontal).toString();
    OrderByColumn(query->SQL(), fieldName);
    // Reopening runs the changed statement so the grid shows the new order.
    query->Open();
}

void TF_Consult_Form5::SortOnTitleClick(QTableView* grid) {
    // The grid must not be null. Each call connects one more handler to the header.
    grid->horizontalHeader()->setSectionsClickable(true);
    zulka::ui::connectGuarded(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
                              [this, grid](int column) { CliqueTitulo(grid, column); });
}

QPrintDialog* TF_Consult_Form5::PrintDialog1() {
    if (!FPrintDialog) {
        // Printer and dialog are created together on the first call; later calls return the same
        // dialog.
        FPrinter = std::make_unique<QPrinter>();
        FPrintDialog = new QPrintDialog(FPrinter.get(), this);
        FPrintDialog->setObjectName(QStringLiteral("PrintDialog1"));
    }
    return FPrintDialog;
}
