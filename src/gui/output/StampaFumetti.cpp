/*
 * Gives the shared card window the print variant's artwork, texts and thin solid separator, and
 * makes its last step send the prepared report to the print service, titled from the card's texts.
 */
#include "gui/output/StampaFumetti.h"

#include "grafica/output/ReportScheda.h"
#include "gui/ui/Stampe.h"

namespace {

const FinestraStampaScheda::Variante Stampa = {
    "frmStampaFumetti",
    " Stampa scheda",
    "Stampa",
    ":/stampa/intestazione_stampa.svg",
    {240, 83},
    ":/stampa/stampante.svg",
    {82, 72},
    ":/stampa/istruzioni_stampa.svg",
    {122, 140, 206, 71},
    4,
    false,
};

} // namespace

TfrmStampaFumetti::TfrmStampaFumetti(QWidget* proprietario) : FinestraStampaScheda(proprietario, Stampa) {}

void TfrmStampaFumetti::esegui(const ReportPreparato& report)
{
    // A cancelled print dialog prints nothing and says nothing.
    Stampe::stampa(this, report, ReportScheda::titoloDocumento(testi()));
}
