/*
 * A report search dialog on TColumnSearchDialog. It lists the operators with "Iniciado" first,
 * enables Localizar only while the search text is not empty, hides the columns IsRowIdColumn
 * accepts after every reopen, and can order the first open by a named column. A search that finds
 * exactly one row confirms the dialog without a further click.
 */
#include "forms/C_PesquisaGlobal5.h"

#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

#include "forms/SearchQuery.h"
#include "platform/ui/guarded.h"
#include "platform/ui/toolbar_button.h"

using zulka::db::Variant;

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : TColumnSearchDialog(
          parent, QStringLiteral("&Localizar"),
          {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
           QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
           QStringLiteral(">="), QStringLiteral("<>")}) {
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    B_Localiza = zulka::ui::makeToolbarButton(
        ToolBar1, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
        QStringLiteral("Localiza um registro"), QStyle::SP_FileDialogContentsView);
    // Starts disabled; textChanged re-enables it, including when the text is set from code.
    B_Localiza->setEnabled(false);
    AddSearchButton(B_Localiza);
    zulka::ui::connectGuarded(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
    connect(Word_Search, &QLineEdit::textChanged, B_Localiza,
            [this](const QString& text) { B_Localiza->setEnabled(!text.isEmpty()); });

    DBGrid1 = CreateDBGrid1([this](int column) { DBGrid1TitleClick(column); });
    // Each reopen resets the model and can bring different columns, so the hidden set is worked
    // out again every time.
    connect(Query, &QAbstractItemModel::modelReset, this, [this] { HideRowIdColumns(); });
}

Variant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                 pgStyle Style, const QString& OrderField) {
    // The order field is the caller's own text, put between quotes as it stands.
    OpenWrapped(SQL, OrderField.isEmpty()
                         ? QString()
                         : QStringLiteral("ORDER BY \"") + OrderField.trimmed() + QLatin1Char('"'));
    ShowSearchPanel(Style == pgWordSearch);
    if (Style == pgWordSearch) FillLists(DefaultField, DefaultOperator, true);
    return ExecAndRead(ResultField - 1);
}

void TF_PesquisaGlobal5::HideRowIdColumns() {
    // Columns that fail the test are unhidden, so a column hidden for an earlier statement shows
    // again when its name changes.
    for (int column = 0; column < Query->columnCount(); ++column)
        DBGrid1->setColumnHidden(column, IsRowIdColumn(Query->FieldName(column)));
}

void TF_PesquisaGlobal5::B_LocalizaClick() {
    RunSearch();
    // One row found is the answer: confirmed without a further click. Two or more leave the
    // cursor on the first.
    if (Query->RecordCount() == 1) B_OKClick();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(int Column) { SortByColumn(Column); }

void TF_PesquisaGlobal5::FormShow() {
    if (SearchPanelShown()) {
        // Focus and a full selection mean the first key typed replaces the previous search text.
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}
