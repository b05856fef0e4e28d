#pragma once

#include <QString>
#include <memory>

#include "data/inconsistency_list.h"
#include "forms/C_Form5.h"
#include "platform/db/query.h"
#include "platform/report/query_pipe.h"
#include "platform/report/report.h"

class QTableView;
class QToolButton;
class TGridFooter;
class TQueryTableModel;

// The accounting inconsistencies the database recorded, listed in a grid and printed as a report
// headed by the company and the period. The message window opens it for an error of the online
// accounting and releases it when the user closes it; the user never opens it directly.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5, public TInconsistencyList {
    Q_OBJECT

public:
    // Opens the list and reads the company and the period from the server.
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    bool ReopenList() override;
    void ShowModal() override;

    // Prints the report through the print dialog; there is no preview.
    void B_ImprimeClick();
    // Puts the company and the period into the report's heading.
    void RelatorioBeforePrint();

    QFrame* ToolButton1;
    QToolButton* B_Imprime;
    zulka::db::Query Q_Inconsistencia{"Data_Base"};
    QWidget* cxGrid1;
    QTableView* cxGrid1DBTableView1;
    TGridFooter* cxGrid1Footer;
    QString sEmpresaContabil;
    QString sPeriodoContabil;
    zulka::report::QueryPipe Q_Relatorio{Q_Inconsistencia};
    zulka::report::Report Relatorio;

private:
    void FormCreate();
    // The grid and its footer follow the list after it was (re)opened.
    void ListOpened();

    TQueryTableModel* FModel;
};

extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;

// Makes the window as the message window asks for it: owned by the application object, held in
// F_ProcessarContabilizacaoInconsistencia until it is released.
std::unique_ptr<TInconsistencyList> NewProcessarContabilizacaoInconsistencia();
