#pragma once

#include "forms/SearchCondition.h"
#include "forms/SearchDialog.h"

class QComboBox;
class QRadioButton;

// A search dialog whose panel filters one column of the result: the column list, the operator
// list, the letter-case choice and the text box. A search rewrites the line after the
// statement's WHERE marker and reopens the query.
class TColumnSearchDialog : public TSearchDialog {
    Q_OBJECT

public:
    // |operators| in the order of the operator list; the search button is made by the variant.
    TColumnSearchDialog(QWidget* parent, const QString& searchCaption, const QStringList& operators);

    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    QMenu* PopupMenu2;
    QAction* Localizar1;

    // The WHERE line for the chosen column, operator, letter case and typed text.
    QString SearchLine() const;

protected:
    TLetterCase LetterCase() const;
    // Puts |button| on the tool bar after OK and Cancel, as the search button.
    void AddSearchButton(QToolButton* button);

    // Wraps the caller's |SQL| as a derived table, adds |orderLine| when it is not empty, and
    // opens it.
    void OpenWrapped(const QString& SQL, const QString& orderLine = {});
    // Shows or hides the search panel with its tool-bar button and F3.
    void ShowSearchPanel(bool shown);
    bool SearchPanelShown() const { return FPanelShown; }
    // Fills the column list with the result's columns and preselects the 1-based positions.
    // With |dropRowId| a column named ROWID (any letter case; the last such) leaves the list
    // after the preselection.
    void FillLists(int DefaultField, int DefaultOperator, bool dropRowId);
    // Replaces the filter by the current search line and reopens, under the hourglass.
    void RunSearch();
    // Sorts ascending by |column|, keeping the filter, under the hourglass.
    void SortByColumn(int column);
    // Selects the 1-based |position| of |list|; a position outside it leaves no selection.
    static void SelectPosition(QComboBox* list, int position);

private:
    QToolButton* FSearchButton = nullptr;
    bool FPanelShown = false;
};

// Whether a result column is the database's row address, which the dialogs never show.
bool IsRowIdColumn(const QString& fieldName);
