/*
 * Turns the tool-bar root window into an ordinary window: a normal window frame with a minimize
 * button, a close button on the tool bar, a context menu whose Esc shortcut leads to that button,
 * and a key preview that sends every key through FormKeyPress. The button and the menu item close
 * through one path, so a descendant that overrides B_SairClick covers both.
 */
#include "forms/C_Form5.h"

#include <QCoreApplication>
#include <QFrame>
#include <QMenu>
#include <QToolButton>

#include "platform/ui/enter_as_tab.h"
#include "platform/ui/guarded.h"
#include "platform/ui/key_preview.h"
#include "platform/ui/menu_shortcut.h"
#include "platform/ui/toolbar_button.h"

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent) {
    // These flags replace the fixed-size dialog flags that TF_Global_Form5's constructor set just
    // before.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);

    B_Sair = zulka::ui::makeToolbarButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                          QStringLiteral("Fechar a tela"), QStyle::SP_DialogCloseButton);
    AddToToolBar(B_Sair);
    zulka::ui::connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = zulka::ui::addMenuItem(PopupMenu3, this, QStringLiteral("Sair1"), QStringLiteral("&Sair"),
                                   QKeySequence(Qt::Key_Escape), [this] { Sair1Click(); });
    zulka::ui::setContextMenu(this, PopupMenu3);

    // The lambda calls the virtual FormKeyPress when a key arrives, after construction has
    // finished, so a descendant's override receives the key.
    FKeyPreview = new zulka::ui::KeyPreview(this, [this](QKeyEvent* key, QWidget* focused) {
        return FormKeyPress(key, focused);
    });
    FormCreate();
}

// Runs from this class's constructor, before any descendant's constructor body, so a descendant's
// own setup comes after it.
void TF_Single_Form5::FormCreate() { QCoreApplication::processEvents(); }

bool TF_Single_Form5::FormKeyPress(QKeyEvent* Key, QWidget* Focused) { return zulka::ui::enterAsTab(Key, Focused); }

void TF_Single_Form5::B_SairClick() { close(); }

void TF_Single_Form5::Sair1Click() { B_Sair->click(); }
