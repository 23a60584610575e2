#pragma once

#include <QString>
#include <QStringView>

// Case folding as the search and the lists do it: only the letters A–Z and
// a–z change, every other character (accented capitals included) stays as it
// is, so "È" never matches "è". The same functions serve UTF-16 text and the
// Windows-1252 bytes of a card, where A–Z and a–z have the same codes.

template <typename Carattere> constexpr Carattere MinuscolaAZ(Carattere c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<Carattere>(c + ('a' - 'A')) : c;
}

template <typename Carattere> constexpr Carattere MaiuscolaAZ(Carattere c)
{
    return c >= 'a' && c <= 'z' ? static_cast<Carattere>(c - ('a' - 'A')) : c;
}

QString MinuscoleAZ(QStringView testo);
QString MaiuscoleAZ(QStringView testo);

// Compares by character code with a–z counted as A–Z and nothing else folded;
// a text that begins another comes first. Negative, zero or positive like
// QString::compare.
int ConfrontaAZ(QStringView a, QStringView b);

// Whether chiave, already lower-cased, occurs as one contiguous run in testo
// lower-cased on the fly. An empty chiave never occurs.
template <typename Carattere>
bool ContieneMinuscolo(const Carattere* testo, qsizetype lunghezza, const Carattere* chiave,
                       qsizetype lunghezzaChiave)
{
    if (lunghezzaChiave == 0)
        return false;
    for (qsizetype i = 0; i + lunghezzaChiave <= lunghezza; ++i) {
        qsizetype j = 0;
        while (j < lunghezzaChiave && MinuscolaAZ(testo[i + j]) == chiave[j])
            ++j;
        if (j == lunghezzaChiave)
            return true;
    }
    return false;
}
