#pragma once

#include "core/storage/ArchivioSchede.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

// The cards of a collection as the export grid holds them: per card the 23
// fields from Titolo to Mancante, trimmed, still in the Windows-1252 bytes of
// the file. Only the text is kept, packed row after row into large blocks, so
// 100,000 cards take a small part of their file; a cell becomes a QString only
// when it is asked for.
class RigheGriglia
{
public:
    static constexpr int Campi = 23; // Titolo … Mancante, in card order

    // Told how many rows were done out of how many, every RighePerAvanzamento
    // rows and once at the end, in the thread doing the work. Returning false
    // stops the work.
    using Avanzamento = std::function<bool(qint64 fatte, qint64 totale)>;
    static constexpr qint64 RighePerAvanzamento = 1000;

    enum class Esito
    {
        Completa,
        Interrotta, // the collection file failed; errore says how
        Annullata,  // the progress callback stopped it
    };
    struct Lettura
    {
        Esito esito = Esito::Completa;
        QString errore;
    };

    // Appends one row per card of the collection file, from the first card to
    // the last, through ArchivioSchede. However the reading ends, the rows read
    // so far stay. Opening creates a missing file empty, as the store does for
    // the windows, unless modo is SolaLettura. Shares no state, so it may run
    // in a worker thread.
    static Lettura leggi(const QString& percorso, RigheGriglia& righe, const Avanzamento& avanzamento = {},
                         ArchivioSchede::Modo modo = ArchivioSchede::Modo::LetturaScrittura);

    void aggiungi(const TSchedaFumetto& scheda);

    qsizetype conta() const { return static_cast<qsizetype>(m_inizi.size()); }
    // The trimmed Windows-1252 bytes of field campo (0 = Titolo) of row riga.
    QByteArrayView campo(qsizetype riga, int campo) const;
    QString testo(qsizetype riga, int campo) const;
    // All 23 fields of row riga at once, for a reader that goes through a row
    // whole. Their bytes lie back to back, Titolo first, so one search can
    // look through the whole row.
    void campi(qsizetype riga, std::array<QByteArrayView, Campi>& campi) const;

    // Bytes allocated for the rows.
    qint64 memoria() const;

private:
    // Each row is 23 length bytes followed by the 23 texts; a row never spans
    // two blocks, and the largest one wastes little of a block.
    static constexpr int BitBlocco = 20;
    static constexpr qsizetype DimensioneBlocco = qsizetype(1) << BitBlocco;

    const char* riga(qsizetype riga) const;

    std::vector<std::unique_ptr<char[]>> m_blocchi;
    qsizetype m_usatiUltimo = DimensioneBlocco; // bytes taken in the last block
    std::vector<qint64> m_inizi;                // per row: block << BitBlocco | offset
};
