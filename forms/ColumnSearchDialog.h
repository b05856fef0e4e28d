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
    // Selects the 1-based |position| of |list|; a position outside it leaves no selection.
    static void SelectPosition(QComboBox* list, int position);
};
