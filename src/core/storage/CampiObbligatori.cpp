/*
 * One table pairs each required field with its warning, and both lookups walk it in order, so the
 * table's order decides which blank field is reported first.
 */
#include "core/storage/CampiObbligatori.h"

namespace {

struct Obbligatorio
{
    Campo campo;
    const char* avviso;
};

constexpr Obbligatorio Obbligatori[] = {
    {Campo::Titolo, "Attenzione: per salvare la scheda è necessario indicare il titolo del fumetto."},
    {Campo::Numero, "Attenzione: per salvare la scheda è necessario indicare il numero dell'albo."},
    {Campo::Autore, "Attenzione: per salvare la scheda è necessario indicare l'autore del fumetto."},
};

} // namespace

std::optional<Campo> CampiObbligatori::primoVuoto(const TSchedaFumetto& scheda)
{
    for (const Obbligatorio& o : Obbligatori) {
        // The check uses the trimmed bytes, so a field of spaces alone counts as blank.
        if (scheda.byteRifilati(o.campo).isEmpty())
            return o.campo;
    }
    return std::nullopt;
}

QString CampiObbligatori::avviso(Campo campo)
{
    for (const Obbligatorio& o : Obbligatori) {
        if (o.campo == campo)
            return QString::fromUtf8(o.avviso);
    }
    return QString();
}
