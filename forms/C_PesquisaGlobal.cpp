/*
 * A search dialog over a statement the caller writes into Query, with a WordSearch bind variable.
 * ApplyWordSearch fills that variable from the typed text, with percent signs placed by the chosen
 * radio button, and reopens. A title click rewrites the statement text through OrderedStatement
 * and puts the old text back if the new one fails to open. Open runs the dialog modally and copies
 * the fields of the current row into FResults, which GetResults then reads. FormShow shows or
 * hides the search panel according to WordSearch and opens the query once.
 */
#include "forms/C_PesquisaGlobal.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <stdexcept>
#include <string>

#include "forms/SearchCondition.h"
#include "forms/SearchQuery.h"
#include "platform/ui/guarded.h"
#include "platform/ui/hourglass_cursor.h"
#include "platform/ui/message_box.h"
#include "platform/ui/silent_abort.h"
#include "platform/ui/toolbar_button.h"

using zulka::db::Variant;

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace {

// The comment marker after ASC makes "column + kAscending" an exact text, which the next click on
// the same column looks for to switch to DESC.
const QString kAscending = QStringLiteral(" ASC /* ORDER ASC */");
const QString kDescending = QStringLiteral(" DESC /* ORDER DESC */");

}  // namespace

QString OrderedStatement(const QString& statement, const QString& column) {
    // Inner double quotes are doubled, so a"b becomes "a""b".
    const QString quoted = QLatin1Char('"') +
                           QString(column).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                           QLatin1Char('"');
    const qsizetype where = statement.indexOf(QLatin1String("where"), 0, Qt::CaseInsensitive);
    const qsizetype orderBy = statement.indexOf(QLatin1String("order by"), 0, Qt::CaseInsensitive);
    qsizetype cut = statement.size();
    if (where >= 0) cut = where;
    if (orderBy >= 0 && orderBy < cut) cut = orderBy;

    QString result = statement.left(cut);
    if (where >= 0) {
        // The condition runs up to "order by" when that comes after "where", otherwise to the end
        // of the statement.
        const qsizetype conditionEnd = orderBy > where ? orderBy : statement.size();
        // The 5 skips the word "where" itself.
        result += QStringLiteral(" where ") + statement.mid(where + 5, conditionEnd - where - 5).trimmed();
    }
    // The 8 skips "order by". The old clause is compared whole, markers included, so it matches
    // |quoted| only when no ASC or DESC follows the column.
    const QString oldOrder = orderBy >= 0 ? statement.mid(orderBy + 8).trimmed() : QString();
    if (oldOrder == quoted) return result;
    const bool wasAscending = statement.contains(quoted + kAscending);
    return result + QStringLiteral(" order by ") + quoted + (wasAscending ? kDescending : kAscending);
}

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent) : TSearchDialog(parent, QStringLiteral("&Pesquisar")) {
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    B_Pesquisa =
        zulka::ui::makeToolbarButton(ToolBar1, QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"),
                                     QString(), QStyle::SP_FileDialogContentsView);
    AddToToolBar(B_Pesquisa, B_Tabela);
    zulka::ui::connectGuarded(B_Pesquisa, &QToolButton::clicked, this, [this] { B_PesquisaClick(); });

    RadioButton1 = new QRadioButton(QStringLiteral("Conteúdo"), Panel1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Iniciado por"), Panel1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3 = new QRadioButton(QStringLiteral("Finalizado por"), Panel1);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    Word_Search->setText(QStringLiteral("%"));
    auto* layout = new QHBoxLayout(Panel1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Word_Search, 1);
    for (QRadioButton* radio : {RadioButton1, RadioButton2, RadioButton3}) layout->addWidget(radio);

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Pesquisar2 =
        AddMenuItemKeyHandled(PopupMenu2, this, QStringLiteral("Pesquisar2"), QStringLiteral("&Localizar"),
                              QKeySequence(Qt::Key_Return), [this] { SearchFromBox(); });
    Panel1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Panel1, &QWidget::customContextMenuRequested, PopupMenu2,
            [this](const QPoint& at) { PopupMenu2->popup(Panel1->mapToGlobal(at)); });

    DBGrid1 = CreateDBGrid1([this](int column) { DBGrid1TitleClick(column); });
}

Variant TF_PesquisaGlobal::Open() {
    Variant result;
    // The callback clears FResults and, unless the query has no rows, copies every field of the
    // current row. When it finds no rows, |result| stays default-constructed.
    ExecDialog([&] {
        FResults.clear();
        if (Query->IsEmpty()) return;
        for (int field = 0; field < Query->FieldCount(); ++field) FResults.push_back(CurrentValue(field));
        // ResultField is 1-based, so ResultField 1 reads field 0.
        result = CurrentValue(ResultField - 1);
    });
    return result;
}

Variant TF_PesquisaGlobal::GetResults(int index) const {
    // Only 1 through FResults.size() is accepted. With 3 stored fields, an index of 0 or 4 throws
    // out_of_range, and so does any index before the first confirmation or after one on an empty
    // query.
    if (index < 1 || index > static_cast<int>(FResults.size()))
        throw std::out_of_range("Coluna " + std::to_string(index) + " fora do resultado da pesquisa.");
    return FResults[static_cast<std::size_t>(index - 1)];
}

void TF_PesquisaGlobal::ApplyWordSearch() {
    // Example: typed " abc " with "Iniciado por" checked gives "ABC%". Empty text with "Conteúdo"
    // checked gives "%%".
    const QString text = AsciiUpper(Word_Search->text().trimmed());
    QString pattern = text;
    if (RadioButton1->isChecked())
        pattern = QLatin1Char('%') + text + QLatin1Char('%');
    else if (RadioButton2->isChecked())
        pattern = text + QLatin1Char('%');
    else
        pattern = QLatin1Char('%') + text;
    Query->ParamByName(QStringLiteral("WordSearch")).setAsString(pattern.toStdString());
    Query->Open();
}

void TF_PesquisaGlobal::B_PesquisaClick() {
    zulka::ui::HourglassCursor hourglass;
    ApplyWordSearch();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(int Column) {
    zulka::ui::HourglassCursor hourglass;
    const QStringList previous = Query->SQL();
    // The statement lines are joined with newlines, rewritten and stored back as a single line.
    Query->SQL() = QStringList{OrderedStatement(previous.join(QLatin1Char('\n')), Query->FieldName(Column))};
    try {
        Query->Open();
    } catch (...) {
        zulka::ui::MessageDlg(QStringLiteral("Erro no filtro!"), zulka::ui::MessageType::Error,
                              {zulka::ui::MessageButton::OK});
        Query->SQL() = previous;
        Query->Open();
        zulka::ui::abortSilently();
    }
}

bool TF_PesquisaGlobal::InSearchBox(QWidget* focused) const {
    // True only for a control inside Panel1, not for the panel itself.
    return focused && focused != Panel1 && Panel1->isAncestorOf(focused);
}

void TF_PesquisaGlobal::FormShow() {
    // The text is cleared on every show, so the first ApplyWordSearch gets a pattern built from
    // empty text ("%%" with "Conteúdo"). It runs even when the panel is hidden. The radio choice
    // is not reset between shows.
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    B_Pesquisa->setVisible(WordSearch);
    Pesquisar1->setEnabled(WordSearch);
    ApplyWordSearch();
    if (WordSearch)
        Word_Search->setFocus();
    else
        DBGrid1->setFocus();
}
