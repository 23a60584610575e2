/*
 * Applies the A–Z-only folding from the header to whole strings, one UTF-16 unit at a time, and
 * compares two texts after folding both to capitals.
 */
#include "core/storage/LettereAZ.h"

#include <algorithm>

QString MinuscoleAZ(QStringView testo)
{
    QString risultato = testo.toString();
    for (QChar& c : risultato)
        c = QChar(MinuscolaAZ(c.unicode()));
    return risultato;
}

QString MaiuscoleAZ(QStringView testo)
{
    QString risultato = testo.toString();
    for (QChar& c : risultato)
        c = QChar(MaiuscolaAZ(c.unicode()));
    return risultato;
}

int ConfrontaAZ(QStringView a, QStringView b)
{
    const qsizetype comune = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < comune; ++i) {
        // Folding to capitals decides where the characters between Z and a sort: "_" (0x5F) comes
        // after "a", which counts as "A" (0x41).
        const char16_t x = MaiuscolaAZ(a[i].unicode());
        const char16_t y = MaiuscolaAZ(b[i].unicode());
        if (x != y)
            return x < y ? -1 : 1;
    }
    // When one text begins the other, the shorter comes first: "ab" against "ABC" gives -1.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}
