#pragma once

#include "core/storage/MappaturaFile.h"
#include "core/storage/TSchedaFumetto.h"

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <vector>

class BloccoFile;

// The record store over one collection file: a plain sequence of 3651-byte
// cards with no header. Positions are 1-based. Every failing operation throws
// ErroreArchivio. A store is opened for one user action and closed at its end.
//
// A write returns only once the card is on disk, and a power cut never leaves
// a card half old, half new: the card goes first to its journal beside the
// file (GiornaleScheda), synced, then in place, synced, and the journal is
// removed. Every opening first finishes a write that a crash left between
// journal and card, a deletion a crash left unfinished
// (EliminazioneScheda), and undoes an append of many cards a crash stopped
// (AccodamentoSchede). Writes and that check hold an exclusive lock on the
// file, reads a shared one, so two processes never see each other's cards
// torn.
class ArchivioSchede
{
public:
    enum class Modo
    {
        LetturaScrittura, // a missing file is created empty
        SolaLettura,      // nothing is created or written; a missing file is an error
    };
    // The steps of every write, in order.
    enum class Passo
    {
        GiornaleSincronizzato,
        SchedaScritta,
        SchedaSincronizzata,
        // Those of a deletion (EliminazioneScheda); the ones of a photo come
        // once for each photo moved.
        GiornaleEliminazioneSincronizzato,
        MiniatureRimosse,
        FotoInAttesa,
        FotoPronte,
        SchedeRiscritte,
        ArchivioAccorciato,
        FotoAccantonata,
        FotoRiportata,
        CartellaProntaRimossa,
        GiornaleEliminazioneRimosso,
        // Those of an append of many cards (AccodamentoSchede); the cards
        // are written once for each block of them. An append undone, by
        // its own end or by an opening, is cut back before its journal goes.
        GiornaleAccodamentoSincronizzato,
        SchedeAccodate,
        AccodamentoSincronizzato,
        GiornaleAccodamentoRimosso,
        AccodamentoAnnullato,
    };
    // Called at each step of every write of this process: a test stops a
    // write there by throwing, as a crash would, or counts the syncs.
    using Sonda = std::function<void(Passo)>;
    static void impostaSonda(Sonda sonda);
    // Told, once per file from when it is set and from whichever thread
    // reads, what the user should know although reading goes on: a
    // journal's name taken by something that is not a file.
    using Avvisi = std::function<void(const QString& testo)>;
    static void impostaAvvisi(Avvisi destinatario);
    // Card-by-card scans read this many cards at a time, about 0.9 MB: large
    // enough that the reads cost no more than copying the file, small enough
    // to stay in the processor's cache.
    static constexpr qint64 SchedePerBlocco = 256;
    // LeggiBlocco maps this many cards at a time, about 7.5 MB: the cost of
    // mapping is paid per call, while the lock it holds keeps writers waiting
    // only as long as the caller takes over so many cards.
    static constexpr qint64 SchedePerMappatura = 2048;

    ArchivioSchede() = default;
    ~ArchivioSchede();
    ArchivioSchede(const ArchivioSchede&) = delete;
    ArchivioSchede& operator=(const ArchivioSchede&) = delete;

    // Opens the file; an existing file is never truncated. The current
    // position becomes 1. A deletion a crash left unfinished is finished
    // first, even by a read-only opening; one that may not write the file
    // and the photo folder throws rather than show cards half moved. An
    // append of many cards a crash stopped is undone first too; a read-only
    // opening that may not write the file reads it as it was before the
    // append, without the cards it had written.
    void ApriArchivio(const QString& percorso, Modo modo = Modo::LetturaScrittura);
    qint64 ContaSchede();
    // Reads the card at posizione (1 ≤ posizione ≤ count) with one read.
    void LeggiScheda(qint64 posizione, TSchedaFumetto& scheda);
    // Reads the card at the current position and returns that position. Scans
    // read the file in large blocks, not one card at a time.
    qint64 LeggiProssima(TSchedaFumetto& scheda);
    // Cards as they lie in the file, back to back: quante of them from
    // position prima on, at dati.
    struct Schede
    {
        const std::uint8_t* dati;
        qint64 prima;
        qint64 quante;
    };
    // The next cards from the current position on, where the system keeps
    // them: a scan looks at the bytes it needs without copying the file or
    // any card. None at the end of the file. They stay valid, and the file
    // locked for reading, until the next read, write or closing of the store.
    // Throws when another program shortened the file while the cards handed
    // out last were being looked at: part of them then read as zeros.
    Schede LeggiBlocco();
    bool FineArchivio();
    void ScriviScheda(qint64 posizione, const TSchedaFumetto& scheda);
    // What a deletion removed: the card, and the folder its cover photo was
    // set aside in (empty when it had none).
    struct Eliminata
    {
        TSchedaFumetto scheda;
        QString cartellaFoto;
    };
    // Removes the card at posizione: the cards after it move up one
    // position, and so do their cover photos, named after nomeRaccolta
    // (the collection's name, whose file this is) in the program's photo
    // folder; the thumbnails of the positions that change go. The file
    // stays the same file, one card shorter; the current position becomes
    // posizione. Throws ErroreArchivio when it cannot be done: before the
    // deletion has begun, nothing has changed; once begun, what a failing
    // step leaves is finished by the next opening, so every card reads as
    // before or as after it.
    Eliminata EliminaScheda(qint64 posizione, const QString& nomeRaccolta);
    // Appends after the last whole card (over any trailing partial bytes) and
    // returns the new position; two processes appending at once each get
    // their own position. Many cards at once go faster, and all or none,
    // through AccodamentoSchede.
    qint64 AccodaScheda(const TSchedaFumetto& scheda);
    void ChiudiArchivio();

    bool aperto() const { return m_fd >= 0; }

private:
    friend class AccodamentoSchede;
    friend class EliminazioneScheda;
    static void segnala(Passo passo);

    [[noreturn]] void fallisci(const QString& azione, int codiceErrore) const;
    // Every change to the file begins here: the file opened for writing,
    // locked alone in blocco, and what a crash left pending finished first.
    void bloccaPerScrivere(BloccoFile& blocco);
    [[noreturn]] void fallisciGiornale(const QString& azione, int codiceErrore) const;
    void richiediAperto() const;
    void richiediScrittura() const;
    void verificaPosizione(qint64 posizione, qint64 conteggio) const;
    qint64 dimensioneFile();
    void preparaApertura(bool creato);
    // What a crash left unfinished, before any card is read or written.
    void riprendiSospesi();
    void riprendiAccodamento();
    void riprendiGiornale();
    void riprendiEliminazione();
    // A descriptor for writing to the file: its own one, or, opened
    // read-only, the same file opened again (-1, with errno set, when it
    // cannot be). The caller closes one that is not m_fd.
    int descrittoreScrittura() const;
    void avvisaGiornaleEstraneo() const;
    bool riscrivi(qint64 posizione, const TSchedaFumetto& scheda);
    void rimuoviGiornale();
    // Writes byte as a new journal at percorso and returns once it and its
    // name are on disk. On failure nothing of it is left, and the error says
    // what to do once a thing that is not a file is out of its way: rimedio.
    void scriviGiornale(const QString& percorso, QByteArrayView byte, const QString& rimedio) const;
    void scriviConGiornale(qint64 posizione, const TSchedaFumetto& scheda, qint64 dimensioneDaRipristinare);
    void sovrapponi(qint64 prima, qint64 quante, std::uint8_t* dati) const;
    // The cards from posizione on, for a scan: copied into the read-ahead
    // block, or mapped where they lie (0 when they cannot be).
    void copiaBlocco(qint64 posizione);
    qint64 mappaBlocco(qint64 posizione);
    bool rilasciaMappatura();

    int m_fd = -1;
    Modo m_modo = Modo::LetturaScrittura;
    bool m_esclusivo = false; // the opening's lock kept other processes out, readers too
    QString m_percorso;
    qint64 m_corrente = 1;
    qint64 m_conteggioNoto = 0; // count as last seen; refreshed when a scan reaches it
    // The length before an append a crash stopped, which this read-only
    // opening could not undo: the file reads as if it ended there (-1: none).
    qint64 m_lunghezzaLetta = -1;

    // Read-ahead block for scans: cards m_primoBlocco … m_primoBlocco + m_schedeBlocco - 1.
    std::vector<std::uint8_t> m_blocco;
    qint64 m_primoBlocco = 0;
    qint64 m_schedeBlocco = 0;
    // The cards LeggiBlocco handed out last, if mapped; the shared lock is
    // held while they are.
    MappaturaFile m_mappatura;

    // A complete journal that a read-only opening could not write in place:
    // its card is what reads of its position return (0: none).
    qint64 m_posizioneSovrapposta = 0;
    TSchedaFumetto m_sovrapposta;
};
