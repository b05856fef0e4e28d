#pragma once
// The base of every report window: the tool bar with preview, print and close, Enter as a move
// to the next field, and guards that turn the preview and print buttons into safe actions that a
// nested message loop cannot run twice.
#include "platform/ui/guarded.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class QKeyEvent;
class QPrintDialog;
class QPrinter;
class QToolButton;
class QFrame;
class TXLSFile;

namespace zulka::db {
class Query;
}
namespace zulka::report {
class Report;
}
namespace zulka::ui {
class WindowTranslator;
class KeyPreview;
}

class TF_Print_Form5 : public zulka::ui::GuardedEvents<QDialog> {
    Q_OBJECT

public:
    using TNotifyEvent = std::function<void(QObject* Sender)>;

    // The click handlers a derived window binds to "&Visualiza" and "&Imprime" in its own
    // definition; an empty one leaves the base's handler of that button bound.
    struct ButtonBindings {
        TNotifyEvent B_VisualizaClick;
        TNotifyEvent B_ImprimeClick;
    };

    // The plain report window, captioned "Relatorio" in the active language.
    explicit TF_Print_Form5(QWidget* parent = nullptr);
    ~TF_Print_Form5() override;

    QFrame* Panel_ToolBar;
    QToolButton* B_Visualiza;
    QToolButton* B_Imprime;
    QToolButton* B_Exportar;
    QToolButton* B_Envia;
    QToolButton* B_Sair;
    QFrame* ToolButton6;  // the divider after the last button
    zulka::ui::WindowTranslator* siLang_F_Print_Form5;

    // Public fields for derived windows; nothing in the base reads them.
    zulka::db::Query* MainTable = nullptr;
    zulka::report::Report* ppRelatorio = nullptr;
    int QuantidadeColunas = 0;
    int forma_exportar = 0;
    QString caminho;

    // Where a derived window puts its parameter controls (it gives the area a layout).
    QWidget* ClientArea() const { return FClientArea; }

    virtual void FormShow();
    // Enter moves to the next field, except in a data grid (next column) and a multi-line text.
    // Returns true when the key was spent.
    virtual bool FormKeyPress(QKeyEvent* Key, QWidget* Focused);
    virtual void B_VisualizaClick(QObject* Sender);
    virtual void B_ImprimeClick(QObject* Sender);
    void B_SairClick();
    void ToolButton6Click();
    // Printer set-up; no control of the base is bound to it.
    void B_ConfiguraClick();
    // Shows |report| (its device already set to the screen) in a new modal preview window,
    // released when it closes, also when it fails.
    void Preview(QObject* Sender, zulka::report::Report* report);

    // The exports of a report window's data and of its report (reporting/PrintFormExports.cpp):
    // the export dialog, the report as a PDF file, and the query's rows as a workbook.
    void exportar_relatorio(zulka::db::Query* Q_Registro, zulka::report::Report* ppRelatorio, int NumeroTotalColunas);
    void exportar_pdf(zulka::report::Report* ppRelatorio, const QString& caminho);
    void exportar_excel2(zulka::db::Query* Q_Registro, const QString& caminho);
    void exportar_excel(zulka::db::Query* Q_Registro, const QString& caminho, int NumeroTotalColunas);
    // The spreadsheet writer of the exports, a component of the window made by its first export.
    TXLSFile* XLS = nullptr;

    // The printer dialog, with the page-range option; made when first asked for.
    QPrintDialog* PrintDialog1();

    // True while a guarded preview or print action runs.
    bool Running() const { return BotaoClicado; }

protected:
    // For derived windows: their own caption, and their handlers bound to the two buttons.
    TF_Print_Form5(QWidget* parent, ButtonBindings bindings);

    // The preview of |report| in a new modal preview window owned by |owner|, kept in F_Preview
    // while it is shown and released when it closes, also when it fails.
    static void ShowPreview(QWidget* owner, zulka::report::Report* report);

    void showEvent(QShowEvent* event) override;
    // Enter and Esc are the key preview's business, not the dialog's default-button handling.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Build();
    void FormCreate(ButtonBindings bindings);
    // The preview and print guards: one click at a time, with the focus taken first.
    void Guarded(QObject* Sender, const TNotifyEvent& handler);

    bool BotaoClicado = false;
    TNotifyEvent EventoVisualizaFilho;
    TNotifyEvent EventoImprimeFilho;
    QWidget* FClientArea = nullptr;
    zulka::ui::KeyPreview* FKeyPreview = nullptr;
    std::unique_ptr<QPrinter> FPrinter;
    QPrintDialog* FPrintDialog = nullptr;
    bool FShown = false;
};
