#pragma once

#include "core/search/Prezzo.h"

#include <QString>
#include <QStringView>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TSchedaFumetto;

// A collection at a glance: how many cards, owned and missing, how many
// series and publishers, the largest series, the cards of each decade and
// what the priced ones cost. Cards are counted as they are read, so one scan
// of the file gives it all and memory grows only with the number of distinct
// titles and publishers, not of cards.
//
// Card fields are free text, so each figure says what it takes from them:
// - a series is the titles SerieTitoli gathers, the same once trimmed and
//   case folded in full: "Tex", "TEX", " tex " are one series, "Tèx" and
//   "TÈX" another; a publisher is a name, trimmed, with A–Z counted as a–z
//   (the lists' rule); an empty title or publisher counts for none;
// - a card's year is the first run of exactly four digits in Data that is a
//   year from 1800 to 2199 ("12/05/1975", "maggio 1975", "1975-05-12");
// - a price is what Prezzo reads as an amount in euro or in lire, totalled
//   apart for owned and missing issues (what the collection cost, what
//   completing it would); anything else is counted as not an amount.
class StatisticheRaccolta
{
public:
    struct Serie
    {
        QString titolo; // as most of its cards spell it
        qint64 schede = 0;
    };
    struct Decennio
    {
        int inizio = 0; // 1970 for the years 1970 to 1979
        qint64 schede = 0;
    };
    using Valuta = Prezzo::Valuta;
    // Whose prices a total adds up.
    enum class Albi
    {
        Posseduti,
        Mancanti,
    };
    struct Totale
    {
        qint64 centesimi = 0;
        qint64 schede = 0;
    };

    static constexpr int SerieMaggiori = 10;

    // Told how many cards were read out of how many, every
    // SchedePerAvanzamento cards and once at the end, in the scanning
    // thread; returning false stops the scan.
    using Avanzamento = std::function<bool(qint64 lette, qint64 totale)>;
    static constexpr qint64 SchedePerAvanzamento = 1000;

    // One scan of a collection file, opened for reading only (a missing file
    // is an error, not created). Throws ErroreArchivio; nothing when
    // avanzamento stopped the scan.
    static std::optional<StatisticheRaccolta> calcola(const QString& percorso,
                                                      const Avanzamento& avanzamento = {});

    // The year of a Data text, or nothing.
    static std::optional<int> anno(QStringView data);

    StatisticheRaccolta();
    ~StatisticheRaccolta();
    StatisticheRaccolta(StatisticheRaccolta&&) noexcept;
    StatisticheRaccolta& operator=(StatisticheRaccolta&&) noexcept;

    // Counts one more card.
    void aggiungi(const TSchedaFumetto& scheda);

    qint64 schede() const { return m_schede; }
    // The cards whose Mancante is "Sì", as the missing-issues list takes them;
    // every other card is owned.
    qint64 mancanti() const { return m_mancanti; }
    qint64 possedute() const { return m_schede - m_mancanti; }
    qint64 titoli() const;
    qint64 editori() const;
    // At most SerieMaggiori, the largest first; series of the same size in
    // the lists' order of their titles.
    std::vector<Serie> serieMaggiori() const;
    // From the oldest decade that has cards to the latest, those between
    // with none included, so that a chart of them is a time line.
    std::vector<Decennio> decenni() const;
    qint64 senzaAnno() const { return m_senzaAnno; }
    Totale totale(Valuta valuta, Albi albi) const { return m_totali[indiceTotale(valuta, albi)]; }
    // Cards whose Prezzo is not empty yet reads as no amount.
    qint64 prezziNonLetti() const { return m_prezziNonLetti; }

private:
    struct Conteggi;

    qint64 m_schede = 0;
    qint64 m_mancanti = 0;
    qint64 m_senzaAnno = 0;
    static std::size_t indiceTotale(Valuta valuta, Albi albi)
    {
        return (valuta == Valuta::Lire ? 2 : 0) + (albi == Albi::Mancanti ? 1 : 0);
    }
    std::array<Totale, 4> m_totali;
    qint64 m_prezziNonLetti = 0;
    std::vector<qint64> m_perDecennio; // from the 1800s to the 2190s
    std::unique_ptr<Conteggi> m_conteggi;
};
