/*
 * A report search dialog with optional multiple selection and an optional active/inactive filter.
 * The caller fills parametrosPesquisa before Open. Open sets up the tick column and the activity
 * filter, opens the caller's statement wrapped by BaseStatement, binds the query's fields to grid
 * columns and lists them in ComboBox1, then runs the dialog modally. Every search (Localizar,
 * either checkbox, the first show) rebuilds the statement from BaseStatement. On acceptance
 * ConfirmedValues returns the display text of the ResultField column for the current row or for
 * the ticked rows, and parametrosPesquisa is reset after each use: accept, cancel or error.
 */
#include "forms/C_PesquisaGlobal5Report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "forms/InactiveRowPainter.h"
#include "forms/ReportGridModel.h"
#include "forms/SearchQuery.h"
#include "platform/db/errors.h"
#include "platform/ui/guarded.h"
#include "platform/ui/hourglass_cursor.h"
#include "platform/ui/message_box.h"
#include "platform/ui/toolbar_button.h"

using zulka::db::Variant;

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {

// The tick field's name, matched in upper case. SelField throws when the open statement has no
// field of that name.
const QString kSel = QStringLiteral("SEL");

QToolButton* tickButton(QWidget* parent, const char* name, const QString& hint,
                        QStyle::StandardPixmap picture) {
    // The buttons take no focus, so clicking them leaves the focus in the grid or the search box.
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setIcon(parent->style()->standardIcon(picture));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent)
    : TColumnSearchDialog(
          parent, QStringLiteral("&Localizar"),
          {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
           QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
           QStringLiteral(">="), QStringLiteral("<>")}) {
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    using zulka::ui::connectGuarded;
    B_Localiza = zulka::ui::makeToolbarButton(
        ToolBar1, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
        QStringLiteral("Localiza um registro"), QStyle::SP_FileDialogContentsView);
    B_Localiza->setEnabled(false);
    AddSearchButton(B_Localiza);
    connectGuarded(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
    connect(Word_Search, &QLineEdit::textChanged, B_Localiza,
            [this](const QString& text) { B_Localiza->setEnabled(!text.isEmpty()); });

    pnlAtivo = new QFrame(ClientArea());
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    auto* activeLayout = new QHBoxLayout(pnlAtivo);
    activeLayout->setContentsMargins(0, 0, 0, 0);
    activeLayout->addWidget(chkAtivos);
    activeLayout->addWidget(chkInativos);
    activeLayout->addStretch();
    ClientLayout()->addWidget(pnlAtivo);
    for (QCheckBox* box : {chkAtivos, chkInativos})
        connectGuarded(box, &QCheckBox::clicked, this, [this] { B_LocalizaClick(); });

    Query->SetCachedUpdates(true);
    GridModel = new TReportGridModel(Query, this);
    cxGrid1 = new QFrame(ClientArea());
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1DBTableView1 = new QTableView(cxGrid1);
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->setModel(GridModel);
    cxGrid1DBTableView1->setItemDelegate(new TInactiveRowPainter(GridModel, cxGrid1DBTableView1));
    cxGrid1DBTableView1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // This column is bound in BindColumns to the field named by nomeCampoAtivo and is never shown.
    cxGrid1DBTableView1->setColumnHidden(TReportGridModel::kActiveColumn, true);
    auto* gridLayout = new QVBoxLayout(cxGrid1);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(cxGrid1DBTableView1);
    AttachGrid(cxGrid1DBTableView1, cxGrid1);
    // Ticking is a click on the box itself; the other cells stay read-only.
    cxGrid1DBTableView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(Query, &QAbstractItemModel::modelReset, cxGrid1DBTableView1, [this] {
        // After each reopen with rows, the current cell is row 0, column 1: the first column after
        // the tick column.
        if (Query->RecordCount() > 0) cxGrid1DBTableView1->setCurrentIndex(GridModel->index(0, 1));
    });

    pnlMultiplasSelecao = new QFrame(ClientArea());
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    b_SelecionarTodos = tickButton(pnlMultiplasSelecao, "b_SelecionarTodos",
                                   QStringLiteral("Selecionar Todos"), QStyle::SP_DialogYesButton);
    b_DesmarcarTodos = tickButton(pnlMultiplasSelecao, "b_DesmarcarTodos", QStringLiteral("Desmarcar Todos"),
                                  QStyle::SP_DialogNoButton);
    b_InverterSelecao = tickButton(pnlMultiplasSelecao, "b_InverterSelecao",
                                   QStringLiteral("Inverter Seleção"), QStyle::SP_BrowserReload);
    auto* tickLayout = new QHBoxLayout(pnlMultiplasSelecao);
    tickLayout->setContentsMargins(0, 0, 0, 0);
    for (QToolButton* button : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao})
        tickLayout->addWidget(button);
    tickLayout->addStretch();
    ClientLayout()->addWidget(pnlMultiplasSelecao);
    connectGuarded(b_SelecionarTodos, &QToolButton::clicked, this, [this] { b_SelecionarTodosClick(); });
    connectGuarded(b_DesmarcarTodos, &QToolButton::clicked, this, [this] { b_DesmarcarTodosClick(); });
    connectGuarded(b_InverterSelecao, &QToolButton::clicked, this, [this] { b_InverterSelecaoClick(); });

    // parametrosPesquisa starts from its reset values before any caller fills it.
    ResetParametros();
}

QStringList TF_PesquisaGlobal5Report::BaseStatement() const {
    // The caller's statement becomes a derived table T. The two marker lines (indexes 3 and 4) are
    // where ReplaceSearchLine puts the search condition and where an order can go; the activity
    // condition is appended after them.
    return {QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql, QStringLiteral(") T "),
            kWhereMarker, kOrderByMarker};
}

std::unique_ptr<QStringList> TF_PesquisaGlobal5Report::Open() {
    try {
        FMultiSelect = parametrosPesquisa.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->setVisible(FMultiSelect);
        GridModel->SetTickBox(FMultiSelect);
        cxGrid1DBTableView1->setColumnHidden(TReportGridModel::kTickColumn, !FMultiSelect);
        // Example: with no field name given, a statement such as "select cod, ativo from x" turns
        // on the activity filter on ATIVO. Any occurrence of the letters ATIVO in the statement,
        // in any case, counts.
        if (parametrosPesquisa.nomeCampoAtivo.isEmpty() &&
            parametrosPesquisa.Sql.toUpper().contains(QLatin1String("ATIVO")))
            parametrosPesquisa.nomeCampoAtivo = QStringLiteral("ATIVO");
        FActiveFilter = !parametrosPesquisa.nomeCampoAtivo.isEmpty();
        pnlAtivo->setVisible(FActiveFilter);
        GridModel->SetActiveFlagInUse(FActiveFilter);

        Query->Close();
        Query->SQL() = BaseStatement();
        Query->Open();
        ShowSearchPanel(true);
        BindColumns();
        SelectPosition(ComboBox1, parametrosPesquisa.DefaultField.toInt32());
        SelectPosition(ComboBox2, parametrosPesquisa.DefaultOperator.toInt32());

        std::unique_ptr<QStringList> result;
        // Cancelling leaves |result| null. Accepting returns a list, which can be empty.
        if (exec() == QDialog::Accepted) {
            result = ConfirmedValues();
            // The reset comes only after ConfirmedValues, which still reads ResultField; a cancel
            // is reset in done.
            ResetParametros();
        }
        Query->Close();
        return result;
    } catch (...) {
        ResetParametros();
        Query->Close();
        zulka::ui::handleException(this, std::current_exception());
        return nullptr;
    }
}

void TF_PesquisaGlobal5Report::BindColumns() {
    ComboBox1->clear();
    GridModel->ClearBindings();
    int activePosition = -1;
    for (int field = 0; field < Query->FieldCount(); ++field) {
        const QString name = Query->FieldName(field);
        ComboBox1->addItem(name);
        // The upper-cased field name is compared with nomeCampoAtivo as it stands, so only an
        // upper-case nomeCampoAtivo matches.
        if (name.toUpper() == parametrosPesquisa.nomeCampoAtivo) activePosition = field;
        // Grid column 0 is the tick box: in multi-select mode it shows the first result column
        // (SEL), otherwise the result starts at grid column 1.
        const int gridColumn = FMultiSelect ? field : field + 1;
        // Example: multi-select with fields SEL, COD, NOME binds grid columns 0, 1, 2 to fields 0,
        // 1, 2; single-select with COD, NOME binds grid 1 and 2. A field that would land at
        // kActiveColumn or beyond is not bound.
        if (gridColumn < TReportGridModel::kActiveColumn) GridModel->Bind(gridColumn, field);
    }
    GridModel->Bind(TReportGridModel::kActiveColumn, activePosition);
    // Items were added in field order and none removed yet, so the field index is also the item
    // index. This keeps the active field out of the searchable columns.
    if (activePosition >= 0) ComboBox1->removeItem(activePosition);

    // Example: single-select with COD, NOME, ATIVO leaves 2 items, so grid columns 1 and 2 show
    // and 3 onward hide. Multi-select with SEL, COD, NOME counts SEL among the 3 items, which
    // makes up for SEL sitting in grid column 0.
    const int firstHidden = ComboBox1->count() + (FMultiSelect ? 0 : 1);
    for (int column = 1; column < TReportGridModel::kActiveColumn; ++column)
        cxGrid1DBTableView1->setColumnHidden(column, column >= firstHidden);

    QHeaderView* header = cxGrid1DBTableView1->horizontalHeader();
    // The count still includes SEL here in multi-select mode. Four or more items size the columns
    // to their contents; fewer stretch them across the grid, with the tick column kept to its
    // contents.
    if (ComboBox1->count() > 3) {
        header->setSectionResizeMode(QHeaderView::Interactive);
        cxGrid1DBTableView1->resizeColumnsToContents();
    } else {
        header->setSectionResizeMode(QHeaderView::Stretch);
        if (FMultiSelect)
            header->setSectionResizeMode(TReportGridModel::kTickColumn, QHeaderView::ResizeToContents);
    }
    // The first column after the tick column is kept at least 50 pixels wide.
    if (header->sectionSize(1) < 50) header->resizeSection(1, 50);

    // SEL is removed last because it had to count in firstHidden. The search runs from the end and
    // removes one item at most.
    for (int i = ComboBox1->count() - 1; i >= 0; --i)
        if (ComboBox1->itemText(i).toUpper() == kSel) {
            ComboBox1->removeItem(i);
            break;
        }
}

int TF_PesquisaGlobal5Report::SelField() const {
    const int field = Query->FieldIndex(kSel);
    if (field < 0) throw zulka::db::DatabaseError("Field 'SEL' not found");
    return field;
}

std::unique_ptr<QStringList> TF_PesquisaGlobal5Report::ConfirmedValues() {
    // Single-select takes the current row, with ResultField counted from 1 over the statement's
    // own fields.
    auto values = std::make_unique<QStringList>();
    const int resultField = parametrosPesquisa.ResultField.toInt32();
    if (!FMultiSelect) {
        if (!Query->IsEmpty()) values->append(TSearchQuery::DisplayText(CurrentValue(resultField - 1)));
        return values;
    }
    // With SEL as column 0, ResultField counts the columns after it.
    if (Query->RecordCount() == 1) {
        // A single row is returned whether or not it is ticked.
        values->append(TSearchQuery::DisplayText(Query->Value(0, resultField)));
        return values;
    }
    const int sel = SelField();
    // Only rows whose tick shows exactly "1" are collected, in row order. No ticks give an empty
    // list.
    for (int row = 0; row < Query->RecordCount(); ++row)
        if (TSearchQuery::DisplayText(Query->Value(row, sel)) == QLatin1String("1"))
            values->append(TSearchQuery::DisplayText(Query->Value(row, resultField)));
    return values;
}

void TF_PesquisaGlobal5Report::B_LocalizaClick() {
    // With the filter on and both boxes clear, only the message shows and the query keeps its
    // rows; unticking the last box from a click ends here.
    if (FActiveFilter && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        zulka::ui::MessageDlg(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
                              zulka::ui::MessageType::Information, {zulka::ui::MessageButton::OK});
        return;
    }
    {
        zulka::ui::HourglassCursor hourglass;
        // Rebuilt from the caller's statement: the previous filter and every tick go.
        QStringList lines = BaseStatement();
        // Starting from BaseStatement drops the previous search condition and every tick made so
        // far.
        ReplaceSearchLine(lines, SearchLine());
        if (FActiveFilter) {
            // After the ORDER BY marker, which carries no clause here: it extends the condition.
            const QString& flag = parametrosPesquisa.nomeCampoAtivo;
            if (chkAtivos->isChecked() && !chkInativos->isChecked())
                lines.append(" AND " + flag + " = 1 ");
            else if (chkInativos->isChecked() && !chkAtivos->isChecked())
                lines.append(" AND " + flag + " = 0 ");
            else
                lines.append(QString());
        }
        Query->SQL() = lines;
        Query->Open();
    }
    // This also runs from the first show's search, so a statement with one row confirms the dialog
    // as soon as it opens.
    if (Query->RecordCount() == 1) B_OKClick();
}

void TF_PesquisaGlobal5Report::ChangeTicks(const std::function<Variant(const Variant&)>& change) {
    // A closed query is opened first; an empty one is left untouched. SelField throws when the
    // statement has no SEL field.
    if (!Query->Active()) Query->Open();
    if (Query->IsEmpty()) return;
    Query->SetColumn(SelField(), change);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick() {
    ChangeTicks([](const Variant&) { return Variant(1); });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick() {
    ChangeTicks([](const Variant&) { return Variant(0); });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick() {
    ChangeTicks([](const Variant& tick) {
        // "0" becomes 1; any other display text, "1" included, becomes 0.
        return Variant(TSearchQuery::DisplayText(tick) == QLatin1String("0") ? 1 : 0);
    });
}

void TF_PesquisaGlobal5Report::GridDblClick() {
    if (Query->IsEmpty()) return;
    if (FMultiSelect) {
        const QModelIndex current = cxGrid1DBTableView1->currentIndex();
        // In multi-select mode the double-clicked row is ticked (row 0 when there is no current
        // cell) and joins any rows ticked earlier. With exactly one row, ConfirmedValues returns
        // that row anyway.
        Query->SetValue(current.isValid() ? current.row() : 0, SelField(), Variant(1));
    }
    B_OKClick();
}

void TF_PesquisaGlobal5Report::FormShow() {
    Word_Search->setFocus();
    Word_Search->selectAll();
    // Every use starts limited to active rows. Set quietly: the search below runs once.
    const QSignalBlocker blockInactive(chkInativos);
    const QSignalBlocker blockActive(chkAtivos);
    chkInativos->setChecked(false);
    // Every show starts from "Ativos" only, whatever the boxes showed last time.
    chkAtivos->setChecked(true);
    // After the dialog's modal loop is running, so that a single row found can confirm it.
    QTimer::singleShot(0, this, [this] { zulka::ui::guard(this, [this] { B_LocalizaClick(); }); });
}

void TF_PesquisaGlobal5Report::done(int result) {
    // Any ending other than acceptance (Cancel, Esc, the close box) resets the parameters here;
    // acceptance is reset in Open once the values have been read.
    if (result != QDialog::Accepted) ResetParametros();
    TColumnSearchDialog::done(result);
}
