#pragma once

#include "core/storage/TSchedaFumetto.h"
#include "support/FileProva.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTest>

// Collections for the statistics fixtures: a card is the few fields the
// statistics look at.

struct Dati
{
    const char* titolo;
    const char* editore;
    const char* data;
    const char* prezzo;
    QByteArray mancante; // stored bytes, without the length byte
};

inline const QByteArray Si("S\xEC", 2);
inline const QByteArray No("No");

inline void Scrivi(const QString& percorso, const QList<Dati>& schede)
{
    QByteArray byte;
    for (const Dati& dati : schede) {
        TSchedaFumetto scheda;
        scheda.impostaTesto(Campo::Titolo, QString::fromUtf8(dati.titolo));
        scheda.impostaTesto(Campo::Editore, QString::fromUtf8(dati.editore));
        scheda.impostaTesto(Campo::Data, QString::fromUtf8(dati.data));
        scheda.impostaTesto(Campo::Prezzo, QString::fromUtf8(dati.prezzo));
        scheda.impostaByte(Campo::Mancante, dati.mancante);
        byte.append(reinterpret_cast<const char*>(scheda.dati()), TSchedaFumetto::Dimensione);
    }
    QVERIFY(ScriviFile(percorso, byte));
}
