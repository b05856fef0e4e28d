#pragma once
// The preview window: a report's pages on screen with page navigation, zoom and printing. The
// pages are drawn by the report engine's viewer; this window is the frame around it.
#include "platform/report/viewer.h"
#include "platform/ui/guarded.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QMenu;
class QToolButton;
class TNumEdit;

class TF_Preview : public zulka::ui::GuardedEvents<QDialog> {
    Q_OBJECT

public:
    explicit TF_Preview(QWidget* parent = nullptr);

    // Attaches the report to the viewer and shows the window modally; returns when it closes.
    // The caller owns the report and this window, and sets the report's device to the screen.
    void Execute(zulka::report::Report* report);

    // True once the report has been produced into the viewer during the current showing.
    bool Executed = false;

    QToolButton* B_Sair;
    QToolButton* B_Imprime;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    QToolButton* SpeedButton5;
    QToolButton* SpeedButton6;
    TNumEdit* NumEdit1;
    QComboBox* AdrockComboBox1;
    zulka::report::Viewer* ppViewer1;
    QLabel* L_Status;
    QMenu* PopupMenu1;
    QAction* Imprime1;
    QAction* Irparapgina1;
    QAction* Zoom1;
    QAction* Sair1;

    void FormShow();
    void NumEdit1Enter();
    void NumEdit1Exit();
    void NumEdit1KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void ppViewer1PageChange();
    void ppViewer1StatusChange();
    void AdrockComboBox1Change();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void B_ImprimeClick();
    void B_SairClick();
    void Imprime1Click();
    void Irparapgina1Click();
    void Zoom1Click();
    void Sair1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeToolBar();
    QWidget* makePagination(QWidget* parent);
    QWidget* makeZoom(QWidget* parent);
    QWidget* makeStatusLine();
    void makePopupMenu();
};

// The window being shown by a report window's preview, while it is shown.
extern TF_Preview* F_Preview;
