#include "forms/C_PesquisaGlobal5.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

#include "forms/SearchQuery.h"
#include "platform/ui/guarded.h"
#include "platform/ui/hourglass_cursor.h"
#include "platform/ui/toolbar_button.h"

using zulka::db::Variant;

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

namespace {

const QString kRowId = QStringLiteral("ROWID");

}  // namespace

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
    B_Localiza->setEnabled(false);
    AddSearchButton(B_Localiza);
    zulka::ui::connectGuarded(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
    connect(Word_Search, &QLineEdit::textChanged, B_Localiza,
            [this](const QString& text) { B_Localiza->setEnabled(!text.isEmpty()); });

    DBGrid1 = new QTableView(ClientArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(Query);
    AttachGrid(DBGrid1);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    zulka::ui::connectGuarded(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                              [this](int column) { DBGrid1TitleClick(column); });
    connect(Query, &QAbstractItemModel::modelReset, this, [this] { HideRowIdColumns(); });
}

Variant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                 pgStyle Style, const QString& OrderField) {
    Query->Close();
    Query->SQL() = WrappedStatement(SQL);
    if (!OrderField.isEmpty())
        Query->SQL().append(QStringLiteral("ORDER BY \"") + OrderField.trimmed() + QLatin1Char('"'));
    Query->Open();

    FPanelShown = Style == pgWordSearch;
    B_Localiza->setVisible(FPanelShown);
    Panel1->setVisible(FPanelShown);
    Pesquisar1->setEnabled(FPanelShown);
    if (FPanelShown) {
        ComboBox1->clear();
        int rowIdPosition = -1;
        for (int column = 0; column < Query->FieldCount(); ++column) {
            const QString name = Query->FieldName(column);
            ComboBox1->addItem(name);
            if (name.toUpper() == kRowId) rowIdPosition = column;
        }
        SelectPosition(ComboBox1, DefaultField);
        if (rowIdPosition >= 0) ComboBox1->removeItem(rowIdPosition);
        SelectPosition(ComboBox2, DefaultOperator);
    }

    Variant result;
    try {
        if (exec() == QDialog::Accepted && !Query->IsEmpty()) {
            const QModelIndex current = DBGrid1->currentIndex();
            result = Query->Value(current.isValid() ? current.row() : 0, ResultField - 1);
        }
    } catch (...) {
        Query->Close();
        throw;
    }
    Query->Close();
    return result;
}

void TF_PesquisaGlobal5::HideRowIdColumns() {
    for (int column = 0; column < Query->columnCount(); ++column)
        DBGrid1->setColumnHidden(column, Query->FieldName(column).toUpper() == kRowId);
    if (Query->RecordCount() > 0) DBGrid1->setCurrentIndex(Query->index(0, 0));
}

void TF_PesquisaGlobal5::B_LocalizaClick() {
    {
        zulka::ui::HourglassCursor hourglass;
        ReplaceSearchLine(Query->SQL(), SearchLine());
        Query->Open();
    }
    // One row found is the answer: confirmed without a further click. Two or more leave the
    // cursor on the first.
    if (Query->RecordCount() == 1) B_OKClick();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(int Column) {
    zulka::ui::HourglassCursor hourglass;
    OrderByColumn(Query->SQL(), Query->FieldName(Column));
    Query->Open();
}

void TF_PesquisaGlobal5::FormShow() {
    if (FPanelShown) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}
