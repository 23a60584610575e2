/*
 * Shows one photo in a photo window whose caption hints that a click on the photo closes it.
 */
#include "gui/editor/Zoom.h"

#include "gui/ui/VistaFoto.h"

TfrmZoom::TfrmZoom(QWidget* proprietario)
    : FinestraFoto(proprietario, "frmZoom", " Fai clic sulla foto per chiudere questa finestra")
{}

void TfrmZoom::impostaFoto(const Foto& foto)
{
    vista()->impostaFoto(foto);
}
