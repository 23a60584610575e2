#pragma once

#include "core/storage/TSchedaFumetto.h"

#include <QString>

#include <array>

class ArchivioSchede;

// The collection open in the card editor and the card it shows, without the
// window: the collection's name and file, the position of the card (0 for a
// new card not yet in the file) and the card's three attached files. It holds
// the editor's rules that do not depend on the screen: where the four
// navigation commands lead, what a save writes and checks, what it does to
// the file and to the position, what New and Duplicate leave behind.
// Every command that reads or writes opens the collection file for its own
// length, creating it empty when it is missing, and closes it. A failing file
// throws ErroreArchivio; a command that throws has changed nothing, except a
// save whose card had already been written, which keeps the card's new
// position.
class RaccoltaAperta
{
public:
    enum class Comando
    {
        Primo,
        Indietro,
        Avanti,
        Ultimo,
    };

    // Where reading led: a card read into the caller's buffer, nothing (a
    // command at its end of the collection), or an empty collection.
    struct Passo
    {
        enum class Esito
        {
            Letta,
            Nessuna,
            ArchivioVuoto,
        };
        Esito esito;
        qint64 posizione = 0; // the card read, with Letta
    };

    // What a save did.
    struct Salvataggio
    {
        enum class Esito
        {
            Inserita,   // appended as a new card
            Aggiornata, // written over the stored card
            Incompleta, // not saved: a required field is blank
        };
        Esito esito;
        Campo campoVuoto = Campo::Titolo; // with Incompleta, the first blank one
    };

    // What a deletion did.
    struct Eliminazione
    {
        enum class Esito
        {
            Eliminata,
            NuovaScheda, // nothing deleted: the card on screen is not in the file
        };
        Esito esito;
        // With Eliminata, what the editor shows now: the card read (Letta),
        // or nothing left (ArchivioVuoto).
        Passo passo{Passo::Esito::Nessuna};
        // Where the deleted card's cover photo was set aside; empty when it
        // had none.
        QString cartellaFoto = {};
    };

    // The card as the editor shows it: its text fields, Titolo … Note.
    using Testi = std::array<QString, TSchedaFumetto::CampiTesto>;

    // Another collection; the card shown stays as it is until the editor
    // empties it.
    void apri(const QString& nome, const QString& percorso);

    const QString& nome() const { return m_nome; }
    const QString& percorso() const { return m_percorso; }
    // The 1-based position of the card, 0 for a new card.
    qint64 posizione() const { return m_posizione; }
    // The position as the editor shows it: the number, or nothing for a new card.
    QString posizioneTesto() const;
    // How many cards the file held when a command last opened it; -1 before
    // any did. Another program may have added or removed cards since: the
    // figure is what the user saw last, refreshed by every command.
    qint64 conteggio() const { return m_conteggio; }
    // The count as the editor shows it beside the position: "di 12" under a
    // stored card's number, "12 schede" for a new card; nothing while unknown.
    QString conteggioTesto() const;
    // Takes the count afresh without creating the file: a missing file holds
    // no cards. Throws ErroreArchivio when the file cannot be read.
    void contaSchede();
    // Attachment slots 1 to 3: file name in Documenti_Allegati and description.
    const QString& file(int slot) const { return m_file.at(slot - 1); }
    const QString& desc(int slot) const { return m_desc.at(slot - 1); }
    void impostaAllegato(int slot, const QString& file, const QString& desc);

    // Reads the card a navigation command leads to; it becomes current only
    // through mostra. Navigation never wraps round: at either end it leads
    // nowhere. Previous at card 1 leads nowhere even in a collection emptied
    // since; Next in an empty collection empties the position. From a new
    // card both Next and Previous lead to card 1.
    Passo naviga(Comando comando, TSchedaFumetto& scheda);
    // Reads the card at posizione, such as one picked in a list.
    Passo leggi(qint64 posizione, TSchedaFumetto& scheda);
    // Reads the card at a position the user typed: nothing when the
    // collection has no such card, the empty collection when it has none.
    Passo vaiA(qint64 posizione, TSchedaFumetto& scheda);
    // A card read from the file becomes current: its position and attachments.
    void mostra(const TSchedaFumetto& scheda, qint64 posizione);

    // A new card: no position, no attachments.
    void nuova();
    // The card on screen becomes a new card without attachments; false, with
    // nothing changed, when it is not in the file yet.
    bool duplica();
    // Makes the whole card of testi, the missing flag and the six attachment
    // fields, and writes it: over the current card, or after the last card
    // for a new card, which then takes the new position. A card without one
    // of its required fields (CampiObbligatori) is not written at all.
    Salvataggio salva(const Testi& testi, bool mancante);
    // Deletes the current card from the file (ArchivioSchede::EliminaScheda:
    // the cards after it move up one position, their photos with them) and
    // reads the card to show next into scheda: the one that took its
    // position, or the one before it when it was the last. That card becomes
    // current, as through mostra; when none is left the editor holds a new
    // card, as after nuova. A new card, not in the file, is not deleted. Any
    // failure (ErroreArchivio) also leaves a new card: the deletion may have
    // gone far enough that the next opening of the file finishes it.
    Eliminazione elimina(TSchedaFumetto& scheda);

    // The current card's photo file.
    QString percorsoFoto() const;

private:
    // Where a navigation command leads in the open file, before any card is
    // read; the count it takes becomes the one shown.
    Passo destinazione(Comando comando, ArchivioSchede& archivio);

    QString m_nome;
    QString m_percorso;
    qint64 m_posizione = 0;
    qint64 m_conteggio = -1;
    std::array<QString, 3> m_file;
    std::array<QString, 3> m_desc;
};
