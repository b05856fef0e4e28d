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

#include "platform/ui/menu_shortcut.h"

TColumnSearchDialog::TColumnSearchDialog(QWidget* parent, const QString& searchCaption,
                                         const QStringList& operators)
    : TSearchDialog(parent, searchCaption) {
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(150);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(operators);
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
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
    layout->addLayout(letterCase, 1, 0, 1, 3);
    layout->setColumnStretch(2, 1);

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 =
        AddMenuItemKeyHandled(PopupMenu2, this, QStringLiteral("Localizar1"), QStringLiteral("Localizar"),
                              QKeySequence(Qt::Key_Return), [this] { SearchFromBox(); });
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Word_Search, &QWidget::customContextMenuRequested, PopupMenu2,
            [this](const QPoint& at) { PopupMenu2->popup(Word_Search->mapToGlobal(at)); });
}

void TColumnSearchDialog::AddSearchButton(QToolButton* button) { AddToToolBar(button, B_Tabela); }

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
    list->setCurrentIndex(position >= 1 && position <= list->count() ? position - 1 : -1);
}
