#pragma once

#include "core/search/ElencoCompatto.h"
#include "core/search/Riepilogo.h"
#include "core/storage/ArchivioSchede.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class FiltroSchede;

// The scans behind the search and missing-issues lists: each reads the whole
// collection through ArchivioSchede and returns the entries of the cards it
// keeps, sorted into the lists' order. A failing store throws ErroreArchivio,
// which is left for the caller to report. The scans share no state, so they
// may run in a worker thread.
class RicercaSchede
{
public:
    // Told how many cards were read out of how many, every
    // SchedePerAvanzamento cards and once at the end, in the scanning thread.
    // A window that runs the scan beside it shows how far it has gone from
    // here; returning false stops the scan.
    using Avanzamento = std::function<bool(qint64 lette, qint64 totale)>;
    static constexpr qint64 SchedePerAvanzamento = 1000;

    // The lists as lines. Opening creates a missing file empty, as the store
    // does for the windows, unless modo is SolaLettura. The cards filtro lets
    // pass; nothing when avanzamento stopped the scan.
    static std::optional<QList<VoceRiepilogo>>
    cerca(const QString& percorso, const FiltroSchede& filtro, const Avanzamento& avanzamento = {},
          ArchivioSchede::Modo modo = ArchivioSchede::Modo::LetturaScrittura);
    // The cards whose Mancante field is exactly "Sì".
    static std::optional<QList<VoceRiepilogo>>
    mancanti(const QString& percorso, const Avanzamento& avanzamento = {},
             ArchivioSchede::Modo modo = ArchivioSchede::Modo::LetturaScrittura);

    // The same lists as compact entries, for lists of any size. The file is
    // opened for reading only: a missing one is an error, a read-only one is
    // listed.
    static ElencoCompatto elencoCerca(const QString& percorso, const FiltroSchede& filtro);
    static ElencoCompatto elencoMancanti(const QString& percorso);

    // Whether a card's Mancante is exactly "Sì", read from its bytes.
    static bool mancante(const std::uint8_t* scheda);

private:
    // Hands every card, as its bytes where the store read them, and its
    // position to ogni, which reads first the bytes at offsetLetti in the
    // card; false when avanzamento stopped the scan.
    static bool scandisci(const QString& percorso, ArchivioSchede::Modo modo,
                          const std::vector<int>& offsetLetti,
                          const std::function<void(const std::uint8_t*, qint64)>& ogni,
                          const Avanzamento& avanzamento);
};
