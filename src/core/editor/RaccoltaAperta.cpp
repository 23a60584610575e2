/*
 * Holds the editor's current collection, card position, last known count and three attachment
 * slots. It turns each read, save and deletion into one short opening of the collection file
 * through ArchivioSchede. Reads fill the caller's TSchedaFumetto without moving the position;
 * mostra then makes that card current, copying its attachment fields into the slots. A save builds
 * the whole card from the editor's texts and the slots, checks the required fields before any file
 * is opened, then appends or overwrites by position. The count is refreshed by every opening
 * except Previous at card 1.
 */
#include "core/editor/RaccoltaAperta.h"

#include "core/storage/ArchivioSchede.h"
#include "core/storage/CampiObbligatori.h"
#include "core/storage/CartellaProgramma.h"
#include "core/storage/ErroreArchivio.h"
#include "core/storage/Testo.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Index i of both tables belongs to attachment slot i + 1, so a slot's file name and its
// description share one index.
constexpr Campo CampiFile[] = {Campo::File01, Campo::File02, Campo::File03};
constexpr Campo CampiDesc[] = {Campo::Desc01, Campo::Desc02, Campo::Desc03};

} // namespace

void RaccoltaAperta::apri(const QString& nome, const QString& percorso)
{
    m_nome = nome;
    m_percorso = percorso;
    // A count of -1 makes conteggioTesto show nothing until a command opens the new file. The
    // position and the slots are left as they were.
    m_conteggio = -1;
}

void RaccoltaAperta::impostaAllegato(int slot, const QString& file, const QString& desc)
{
    // slot runs from 1 to 3; for any other value std::array::at throws std::out_of_range.
    m_file.at(slot - 1) = file;
    m_desc.at(slot - 1) = desc;
}

QString RaccoltaAperta::posizioneTesto() const
{
    return m_posizione == 0 ? QString() : QString::number(m_posizione);
}

QString RaccoltaAperta::conteggioTesto() const
{
    if (m_conteggio < 0)
        return {};
    // With a stored card the count follows its number: position 7 of 12 gives "di 12". A new card
    // shows "12 schede", or "1 scheda".
    if (m_posizione > 0)
        return QStringLiteral("di %1").arg(m_conteggio);
    return m_conteggio == 1 ? QStringLiteral("1 scheda") : QStringLiteral("%1 schede").arg(m_conteggio);
}

void RaccoltaAperta::contaSchede()
{
    // Checked first because opening the file would create it. Without a file the count is 0 and
    // nothing is created.
    if (!QFileInfo::exists(Rifila(m_percorso))) {
        m_conteggio = 0;
        return;
    }
    ArchivioSchede archivio;
    archivio.ApriArchivio(Rifila(m_percorso), ArchivioSchede::Modo::SolaLettura);
    m_conteggio = archivio.ContaSchede();
}

RaccoltaAperta::Passo RaccoltaAperta::destinazione(Comando comando, ArchivioSchede& archivio)
{
    // Previous at card 1 stops before the count is even taken.
    if (comando == Comando::Indietro && m_posizione == 1)
        return {Passo::Esito::Nessuna};
    // Taken before the switch, so that Last knows the final position and Next knows its bound.
    const qint64 conteggio = archivio.ContaSchede();
    m_conteggio = conteggio;
    if (conteggio == 0)
        return {Passo::Esito::ArchivioVuoto};
    switch (comando) {
    case Comando::Primo:
        return {Passo::Esito::Letta, 1};
    case Comando::Ultimo:
        return {Passo::Esito::Letta, conteggio};
    case Comando::Avanti:
        // At or past the last card, Next leads nowhere. From a new card (position 0) it leads to
        // card 1 in any collection that is not empty.
        if (m_posizione >= conteggio)
            return {Passo::Esito::Nessuna};
        return {Passo::Esito::Letta, m_posizione + 1};
    case Comando::Indietro:
        // A card beyond the last (the file shortened behind the editor's
        // back) leads to a card that is not there: the read fails.
        return {Passo::Esito::Letta, m_posizione == 0 ? 1 : m_posizione - 1};
    }
    // Reached only by a Comando value outside the four enumerators.
    return {Passo::Esito::Nessuna};
}

RaccoltaAperta::Passo RaccoltaAperta::naviga(Comando comando, TSchedaFumetto& scheda)
{
    ArchivioSchede archivio;
    archivio.ApriArchivio(Rifila(m_percorso));
    const Passo passo = destinazione(comando, archivio);
    // The card is read whole before anything changes.
    if (passo.esito == Passo::Esito::Letta)
        archivio.LeggiScheda(passo.posizione, scheda);
    archivio.ChiudiArchivio();
    // Next in a collection emptied since drops the stale position, so a later save appends instead
    // of writing at a position the file no longer has.
    if (comando == Comando::Avanti && passo.esito == Passo::Esito::ArchivioVuoto)
        m_posizione = 0;
    return passo;
}

RaccoltaAperta::Passo RaccoltaAperta::leggi(qint64 posizione, TSchedaFumetto& scheda)
{
    ArchivioSchede archivio;
    archivio.ApriArchivio(Rifila(m_percorso));
    // The position goes to LeggiScheda as given, with no check against the count, which is taken
    // only after the read.
    archivio.LeggiScheda(posizione, scheda);
    m_conteggio = archivio.ContaSchede();
    archivio.ChiudiArchivio();
    return {Passo::Esito::Letta, posizione};
}

RaccoltaAperta::Passo RaccoltaAperta::vaiA(qint64 posizione, TSchedaFumetto& scheda)
{
    ArchivioSchede archivio;
    archivio.ApriArchivio(Rifila(m_percorso));
    m_conteggio = archivio.ContaSchede();
    Passo passo{Passo::Esito::Nessuna};
    if (m_conteggio == 0) {
        passo.esito = Passo::Esito::ArchivioVuoto;
    } else if (posizione >= 1 && posizione <= m_conteggio) {
        archivio.LeggiScheda(posizione, scheda);
        passo = {Passo::Esito::Letta, posizione};
    }
    archivio.ChiudiArchivio();
    return passo;
}

void RaccoltaAperta::mostra(const TSchedaFumetto& scheda, qint64 posizione)
{
    // Sets only the attachment slots and the position; showing the text fields is the caller's
    // task.
    for (int i = 0; i < 3; ++i)
        impostaAllegato(i + 1, scheda.testo(CampiFile[i]), scheda.testo(CampiDesc[i]));
    m_posizione = posizione;
}

void RaccoltaAperta::nuova()
{
    for (int slot = 1; slot <= 3; ++slot)
        impostaAllegato(slot, QString(), QString());
    m_posizione = 0;
}

bool RaccoltaAperta::duplica()
{
    if (m_posizione == 0)
        return false;
    nuova();
    return true;
}

RaccoltaAperta::Salvataggio RaccoltaAperta::salva(const Testi& testi, bool mancante)
{
    TSchedaFumetto scheda;
    // Texts are matched to fields by TSchedaFumetto::campo(i), so testi must follow that field
    // order.
    for (int i = 0; i < TSchedaFumetto::CampiTesto; ++i)
        scheda.impostaTesto(TSchedaFumetto::campo(i), testi[i]);
    scheda.impostaTesto(Campo::Mancante, mancante ? TSchedaFumetto::Si : TSchedaFumetto::No);
    for (int i = 0; i < 3; ++i) {
        scheda.impostaTesto(CampiFile[i], m_file[i]);
        scheda.impostaTesto(CampiDesc[i], m_desc[i]);
    }
    // Checked before the file is opened, so an incomplete card neither creates the file nor
    // changes the count.
    if (const std::optional<Campo> vuoto = CampiObbligatori::primoVuoto(scheda))
        return {Salvataggio::Esito::Incompleta, *vuoto};

    ArchivioSchede archivio;
    archivio.ApriArchivio(Rifila(m_percorso));
    Salvataggio::Esito esito = Salvataggio::Esito::Aggiornata;
    if (m_posizione == 0) {
        // The appended card's position becomes current, so a second save writes over it instead of
        // appending a copy. It is kept even if a later step throws.
        m_posizione = archivio.AccodaScheda(scheda);
        esito = Salvataggio::Esito::Inserita;
    } else {
        archivio.ScriviScheda(m_posizione, scheda);
    }
    m_conteggio = archivio.ContaSchede();
    archivio.ChiudiArchivio();
    return {esito};
}

RaccoltaAperta::Eliminazione RaccoltaAperta::elimina(TSchedaFumetto& scheda)
{
    if (m_posizione == 0)
        return {Eliminazione::Esito::NuovaScheda};
    // Kept aside because nuova, just below, sets m_posizione to 0.
    const qint64 eliminata = m_posizione;
    // From here the position may hold another card, or none: even a deletion
    // that fails part-way is finished by the next opening of the file. Until
    // the next card is read, a save must not write over it.
    nuova();
    ArchivioSchede archivio;
    archivio.ApriArchivio(Rifila(m_percorso));
    Eliminazione eliminazione{Eliminazione::Esito::Eliminata};
    eliminazione.cartellaFoto = archivio.EliminaScheda(eliminata, m_nome).cartellaFoto;
    // Read in the same opening, so what is shown is what the deletion left.
    const qint64 conteggio = archivio.ContaSchede();
    m_conteggio = conteggio;
    if (conteggio == 0) {
        archivio.ChiudiArchivio();
        eliminazione.passo = {Passo::Esito::ArchivioVuoto};
        return eliminazione;
    }
    // Deleting card 12 of 12 leaves 11 cards and shows card 11; deleting card 5 of 12 shows the
    // card that has moved up to position 5.
    const qint64 posizione = std::min(eliminata, conteggio);
    archivio.LeggiScheda(posizione, scheda);
    archivio.ChiudiArchivio();
    // The card becomes current only after a successful read; a read that throws leaves the new
    // card that nuova set.
    mostra(scheda, posizione);
    eliminazione.passo = {Passo::Esito::Letta, posizione};
    return eliminazione;
}

QString RaccoltaAperta::percorsoFoto() const
{
    // For a new card posizioneTesto is empty, so the path is built with no position.
    return CartellaProgramma::percorsoFoto(m_nome, posizioneTesto());
}
