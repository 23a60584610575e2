/*
 * Fills the duplicates page: a ModelloDoppioni table in the base page's Lista area. imposta fills
 * it from a Doppioni result and svuota clears it. Activating a row emits apri with that row's card
 * position, as the model maps it.
 */
#include "gui/search/PaginaDoppioni.h"

#include "core/search/ModelloDoppioni.h"
#include "gui/ui/TabellaElenco.h"

#include <QLabel>
#include <QPushButton>

PaginaDoppioni::PaginaDoppioni(QWidget* finestra, const QString& nome)
    : PaginaElenco(finestra, nome, QStringLiteral(":/ricerca/logo_doppioni.svg"),
                   QStringLiteral("Le schede della stessa serie con lo stesso numero: lo stesso albo "
                                  "catalogato più volte.\n"
                                  "Il numero conta senza gli zeri iniziali: 007 e 7 sono lo stesso albo."),
                   QStringLiteral("Per aprire una scheda nell'editor ed eliminarla, selezionarla con un "
                                  "doppio clic."))
{
    m_modello = new ModelloDoppioni(this);
    m_tblDoppioni = new TabellaElenco(this, QStringLiteral("tblDoppioni"), m_modello, Lista);
    m_tblDoppioni->setColumnWidth(ModelloDoppioni::ColonnaAlbo, 200);
    m_tblDoppioni->setColumnWidth(ModelloDoppioni::ColonnaScheda, 70);
    m_tblDoppioni->setColumnWidth(ModelloDoppioni::ColonnaTitolo, 180);
    m_tblDoppioni->setColumnWidth(ModelloDoppioni::ColonnaNumero, 80);
    m_tblDoppioni->setColumnWidth(ModelloDoppioni::ColonnaEditore, 150);
    // The row goes to the model, which gives that line's own card position. Each duplicate can
    // therefore be opened separately.
    connect(m_tblDoppioni, &QTableView::activated, this,
            [this](const QModelIndex& indice) { emit apri(m_modello->posizione(indice.row())); });
    // Tab leads from the table to Chiudi, ahead of the Chiudi to Albi mancanti order the base page
    // sets.
    setTabOrder(m_tblDoppioni, pulsanteChiudi());
}

void PaginaDoppioni::imposta(const Doppioni& doppioni)
{
    m_modello->impostaGruppi(doppioni.gruppi());
    conteggio()->setText(doppioni.riepilogo());
    // The first row is selected only when there is one, so an empty result leaves no selection.
    if (m_modello->rowCount() > 0)
        m_tblDoppioni->selectRow(0);
}

void PaginaDoppioni::svuota()
{
    m_modello->impostaGruppi({});
    conteggio()->clear();
}
