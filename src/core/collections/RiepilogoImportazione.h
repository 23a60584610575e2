#pragma once

#include <QString>
#include <QStringList>

// What an import did, for the message that closes it.
struct RiepilogoImportazione
{
    qint64 schede = 0;
    qint64 accorciati = 0; // texts cut to their field's width
    qint64 sostituiti = 0; // texts with characters Windows-1252 lacks, stored as "?"
    qint64 incomplete = 0; // cards without title, number or author, which the editor would not save
    QStringList colonneIgnorate;
    // The photos and thumbnails a deleted collection of the same name left,
    // set aside (FotoRimaste), and the folder they went to.
    qsizetype fotoAccantonate = 0;
    QString cartellaFotoAccantonate;
    // Of cards appended to an existing collection (aggiunta): the positions
    // of the first and the last added, 0 when none was.
    bool aggiunta = false;
    qint64 primaPosizione = 0;
    qint64 ultimaPosizione = 0;

    // "1.234 schede importate; 12 testi accorciati; 3 colonne ignorate: A, B, C":
    // the count of cards always, every other part only when it is not zero.
    QString testo() const;
    // "1 scheda, nella posizione 7" or "12 schede, dalla posizione 7 alla 18".
    QString posizioni() const;
    // A count with the thousands separated by dots, as an Italian reads it.
    static QString numero(qint64 n);
};
