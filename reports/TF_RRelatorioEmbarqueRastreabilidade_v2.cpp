#include "reports/TF_RRelatorioEmbarqueRastreabilidade_v2.h"

QPointer<TF_RRelatorioEmbarqueRastreabilidade_v2> F_RRelatorioEmbarqueRastreabilidade_v2;

TF_RRelatorioEmbarqueRastreabilidade_v2::TF_RRelatorioEmbarqueRastreabilidade_v2(QWidget* owner)
    : GuardedEvents<QDialog>(owner, Qt::Window) {
    setObjectName("F_RRelatorioEmbarqueRastreabilidade_v2");
    setWindowTitle("R206 - Relatório de Embarque Rastreabilidade");
    resize(490, 236);
}
