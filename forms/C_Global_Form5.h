#pragma once

#include <QDialog>

#include "platform/ui/guarded.h"

class QFrame;
class QHBoxLayout;

// The root of the library's ordinary windows: a white tool-bar strip across the top and the
// client area below it. Layout only; every event of it and its descendants runs under the guard.
class TF_Global_Form5 : public zulka::ui::GuardedEvents<QDialog> {
    Q_OBJECT

public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

    // Where a descendant puts its controls (it gives the area a layout of its own).
    QWidget* ClientArea() const { return FClientArea; }

protected:
    // Adds |widget| to the tool bar, before |before| when given, else at the end.
    void AddToToolBar(QWidget* widget, QWidget* before = nullptr);
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Enter and Esc are the windows' own business (key preview, context-menu shortcut); the
    // dialog's default-button and Esc handling stay out of it.
    void keyPressEvent(QKeyEvent* event) override;

    QFrame* Panel_ToolBar;
    QFrame* Panel_TopToolBar;
    QFrame* ToolBar1;
    QFrame* Panel_Separator_1;
    QFrame* Bevel_Panel;

private:
    QHBoxLayout* FToolBarLayout;
    QWidget* FClientArea;
    bool FCentred = false;
};
