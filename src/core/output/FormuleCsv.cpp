#include "core/output/FormuleCsv.h"

namespace {

bool InizioFormula(char c)
{
    return c == '=' || c == '+' || c == '-' || c == '@';
}

// The first byte after the leading apostrophes, or 0 when there is none.
char DopoGliApici(QByteArrayView testo)
{
    qsizetype i = 0;
    while (i < testo.size() && testo[i] == '\'')
        ++i;
    return i < testo.size() ? testo[i] : '\0';
}

} // namespace

bool FormuleCsv::daProteggere(QByteArrayView testo)
{
    return InizioFormula(DopoGliApici(testo));
}

QByteArrayView FormuleCsv::testo(QByteArrayView cella)
{
    if (cella.startsWith('\'') && InizioFormula(DopoGliApici(cella)))
        return cella.sliced(1);
    return cella;
}
