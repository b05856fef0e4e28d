#pragma once

#include <QPointer>

#include <string>

#include "platform/db/query.h"
#include "platform/db/variant.h"
#include "reporting/C_Print_Form5.h"
#include "reports/R206Annex.h"

class QLabel;
class QLineEdit;
class QToolButton;
class TDateEdit;
class TDBLookupComboBox;
class TNumEdit;

// The window of report R206, "Relatório de Embarque Rastreabilidade": the user picks the company,
// the departure date and the manifest, types the heading texts, and previews or prints the
// shipping traceability annex of that manifest. Created by the host's request, owned by the
// library's application object.
class TF_RRelatorioEmbarqueRastreabilidade_v2 : public TF_Print_Form5 {
    Q_OBJECT

public:
    explicit TF_RRelatorioEmbarqueRastreabilidade_v2(QWidget* owner);

    TDBLookupComboBox* DBLookupComboBox1;
    TDateEdit* AdrockDateTimeEdit1;
    TNumEdit* edRomaneio;
    QToolButton* b_romaneio;
    QLabel* lbRomaneio;
    QLineEdit* EdtRastreabilidade;
    TDateEdit* EdtDataEmissao;
    QLineEdit* EdtCertificado;

    zulka::db::Query Q_Empresa{"Data_Base"};
    r206::Annex Anexo;
    // The report that printing and preview act on.
    zulka::report::Report* Relatorio = nullptr;

    void FormShow() override;
    void b_romaneioClick(QObject* Sender);
    void edRomaneioKeyDown(int Key, Qt::KeyboardModifiers Shift);
    void edRomaneioExit(QObject* Sender);
    void B_ImprimeClick(QObject* Sender) override;

    // The code of the company list's current row; null when the list is empty.
    zulka::db::Variant CodigoEmpresa();

private:
    void BuildControls();
};

// The statement of the manifest search: the manifests of company |codigoEmpresa| leaving on
// |dataSaida| (as typed, "dd/mm/yyyy"). The date goes in as a string literal with its quotes
// doubled; an empty date is Oracle's empty string, which is NULL, and so is a missing company:
// either lists nothing.
std::string manifestSearchStatement(const QString& dataSaida, const zulka::db::Variant& codigoEmpresa);

// The report window created last; empty once that window is freed.
extern QPointer<TF_RRelatorioEmbarqueRastreabilidade_v2> F_RRelatorioEmbarqueRastreabilidade_v2;
