/*
 * Flattens a topic into the blocks the help window shows, then joins them with blank lines into
 * one text.
 */
#include "core/help/ArgomentoGuida.h"

QStringList ArgomentoGuida::blocchi() const
{
    QStringList blocchi = paragrafi;
    for (const Sezione& sezione : sezioni) {
        blocchi.append(sezione.titolo.toUpper());
        blocchi += sezione.paragrafi;
    }
    return blocchi;
}

QString ArgomentoGuida::testo() const
{
    return blocchi().join(QStringLiteral("\r\n\r\n"));
}
