#pragma once

#include "TSchedaFumetto.h"

#include <QString>

#include <vector>

// The record store over one collection file: a plain sequence of 3651-byte
// cards with no header. Positions are 1-based. Every failing operation throws
// ErroreArchivio. A store is opened for one user action and closed at its end.
class ArchivioSchede
{
public:
    ArchivioSchede() = default;
    ~ArchivioSchede();
    ArchivioSchede(const ArchivioSchede&) = delete;
    ArchivioSchede& operator=(const ArchivioSchede&) = delete;

    // Opens the file for reading and writing, creating it empty when missing;
    // an existing file is never truncated. The current position becomes 1.
    void ApriArchivio(const QString& percorso);
    qint64 ContaSchede();
    // Reads the card at posizione (1 ≤ posizione ≤ count) with one read.
    void LeggiScheda(qint64 posizione, TSchedaFumetto& scheda);
    // Reads the card at the current position and returns that position. Scans
    // read the file in large blocks, not one card at a time.
    qint64 LeggiProssima(TSchedaFumetto& scheda);
    bool FineArchivio();
    void ScriviScheda(qint64 posizione, const TSchedaFumetto& scheda);
    // Appends after the last whole card (over any trailing partial bytes) and
    // returns the new position. Count and write happen under an exclusive lock,
    // so two processes appending at once each get their own position.
    qint64 AccodaScheda(const TSchedaFumetto& scheda);
    void ChiudiArchivio();

    bool aperto() const { return m_fd >= 0; }

private:
    [[noreturn]] void fallisci(const QString& azione, int codiceErrore) const;
    void richiediAperto() const;
    qint64 dimensioneFile();
    void leggiBlocco(qint64 posizione);
    void scriviA(qint64 offset, const TSchedaFumetto& scheda);

    int m_fd = -1;
    QString m_percorso;
    qint64 m_corrente = 1;
    qint64 m_conteggioNoto = 0; // count as last seen; refreshed when a scan reaches it

    // Read-ahead block for scans: cards m_primoBlocco … m_primoBlocco + m_schedeBlocco - 1.
    std::vector<std::uint8_t> m_blocco;
    qint64 m_primoBlocco = 0;
    qint64 m_schedeBlocco = 0;
};
