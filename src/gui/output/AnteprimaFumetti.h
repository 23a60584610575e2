#pragma once

#include "gui/output/FinestraStampaScheda.h"

// Shows the card that the editor shows as it will be printed, in the print
// preview, from which it can be printed.
class TfrmAnteprimaFumetti : public FinestraStampaScheda
{
    Q_OBJECT

public:
    explicit TfrmAnteprimaFumetti(QWidget* proprietario);

protected:
    void esegui(const ReportPreparato& report) override;
};
