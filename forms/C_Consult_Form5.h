#pragma once

#include <memory>

#include "forms/C_Form5.h"

class QFrame;
class QPrintDialog;
class QPrinter;
class QTableView;

// A consultation window: search, details, print and chart buttons, and a ready-made title-click
// sort for its data grids.
class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT

public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr);
    ~TF_Consult_Form5() override;

    // Takes the focus away from the active control, so its exit handling (a numeric edit's range
    // check) runs first. Descendants call it first in their own handler of the button.
    virtual void B_LocalizaClick();

    // Sorts the grid's query by the clicked column: rewrites what follows the statement's ORDER BY
    // marker and reopens the query, under the hourglass. The grid's model must be a
    // TStatementQuery.
    void CliqueTitulo(QTableView* Grid, int Column);

    // Makes a click on a title of |grid| run CliqueTitulo.
    void SortOnTitleClick(QTableView* grid);

    // The printer selection dialog, made when first asked for (finding the printers takes time).
    QPrintDialog* PrintDialog1();

    QFrame* ToolButton1;
    QToolButton* B_Localiza;
    QToolButton* b_detalhe;
    QToolButton* b_imprime;
    QToolButton* b_grafico;

private:
    std::unique_ptr<QPrinter> FPrinter;
    QPrintDialog* FPrintDialog = nullptr;
};
