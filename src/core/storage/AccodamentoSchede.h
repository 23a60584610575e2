#pragma once

#include "core/storage/BloccoFile.h"
#include "core/storage/TSchedaFumetto.h"

#include <QString>

#include <optional>
#include <vector>

class ArchivioSchede;

// Appending many cards to a collection file as one change: after a crash, a
// kill or a power cut the file holds every one of them or none. Appending
// them one by one through the card journal costs a few syncs per card
// (minutes for 100,000 cards) and lets a stop part-way leave some of them.
//
// Begun on an open store, it holds the file's exclusive lock for its whole
// life, so no other process sees the cards until they are all in. It first
// finishes whatever write a crash left pending, then records the file's
// length in whole cards in a small journal beside it, "<file>.accodamento"
// (named as GiornaleScheda names its own): a mark, the length and a
// SHA-256 digest, made new, synced, and its folder synced, before any card
// is written. The cards then go after the last whole card in large blocks,
// with no sync of their own. conferma() syncs the file and removes the
// journal, syncing its folder: from then on they are in.
//
// Without conferma() (a stop, an exception) the destructor cuts the file
// back to the recorded length and removes the journal. A crash leaves the
// journal instead, and every opening of the file finds it (trova) and cuts
// the file back (ripristina) before any card is read. A journal cut short or
// damaged was being written when the crash came: no card had been written,
// so it is only removed.
class AccodamentoSchede
{
public:
    static QString percorsoGiornale(const QString& archivio);

    // On archivio, open for writing; the store is not used otherwise while
    // this lives, as its reads and writes take and drop the same lock.
    // Throws ErroreArchivio, having changed nothing, when it cannot begin.
    explicit AccodamentoSchede(ArchivioSchede& archivio);
    ~AccodamentoSchede();
    AccodamentoSchede(const AccodamentoSchede&) = delete;
    AccodamentoSchede& operator=(const AccodamentoSchede&) = delete;

    // The position the first card appended takes.
    qint64 prima() const { return m_lunghezza / Dimensione + 1; }
    // The cards appended so far.
    qint64 schede() const { return m_schede; }
    void accoda(const TSchedaFumetto& scheda);
    // Makes the append last. Throws ErroreArchivio when it cannot; nothing is
    // then added, once this object is gone.
    void conferma();

    // The recorded length of a whole journal of an append a crash stopped on
    // the file archivio, now dimensione bytes long; nothing when there is no
    // such journal. One cut short, damaged, or of a longer file (another
    // file of the name) is removed.
    static std::optional<qint64> trova(const QString& archivio, qint64 dimensione);
    // Cuts the file, written through fd, back to lunghezza, syncs it and
    // removes the journal. False, with errno set, when the file cannot be
    // cut: the journal then stays.
    static bool ripristina(const QString& archivio, int fd, qint64 lunghezza);

private:
    static constexpr qint64 Dimensione = TSchedaFumetto::Dimensione;

    // Undoes the append unless it was confirmed; the lock, going with the
    // object, then lets other processes in.
    void termina() noexcept;
    void scriviGiornale();
    void svuota();

    ArchivioSchede& m_archivio;
    QString m_percorso;
    BloccoFile m_blocco; // the store's file, locked alone while this lives
    int m_fd = -1;
    qint64 m_lunghezza = 0;
    qint64 m_schede = 0;
    std::vector<char> m_buffer;
    std::size_t m_usati = 0;
    bool m_giornale = false; // the journal is on disk: the destructor must undo
};
