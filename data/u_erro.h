#pragma once

#include <QDialog>
#include <QString>
#include <deque>
#include <exception>
#include <string>

#include "data/inconsistency_list.h"

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;

// The message window every failure of the library ends in. Translate, the application's
// exception hook once the host has handed its session over, asks the database to turn the raw
// error text into a message for the user and shows that, keeping the raw text as the technical
// message the user can copy. An error of the online accounting (marker "CTB_ONLINE") instead has
// the database record its inconsistencies, lists them and clears them again.
//
// The window is where failures end, so it does not send its own to the hook: a failure of its
// events is logged, and Translate never throws.
class TF_Erro : public QDialog {
    Q_OBJECT

public:
    explicit TF_Erro(QWidget* parent = nullptr);
    ~TF_Erro() override;

    // The application exception hook. Sender is not used. Never throws; an exception that
    // arrives while the window shows another one is shown after it, in turn.
    void Translate(QObject* Sender, const std::exception& E) noexcept;

    // Closes the window (OK); also the handler of Fechar1.
    void SpeedButton1Click();
    // Puts the shown and the technical message on the clipboard, under their headers.
    void Copiarinformaestcnicas1Click();

    // How the accounting branch makes its list window. Without one the inconsistencies are
    // still recorded and cleared, but not shown.
    void SetInconsistencyListFactory(TInconsistencyListFactory factory);

    // The text Copiarinformaestcnicas1Click puts on the clipboard.
    QString TechnicalInformation() const;

    QLabel* Image1;
    QLabel* Image2;
    QPlainTextEdit* Memo1;
    QToolButton* SpeedButton1;
    QMenu* PopupMenu1;
    QAction* Copiarinformaestcnicas1;
    QAction* Fechar1;
    QString sMensagemTecnica;

protected:
    bool event(QEvent* e) override;

private:
    void Handle(const std::string& message);
    void ShowMessage(const std::string& message);
    void HandleAccountingError();
    void ShowModal();

    TInconsistencyListFactory FInconsistencyList;
    std::deque<std::string> FPending;
    bool FHandling = false;
    bool FShowing = false;
};

extern TF_Erro* F_Erro;
