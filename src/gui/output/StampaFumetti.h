#pragma once

#include "gui/output/FinestraStampaScheda.h"

// Prints the card that the editor shows, through the print dialog.
class TfrmStampaFumetti : public FinestraStampaScheda
{
    Q_OBJECT

public:
    explicit TfrmStampaFumetti(QWidget* proprietario);

protected:
    void esegui(const ReportPreparato& report) override;
};
