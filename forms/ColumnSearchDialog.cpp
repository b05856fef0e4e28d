/*
 * Builds the column-filter panel of a search dialog: a column list, an operator list, three
 * letter-case radios and the inherited text box, laid out on a grid inside Panel1. Opening a
 * statement wraps it and fills the lists from the result's columns. A search or a sort then
 * rewrites the query's text in place and reopens it. Return in the text box runs SearchFromBox
 * through a context-menu item, and ShowSearchPanel shows or hides the panel together with its
 * tool-bar button and Pesquisar1.
 */
#include "forms/ColumnSearchDialog.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>

#include "forms/SearchQuery.h"
#include "platform/ui/hourglass_cursor.h"
#include "platform/ui/menu_shortcut.h"

TColumnSearchDialog::TColumnSearchDialog(QWidget* parent, const QString& searchCaption,
                                         const QStringList& operators)
    : TSearchDialog(parent, searchCaption) {
    // Starts empty; FillLists refills it after every open from the result's column names.
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(150);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(operators);
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    // Upper case is the default, and LetterCase also falls back to Upper when neither other radio
    // is checked.
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));

    auto* layout = new QGridLayout(Panel1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ComboBox1, 0, 0);
    layout->addWidget(ComboBox2, 0, 1);
    layout->addWidget(Word_Search, 0, 2);
    auto* letterCase = new QHBoxLayout;
    for (QRadioButton* radio : {RadioMaiuscula, RadioMinuscula, RadioIdentico}) letterCase->addWidget(radio);
    letterCase->addStretch();
    // The radios span all three grid columns on the second row; the stretch on column 2 gives the
    // spare width to the text box.
    layout->addLayout(letterCase, 1, 0, 1, 3);
    layout->setColumnStretch(2, 1);

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    // Return in the text box reaches SearchFromBox through this item, so the key stays bound to
    // the box even without a search button.
    Localizar1 =
        AddMenuItemKeyHandled(PopupMenu2, this, QStringLiteral("Localizar1"), QStringLiteral("Localizar"),
                              QKeySequence(Qt::Key_Return), [this] { SearchFromBox(); });
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Word_Search, &QWidget::customContextMenuRequested, PopupMenu2,
            [this](const QPoint& at) { PopupMenu2->popup(Word_Search->mapToGlobal(at)); });
}

void TColumnSearchDialog::AddSearchButton(QToolButton* button) {
    // Stays null until a variant adds its button, which is why ShowSearchPanel checks it before
    // toggling visibility.
    FSearchButton = button;
    AddToToolBar(button, B_Tabela);
}

bool IsRowIdColumn(const QString& fieldName) { return fieldName.toUpper() == QLatin1String("ROWID"); }

void TColumnSearchDialog::OpenWrapped(const QString& SQL, const QString& orderLine) {
    // The query is closed before its text is replaced, so the new statement is opened fresh rather
    // than over the old result.
    Query->Close();
    Query->SQL() = WrappedStatement(SQL);
    if (!orderLine.isEmpty()) Query->SQL().append(orderLine);
    Query->Open();
}

void TColumnSearchDialog::ShowSearchPanel(bool shown) {
    FPanelShown = shown;
    if (FSearchButton) FSearchButton->setVisible(shown);
    Panel1->setVisible(shown);
    Pesquisar1->setEnabled(shown);
}

void TColumnSearchDialog::FillLists(int DefaultField, int DefaultOperator, bool dropRowId) {
    ComboBox1->clear();
    int rowIdPosition = -1;
    for (int column = 0; column < Query->FieldCount(); ++column) {
        const QString name = Query->FieldName(column);
        ComboBox1->addItem(name);
        // When several columns match, the last one's position is kept.
        if (IsRowIdColumn(name)) rowIdPosition = column;
    }
    // Preselection runs before the removal, so DefaultField counts ROWID's place: with columns ID,
    // ROWID and NOME, DefaultField 3 selects NOME, which stays selected after ROWID leaves.
    SelectPosition(ComboBox1, DefaultField);
    if (dropRowId && rowIdPosition >= 0) ComboBox1->removeItem(rowIdPosition);
    SelectPosition(ComboBox2, DefaultOperator);
}

void TColumnSearchDialog::RunSearch() {
    zulka::ui::HourglassCursor hourglass;
    // The current WHERE line replaces the previous filter in the query's own text, so any order
    // line is kept.
    ReplaceSearchLine(Query->SQL(), SearchLine());
    Query->Open();
}

void TColumnSearchDialog::SortByColumn(int column) {
    zulka::ui::HourglassCursor hourglass;
    // Sorting goes by the column's field name, not its grid position.
    OrderByColumn(Query->SQL(), Query->FieldName(column));
    Query->Open();
}

TLetterCase TColumnSearchDialog::LetterCase() const {
    if (RadioMinuscula->isChecked()) return TLetterCase::Lower;
    if (RadioIdentico->isChecked()) return TLetterCase::Exact;
    return TLetterCase::Upper;
}

QString TColumnSearchDialog::SearchLine() const {
    return SearchWhereLine(ComboBox1->currentText(), LetterCase(), ComboBox2->currentText(),
                           Word_Search->text());
}

void TColumnSearchDialog::SelectPosition(QComboBox* list, int position) {
    // Converts to a 0-based index: position 1 selects index 0; 0, a negative value or count+1 give
    // -1, no selection.
    list->setCurrentIndex(position >= 1 && position <= list->count() ? position - 1 : -1);
}
