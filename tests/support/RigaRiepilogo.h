#pragma once

#include "core/search/Riepilogo.h"

#include <QList>
#include <QString>

class TSchedaFumetto;

// The search and missing-issues lists written out the plain way, one card and
// one line at a time: the tests and the fuzzer hold the compact lists the
// program builds (ElencoCompatto) against these.

// The line that stands for a card: Titolo (55 characters), "  Autore: ",
// Autore (30), "  Albo n. ", Numero (20), "  Data: ", then Data. Each text is
// trimmed; the first three are padded with blanks or cut to their width.
QString RigaRiepilogo(const TSchedaFumetto& scheda);

// Sorts the entries into the lists' order: lines compared character by
// character by code, a–z counted as A–Z and nothing else folded, a line that
// begins another first; equal lines keep their order.
void OrdinaRiepilogo(QList<VoceRiepilogo>& voci);
