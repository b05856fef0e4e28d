#pragma once

#include <functional>

#include "forms/C_Global_Form5.h"
#include "platform/db/variant.h"

class QAction;
class QFrame;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QTableView;
class QToolButton;
class QVBoxLayout;
class TSearchQuery;

// The search dialogs' style: a plain list, or a list with the search panel.
enum pgStyle { pgSingle, pgWordSearch };

// What every search dialog shares: the OK and Cancel buttons, the hidden table button, the search
// panel with its text box, the query feeding the grid, and the keys: F3 searches, Enter confirms,
// Esc cancels, a double click in the grid confirms, Enter in the search box searches and moves to
// the grid.
class TSearchDialog : public TF_Global_Form5 {
    Q_OBJECT

public:
    // |searchCaption| is the caption of the context menu's search item.
    TSearchDialog(QWidget* parent, const QString& searchCaption);

    virtual void B_OKClick();
    virtual void B_CancelaClick();
    virtual void Pesquisar1Click();

    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QToolButton* B_Tabela;
    QFrame* Panel1;
    QLineEdit* Word_Search;
    QMenu* PopupMenu1;
    QAction* Pesquisar1;
    QAction* OK1;
    QAction* Cancela1;
    TSearchQuery* Query;

protected:
    // The search of the variant: the tool-bar button, F3, and Enter in the search box.
    virtual void Search() = 0;
    // Whether Enter pressed in |focused| belongs to the search box rather than confirming.
    virtual bool InSearchBox(QWidget* focused) const;
    // Enter in the search box: searches, then moves the focus to the grid.
    virtual void SearchFromBox();
    // Runs once each time the dialog is shown.
    virtual void FormShow() {}

    // Shows the grid (inside |container| when given) under the search panel: rows selected
    // whole, a double click runs GridDblClick.
    void AttachGrid(QTableView* grid, QWidget* container = nullptr);
    // A double click on a row of the grid: confirms.
    virtual void GridDblClick() { B_OKClick(); }
    // The plain data grid over Query, named DBGrid1, whose title clicks run |titleClick|.
    QTableView* CreateDBGrid1(std::function<void(int column)> titleClick);
    // The value of |field| (0-based) in the row under the grid's cursor; Null on an empty
    // result. A field out of range throws.
    zulka::db::Variant CurrentValue(int field) const;
    // Runs the dialog modally and calls |onConfirmed| when the user confirmed. The query is
    // closed afterwards, also on failure.
    void ExecDialog(const std::function<void()>& onConfirmed);
    // The same, returning |field| (0-based) of the confirmed row, or Null.
    zulka::db::Variant ExecAndRead(int field);
    QTableView* Grid() const { return FGrid; }
    // A context-menu item that shows |shortcut| but leaves the key to the dialog's own handling.
    static QAction* AddMenuItemKeyHandled(QMenu* menu, QWidget* owner, const QString& name,
                                          const QString& caption, const QKeySequence& shortcut,
                                          std::function<void()> handler);

    QVBoxLayout* ClientLayout() const { return FClientLayout; }
    void showEvent(QShowEvent* event) override;

private:
    bool FormKeyPress(QKeyEvent* key, QWidget* focused);

    QVBoxLayout* FClientLayout;
    QTableView* FGrid = nullptr;
};
