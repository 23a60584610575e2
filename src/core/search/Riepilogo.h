#pragma once

#include <QList>
#include <QString>

class TSchedaFumetto;

// One entry of the search and missing-issues lists: the line the user sees and
// the 1-based position of the card it stands for, so that opening an entry
// opens exactly its card even when two cards give the same line.
struct VoceRiepilogo
{
    QString riga;
    qint64 posizione = 0;
};

// The line that stands for a card: Titolo (55 characters), "  Autore: ",
// Autore (30), "  Albo n. ", Numero (20), "  Data: ", then Data. Each text is
// trimmed; the first three are padded with blanks or cut to their width.
QString RigaRiepilogo(const TSchedaFumetto& scheda);

// Sorts the entries into the lists' order: lines compared character by
// character by code, a–z counted as A–Z and nothing else folded, a line that
// begins another first; equal lines keep their order.
void OrdinaRiepilogo(QList<VoceRiepilogo>& voci);
