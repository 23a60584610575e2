#pragma once

#include "core/search/Riepilogo.h"

#include <QString>

// "Trova" in a search or missing-issues list. Each window keeps one and resets
// it when it is shown: clicking again with the same text goes on to the next
// line that holds it, wrapping round after the last.
class TrovaNelRiepilogo
{
public:
    enum class Esito
    {
        ElencoVuoto, // nothing done; the window says MessaggioElencoVuoto()
        Trovata,
        NonTrovata,
    };

    static QString MessaggioElencoVuoto();

    void azzera() { m_ultimoTesto.clear(); }
    // The last text looked for, A–Z lower-cased.
    const QString& ultimoTesto() const { return m_ultimoTesto; }

    // Looks for testo (A–Z lower-cased, not trimmed; an empty one is never
    // found) in the lines of voci. selezionata is the selected row, -1 for none;
    // on return it is the row to select: the row found, else the row that was
    // selected, the first one when none was.
    Esito trova(const QList<VoceRiepilogo>& voci, int& selezionata, const QString& testo);

private:
    QString m_ultimoTesto;
};
