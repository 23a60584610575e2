/*
 * A print-card window set up for the preview. Its Variante gives the window's names, images and
 * layout, and esegui opens the prepared report in the print preview through Stampe::anteprima.
 */
#include "gui/output/AnteprimaFumetti.h"

#include "gui/ui/Stampe.h"

namespace {

const FinestraStampaScheda::Variante Anteprima = {
    "frmAnteprimaFumetti",
    " Anteprima di stampa",
    "Mostra anteprima",
    ":/stampa/intestazione_anteprima.svg",
    {225, 83},
    ":/stampa/stampante_anteprima.svg",
    {66, 69},
    ":/stampa/istruzioni_anteprima.svg",
    {112, 140, 209, 67},
    6,
    true,
};

} // namespace

TfrmAnteprimaFumetti::TfrmAnteprimaFumetti(QWidget* proprietario)
    : FinestraStampaScheda(proprietario, Anteprima)
{}

void TfrmAnteprimaFumetti::esegui(const ReportPreparato& report)
{
    Stampe::anteprima(this, report);
}
