#pragma once

#include "core/storage/ArchivioSchede.h"

#include <QString>

#include <functional>

// One pass over every card of a collection file, in file order, for the work
// that looks at each card once and shows how far it got: gaps, statistics,
// the cover gallery, the export grid.
class ScansioneSchede
{
public:
    // Told how many cards were read out of how many; returning false stops
    // the scan.
    using Avanzamento = std::function<bool(qint64 lette, qint64 totale)>;
    using OgniScheda = std::function<void(const TSchedaFumetto& scheda, qint64 posizione)>;

    // Opens percorso in modo and hands every card to ogniScheda with its
    // position, from the first to the last, cards appended during the scan
    // included. Every schedePerAvanzamento cards avanzamento hears the cards
    // read and the count at the opening, or the cards read once they are
    // more; after the file is closed it hears once more, with the cards read
    // as both figures. True
    // when the scan ran to its end without avanzamento stopping it. Throws
    // ErroreArchivio.
    static bool percorri(const QString& percorso, ArchivioSchede::Modo modo, qint64 schedePerAvanzamento,
                         const Avanzamento& avanzamento, const OgniScheda& ogniScheda);
};
