#pragma once

#include <QByteArray>
#include <QString>

class TSchedaFumetto;

// A card as one JSON object keyed by the field names (Titolo … Desc03), as
// albografo-cli reads it. The text may come from anyone: every key must name a
// field and every value be a text; keys left out are empty. Mancante, which
// every card the program writes holds as "Sì" or "No", must be one of the
// two, and is "No" when left out.
class SchedaJson
{
public:
    // Fills scheda from json and returns an empty text, or returns what is
    // wrong, in Italian, leaving scheda as it was.
    static QString leggi(const QByteArray& json, TSchedaFumetto& scheda);
};
