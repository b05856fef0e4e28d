#pragma once

#include <QDialog>
#include <QPointer>

#include "platform/ui/guarded.h"

// The window of report R206, "Relatório de Embarque Rastreabilidade": the shipping
// traceability annex of one manifest. Created by the host's request, owned by the library's
// application object.
class TF_RRelatorioEmbarqueRastreabilidade_v2 : public zulka::ui::GuardedEvents<QDialog> {
public:
    explicit TF_RRelatorioEmbarqueRastreabilidade_v2(QWidget* owner);
};

// The report window created last; empty once that window is freed.
extern QPointer<TF_RRelatorioEmbarqueRastreabilidade_v2> F_RRelatorioEmbarqueRastreabilidade_v2;
