#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// What a card's Prezzo says it cost, when it says it as an amount: in euro
// ("€ 2,50", "2.50", "2,50 euro", "EUR 1.250,00") or in lire ("L. 200",
// "L.1.500", "Lit. 1500", "Lire 1.500", "200 lire", "£ 1.500", "₤ 1.500"); a
// bare number is in euro. Anything else ("gratis", "2,50 + 1", "2,500") is
// not an amount. The one rule for every figure the program draws from prices.
struct Prezzo
{
    enum class Valuta
    {
        Euro,
        Lire,
    };

    Valuta valuta = Valuta::Euro;
    qint64 centesimi = 0; // hundredths of a euro or of a lira

    // The amount of a Prezzo text, or nothing.
    static std::optional<Prezzo> leggi(QStringView testo);
    // An amount as the program writes it: "€ 1.250,50", "L. 1.500" (hundredths
    // of a lira only where there are any, as lire were written).
    static QString testo(qint64 centesimi, Valuta valuta);
};
