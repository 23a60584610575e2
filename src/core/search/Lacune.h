#pragma once

#include "core/search/SerieTitoli.h"
#include "core/storage/ArchivioSchede.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// A run of numbers no card of a series carries: da to a, both included.
struct Intervallo
{
    qint64 da = 0;
    qint64 a = 0;
    friend bool operator==(const Intervallo&, const Intervallo&) = default;
};

// A series with numbers missing between its lowest and its highest.
struct SerieIncompleta
{
    QString titolo;           // as most of its cards spell it, trimmed
    QList<Intervallo> lacune; // ascending, never touching one another
    qint64 mancanti = 0;      // the numbers in the gaps
    qint64 primo = 0;         // the lowest number of a card
    qint64 ultimo = 0;        // and the highest

    // "12–15, 88": runs of two or more numbers with an en dash.
    QString elenco() const;
    // "Tex: 12–15, 88".
    QString riga() const;
};

// The gaps in the numbering of each series of a collection, found in one
// scan. A series is the cards SerieTitoli gathers under one title: the same
// once trimmed and case folded in full. A card counts when its Numero, trimmed,
// is a whole number: digits only, at most CifreMassime of them after any
// leading zeros; every other card is left out and counted. For each series
// with numbered cards, the numbers between its lowest and highest that no card
// carries are its gaps.
class Lacune
{
public:
    static constexpr int CifreMassime = 15;
    // Told how many cards were read out of how many, every SchedePerAvanzamento
    // cards and once at the end; returning false stops the scan.
    using Avanzamento = std::function<bool(qint64 lette, qint64 totale)>;
    static constexpr qint64 SchedePerAvanzamento = 1000;

    enum class Ordine
    {
        Titolo,   // by title, a–z counted as A–Z
        Mancanti, // by how many numbers are missing; equal counts by title
    };

    // The whole number a field's text stands for, or nothing.
    static std::optional<qint64> numeroIntero(QByteArrayView numero);

    // Reads the whole collection through ArchivioSchede; throws ErroreArchivio
    // when it fails, nothing when avanzamento stopped it.
    static std::optional<Lacune> calcola(const QString& percorso, const Avanzamento& avanzamento = {},
                                         ArchivioSchede::Modo modo = ArchivioSchede::Modo::SolaLettura);

    // Building by hand: every card, then concludi once.
    void aggiungi(const TSchedaFumetto& scheda);
    void concludi();

    // The series with gaps, by title.
    const QList<SerieIncompleta>& serie() const { return m_incomplete; }
    qint64 schede() const { return m_schede; }
    qint64 serieNumerate() const { return m_numerate; }
    qint64 schedeIgnorate() const { return m_ignorate; }
    // "2 serie con numeri non catalogati su 5 serie numerate; 3 schede senza un numero intero ignorate."
    QString riepilogo() const;

    // Whether a comes before b; in descending order the title breaking a tie still goes A to Z.
    static bool precede(const SerieIncompleta& a, const SerieIncompleta& b, Ordine ordine,
                        Qt::SortOrder verso = Qt::AscendingOrder);
    // A stable sort: series that compare equal keep their order.
    static void ordina(QList<SerieIncompleta>& serie, Ordine ordine,
                       Qt::SortOrder verso = Qt::AscendingOrder);
    // The title of the printed list.
    static QString titoloStampa();
    // The lines of the printed list: one per series, a long one broken after a
    // comma into lines of at most larghezza characters, the later ones
    // indented; then, after a blank line, riepilogo when there is one.
    static QStringList righeStampa(const QList<SerieIncompleta>& serie, const QString& riepilogo = QString(),
                                   int larghezza = 150);

private:
    // Every card's title counts for the spelling shown, numbered or not.
    SerieTitoli m_titoli;
    std::vector<std::vector<qint64>> m_numeri; // of each series of m_titoli
    qint64 m_numerate = 0;                     // series with a number
    QList<SerieIncompleta> m_incomplete;
    qint64 m_schede = 0;
    qint64 m_ignorate = 0;
};
