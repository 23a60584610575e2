/*
 * Runs a dialog through exec, or, when a driver is set, shows it, hands it over and rejects it if
 * it is left open.
 */
#include "Modale.h"

#include <QDialog>

namespace {

Modale::Conducente g_conducente;

} // namespace

int Modale::esegui(QDialog* dialogo)
{
    if (!g_conducente)
        return dialogo->exec();
    dialogo->setModal(true);
    dialogo->show();
    g_conducente(dialogo);
    if (dialogo->isVisible())
        dialogo->reject();
    return dialogo->result();
}

void Modale::impostaConducente(Conducente conducente)
{
    g_conducente = std::move(conducente);
}
