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

    // "1.234 schede importate; 12 testi accorciati; 3 colonne ignorate: A, B, C":
    // the count of cards always, every other part only when it is not zero.
    QString testo() const;
    // A count with the thousands separated by dots, as an Italian reads it.
    static QString numero(qint64 n);
};
