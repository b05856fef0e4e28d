/*
 * Base of the search dialogs. It builds the toolbar buttons, the search panel, the context menu
 * with F3, Enter and Esc, and a key preview that routes Enter. Subclasses supply Search and add a
 * grid through CreateDBGrid1 or AttachGrid, which also records it as the grid whose cursor
 * CurrentValue reads. ExecDialog and ExecAndRead run the dialog modally, read from Query while it
 * is still open, then close Query.
 */
#include "forms/SearchDialog.h"

#include <QAction>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "forms/SearchQuery.h"
#include "platform/ui/guarded.h"
#include "platform/ui/key_preview.h"
#include "platform/ui/menu_shortcut.h"
#include "platform/ui/toolbar_button.h"

using zulka::ui::connectGuarded;

TSearchDialog::TSearchDialog(QWidget* parent, const QString& searchCaption) : TF_Global_Form5(parent) {
    setWindowTitle(QStringLiteral("Pesquisa "));
    // Application-modal, so the rest of the program waits until the dialog closes.
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    resize(640, 420);

    using zulka::ui::makeToolbarButton;
    B_OK = makeToolbarButton(ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"), QString(),
                             QStyle::SP_DialogOkButton);
    B_Cancela = makeToolbarButton(ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"),
                                  QString(), QStyle::SP_DialogCancelButton);
    B_Tabela = makeToolbarButton(ToolBar1, QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"), QString(),
                                 QStyle::SP_FileDialogListView);
    // The table button is created and placed on the toolbar but kept hidden.
    B_Tabela->hide();
    for (QWidget* button : {B_OK, B_Cancela, B_Tabela}) AddToToolBar(button);
    connectGuarded(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    connectGuarded(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });

    // Query is a child of the dialog, so Qt deletes it together with the dialog.
    Query = new TSearchQuery(this);
    Query->setObjectName(QStringLiteral("Query"));

    Panel1 = new QFrame(ClientArea());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));

    // The layout must exist before AttachGrid runs, which adds the grid below Panel1.
    FClientLayout = new QVBoxLayout(ClientArea());
    FClientLayout->setContentsMargins(4, 4, 4, 4);
    FClientLayout->addWidget(Panel1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = zulka::ui::addMenuItem(PopupMenu1, this, QStringLiteral("Pesquisar1"), searchCaption,
                                        QKeySequence(Qt::Key_F3), [this] { Pesquisar1Click(); });
    PopupMenu1->addSeparator();
    // Return is only displayed on this item; FormKeyPress decides between searching and triggering
    // OK1.
    OK1 = AddMenuItemKeyHandled(PopupMenu1, this, QStringLiteral("OK1"), QStringLiteral("OK"),
                                QKeySequence(Qt::Key_Return), [this] { B_OKClick(); });
    Cancela1 = zulka::ui::addMenuItem(PopupMenu1, this, QStringLiteral("Cancela1"), QStringLiteral("Cancela"),
                                      QKeySequence(Qt::Key_Escape), [this] { B_CancelaClick(); });
    zulka::ui::setContextMenu(this, PopupMenu1);

    // Every key reaches FormKeyPress along with the focused widget.
    new zulka::ui::KeyPreview(
        this, [this](QKeyEvent* key, QWidget* focused) { return FormKeyPress(key, focused); });
}

QAction* TSearchDialog::AddMenuItemKeyHandled(QMenu* menu, QWidget* owner, const QString& name,
                                              const QString& caption, const QKeySequence& shortcut,
                                              std::function<void()> handler) {
    // Enter means one thing in the search box and another elsewhere, so the dialog's key
    // handling dispatches it; the shortcut here is only shown in the menu.
    auto* action = new QAction(caption, menu);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    // WidgetShortcut makes the shortcut fire only while the menu itself has focus, so the key
    // falls to the dialog's own handling.
    action->setShortcutContext(Qt::WidgetShortcut);
    menu->addAction(action);
    connectGuarded(action, &QAction::triggered, owner, std::move(handler));
    return action;
}

void TSearchDialog::AttachGrid(QTableView* grid, QWidget* container) {
    FGrid = grid;
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setShowGrid(true);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The click position is in viewport coordinates and is mapped to global coordinates for the
    // popup.
    connect(grid, &QWidget::customContextMenuRequested, PopupMenu1,
            [this, grid](const QPoint& at) { PopupMenu1->popup(grid->viewport()->mapToGlobal(at)); });
    // Every row is one line high: the grid never measures rows it does not show.
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is the font height plus 6 pixels, e.g. 13 gives 19.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    QFont titleFont = grid->horizontalHeader()->font();
    titleFont.setBold(true);
    grid->horizontalHeader()->setFont(titleFont);
    connectGuarded(grid, &QAbstractItemView::doubleClicked, this, [this] { GridDblClick(); });
    // When a container is given, it takes the grid's place in the layout; stretch 1 gives it the
    // spare height.
    FClientLayout->addWidget(container ? container : grid, 1);
}

QTableView* TSearchDialog::CreateDBGrid1(std::function<void(int column)> titleClick) {
    auto* grid = new QTableView(ClientArea());
    grid->setObjectName(QStringLiteral("DBGrid1"));
    // The grid shows Query directly, so its columns are the result's fields.
    grid->setModel(Query);
    AttachGrid(grid);
    grid->horizontalHeader()->setSectionsClickable(true);
    connectGuarded(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, std::move(titleClick));
    // After every open the cursor stands on the first row.
    connect(Query, &QAbstractItemModel::modelReset, grid, [this, grid] {
        // Only a result with rows gets a current index; an empty result leaves none.
        if (Query->RecordCount() > 0) grid->setCurrentIndex(Query->index(0, 0));
    });
    return grid;
}

zulka::db::Variant TSearchDialog::CurrentValue(int field) const {
    // An empty result gives Null without touching the grid.
    if (Query->IsEmpty()) return {};
    // Without a grid or a current index, row 0 is read.
    const QModelIndex current = FGrid ? FGrid->currentIndex() : QModelIndex();
    return Query->Value(current.isValid() ? current.row() : 0, field);
}

void TSearchDialog::ExecDialog(const std::function<void()>& onConfirmed) {
    // Query is closed on both the normal and the failing path, and a failure is rethrown after
    // closing.
    try {
        if (exec() == QDialog::Accepted) onConfirmed();
    } catch (...) {
        Query->Close();
        throw;
    }
    Query->Close();
}

zulka::db::Variant TSearchDialog::ExecAndRead(int field) {
    zulka::db::Variant result;
    // The value is read inside the callback, before ExecDialog closes Query; after Close, Value
    // throws.
    ExecDialog([&] { result = CurrentValue(field); });
    return result;
}

bool TSearchDialog::InSearchBox(QWidget* focused) const { return focused == Word_Search; }

void TSearchDialog::SearchFromBox() {
    Search();
    // The focus moves only while the dialog is still visible after Search.
    if (FGrid && isVisible()) FGrid->setFocus();
}

bool TSearchDialog::FormKeyPress(QKeyEvent* key, QWidget* focused) {
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // Any modifier other than the keypad one, e.g. Shift+Enter, leaves the key unhandled.
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    if (InSearchBox(focused))
        SearchFromBox();
    else
        OK1->trigger();
    // Returning true marks the key as consumed.
    return true;
}

void TSearchDialog::B_OKClick() { accept(); }

void TSearchDialog::B_CancelaClick() { reject(); }

void TSearchDialog::Pesquisar1Click() { Search(); }

void TSearchDialog::showEvent(QShowEvent* event) {
    // The base class's show handling runs before the subclass's FormShow.
    TF_Global_Form5::showEvent(event);
    FormShow();
}
