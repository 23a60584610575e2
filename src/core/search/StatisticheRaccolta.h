#pragma once

#include <QString>
#include <QStringView>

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
// - a price is an amount in euro ("€ 2,50", "2.50", "2,50 euro", "EUR 1.250,00")
//   or in lire ("L. 200", "Lire 1.500", "200 lire"); a bare number is in euro.
//   Anything else ("gratis", "2,50 + 1", "2,500") is not an amount, and is
//   counted as such.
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
    enum class Valuta
    {
        Euro,
        Lire,
    };
    struct Prezzo
    {
        Valuta valuta = Valuta::Euro;
        qint64 centesimi = 0; // hundredths of a euro or of a lira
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
    // The amount of a Prezzo text, or nothing.
    static std::optional<Prezzo> prezzo(QStringView testo);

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
    Totale totale(Valuta valuta) const { return valuta == Valuta::Euro ? m_euro : m_lire; }
    // Cards whose Prezzo is not empty yet reads as no amount.
    qint64 prezziNonLetti() const { return m_prezziNonLetti; }

private:
    struct Conteggi;

    qint64 m_schede = 0;
    qint64 m_mancanti = 0;
    qint64 m_senzaAnno = 0;
    Totale m_euro;
    Totale m_lire;
    qint64 m_prezziNonLetti = 0;
    std::vector<qint64> m_perDecennio; // from the 1800s to the 2190s
    std::unique_ptr<Conteggi> m_conteggi;
};
