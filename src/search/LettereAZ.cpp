/*
 * Passes each UTF-16 unit through MinuscolaAZ, keeping the length.
 */
#include "LettereAZ.h"

QString MinuscoleAZ(QStringView testo)
{
    QString risultato = testo.toString();
    for (QChar& c : risultato)
        c = QChar(MinuscolaAZ(c.unicode()));
    return risultato;
}
