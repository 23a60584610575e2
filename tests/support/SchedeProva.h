#pragma once

#include "core/storage/ArchivioSchede.h"

#include <QString>

// Cards for fixtures, and cards straight from a collection file for checking
// what the program wrote.

// A card with a title, not missing, every other field empty.
inline TSchedaFumetto SchedaConTitolo(const QString& titolo)
{
    TSchedaFumetto scheda;
    scheda.impostaTesto(Campo::Titolo, titolo);
    scheda.impostaTesto(Campo::Mancante, TSchedaFumetto::No);
    return scheda;
}

inline TSchedaFumetto LeggiScheda(const QString& file, qint64 posizione)
{
    ArchivioSchede archivio;
    archivio.ApriArchivio(file);
    TSchedaFumetto scheda;
    archivio.LeggiScheda(posizione, scheda);
    return scheda;
}

inline qint64 ContaSchede(const QString& file)
{
    ArchivioSchede archivio;
    archivio.ApriArchivio(file);
    return archivio.ContaSchede();
}
