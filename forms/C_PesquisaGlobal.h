#pragma once

#include <vector>

#include "forms/SearchDialog.h"

class QRadioButton;

// The oldest search dialog. The caller writes the statement into Query itself, with a bind
// variable WordSearch that the typed text fills (with percent signs for the chosen match);
// the statement is never rewritten by a search. A title click rewrites its order clause, each
// click on the same column switching between ascending and descending.
class TF_PesquisaGlobal : public TSearchDialog {
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);

    // Whether the search panel shows, and the 1-based column returned; set before Open.
    bool WordSearch = false;
    int ResultField = 1;

    // Shows Query's rows modally; returns column ResultField of the confirmed row, or Null.
    zulka::db::Variant Open();
    // A column (1-based) of the row confirmed last, until the next confirmation.
    zulka::db::Variant GetResults(int index) const;

    void B_PesquisaClick();
    void DBGrid1TitleClick(int Column);

    QToolButton* B_Pesquisa;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QMenu* PopupMenu2;
    QAction* Pesquisar2;
    QTableView* DBGrid1;

protected:
    void Search() override { B_PesquisaClick(); }
    bool InSearchBox(QWidget* focused) const override;
    void FormShow() override;

private:
    // Fills WordSearch from the typed text and the chosen match, and reopens.
    void ApplyWordSearch();

    std::vector<zulka::db::Variant> FResults;
};

// The order clause a title click on |column| gives |statement|: the text before its first
// "where" and "order by" (letter case ignored), its condition, and " order by" the column
// ascending, descending when it was already ascending, or no order at all when the old clause
// was exactly that column.
QString OrderedStatement(const QString& statement, const QString& column);

extern TF_PesquisaGlobal* F_PesquisaGlobal;
