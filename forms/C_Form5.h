#pragma once

#include "forms/C_Global_Form5.h"

class QKeyEvent;
class QMenu;
class QToolButton;

namespace zulka::ui {
class KeyPreview;
}

// An ordinary window: the close button and menu, Esc to close from any control, and Enter as a
// move to the next field (the window previews every key).
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT

public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);

    // The window's key preview, for every key pressed in any of its controls. Enter moves to the
    // next field, except in a data grid (next column) and a multi-line text. Returns true when
    // the key was spent. A descendant calls the inherited one first.
    virtual bool FormKeyPress(QKeyEvent* Key, QWidget* Focused);

    virtual void B_SairClick();
    virtual void Sair1Click();

    QToolButton* B_Sair;
    QMenu* PopupMenu3;
    QAction* Sair1;

protected:
    // Lets the window messages already queued run once, before the window goes on. Runs in the
    // constructor; a descendant does its own creation in its constructor.
    void FormCreate();

private:
    zulka::ui::KeyPreview* FKeyPreview;
};
