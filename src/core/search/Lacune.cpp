/*
 * Finds the gaps in each series' numbering. aggiungi takes one card at a time, files its trimmed
 * title under a series index from m_titoli and keeps the whole number it can read from Numero.
 * concludi then sorts each series' numbers and drops duplicates, turns every jump larger than one
 * into a gap, and keeps only the series that have gaps, by title. calcola runs both over a scan of
 * the collection file. riepilogo, ordina and righeStampa turn the result into text. Every aggiungi
 * must come before the single concludi that fills serie().
 */
#include "core/search/Lacune.h"

#include "core/storage/LettereAZ.h"
#include "core/storage/ScansioneSchede.h"

#include <QLocale>

#include <algorithm>

namespace {

const QString Trattino = QStringLiteral("\u2013");

QString Numero(qint64 n)
{
    return QString::number(n);
}

// A count with the thousands separated by dots.
QString Conteggio(qint64 n)
{
    // Built once, on the first call, and reused; the Italian locale groups 12345 as "12.345".
    static const QLocale italiano(QLocale::Italian, QLocale::Italy);
    return italiano.toString(n);
}

// A field's text bytes, trimmed as the cards' texts are read.
QByteArrayView Rifilato(const TSchedaFumetto& scheda, Campo campo)
{
    const DescrizioneCampo& d = TSchedaFumetto::descrizione(campo);
    // The byte at the field's offset holds the text's length, and the text follows it. The length
    // is clamped to larghezza, so a length byte larger than the field reads no further than the
    // field.
    const std::uint8_t* testo = scheda.dati() + d.offset + 1;
    int inizio = 0;
    int fine = std::min<int>(testo[-1], d.larghezza);
    // Bytes up to 0x20 (space and control bytes) are dropped at both ends: "  Tex " with length 6
    // gives "Tex".
    while (inizio < fine && testo[inizio] <= 0x20)
        ++inizio;
    while (fine > inizio && testo[fine - 1] <= 0x20)
        --fine;
    return QByteArrayView(reinterpret_cast<const char*>(testo) + inizio, fine - inizio);
}

} // namespace

QString SerieIncompleta::elenco() const
{
    QStringList parti;
    parti.reserve(lacune.size());
    for (const Intervallo& i : lacune)
        parti << (i.da == i.a ? Numero(i.da) : Numero(i.da) + Trattino + Numero(i.a));
    return parti.join(QStringLiteral(", "));
}

QString SerieIncompleta::riga() const
{
    return titolo + QStringLiteral(": ") + elenco();
}

std::optional<qint64> Lacune::numeroIntero(QByteArrayView numero)
{
    const auto bianco = [&](qsizetype k) {
        return static_cast<std::uint8_t>(numero[k]) <= 0x20;
    };
    qsizetype i = 0;
    while (i < numero.size() && bianco(i))
        ++i;
    qsizetype fine = numero.size();
    while (fine > i && bianco(fine - 1))
        --fine;
    if (i == fine)
        return std::nullopt;
    // Leading zeros go, but the last digit is kept, so "000" reads as 0 and "007" as 7.
    while (i + 1 < fine && numero[i] == '0')
        ++i;
    // The length is capped before any digit is summed: at most 15 digits stay below 10^15, far
    // inside qint64, so valore * 10 never overflows.
    if (fine - i > CifreMassime)
        return std::nullopt;
    qint64 valore = 0;
    for (; i < fine; ++i) {
        // A sign, point, inner blank or letter makes the whole text no number: "12a" and "1 2"
        // give nothing.
        if (numero[i] < '0' || numero[i] > '9')
            return std::nullopt;
        valore = valore * 10 + (numero[i] - '0');
    }
    return valore;
}

void Lacune::aggiungi(const TSchedaFumetto& scheda)
{
    // Every card is counted here, including those later ignored.
    ++m_schede;
    const auto serie = static_cast<std::size_t>(m_titoli.aggiungi(Rifilato(scheda, Campo::Titolo)));
    // An index one past the last slot means the series is new, so it gets its empty list here and
    // m_numeri stays indexed like m_titoli. The title is filed before the number is checked.
    if (serie == m_numeri.size())
        m_numeri.emplace_back();
    const std::optional<qint64> numero = numeroIntero(Rifilato(scheda, Campo::Numero));
    if (!numero) {
        ++m_ignorate;
        return;
    }
    std::vector<qint64>& numeri = m_numeri[serie];
    // A series enters m_numerate once, with its first numbered card.
    if (numeri.empty())
        ++m_numerate;
    numeri.push_back(*numero);
}

void Lacune::concludi()
{
    m_incomplete.clear();
    const QStringList titoli = m_titoli.titoli();
    for (std::size_t serie = 0; serie < m_numeri.size(); ++serie) {
        std::vector<qint64>& numeri = m_numeri[serie];
        std::sort(numeri.begin(), numeri.end());
        // Duplicates go before the gaps are found, so two cards of issue 5 make no gap. For
        // example, 3, 1, 5, 3 becomes 1, 3, 5, giving the gaps {2,2} and {4,4} and mancanti 2.
        numeri.erase(std::unique(numeri.begin(), numeri.end()), numeri.end());
        SerieIncompleta incompleta;
        for (std::size_t i = 1; i < numeri.size(); ++i) {
            if (numeri[i] > numeri[i - 1] + 1) {
                incompleta.lacune.append({numeri[i - 1] + 1, numeri[i] - 1});
                // Neighbours 7 and 11 give the gap {8,10} and add 11 - 7 - 1 = 3 to mancanti. A
                // series with only one distinct number has no neighbours and no gap.
                incompleta.mancanti += numeri[i] - numeri[i - 1] - 1;
            }
        }
        if (incompleta.lacune.isEmpty())
            continue;
        // titoli is indexed like m_numeri, so serie finds the spelling of its own series.
        const QString& titolo = titoli[static_cast<qsizetype>(serie)];
        incompleta.titolo = titolo.isEmpty() ? QStringLiteral("(senza titolo)") : titolo;
        incompleta.primo = numeri.front();
        incompleta.ultimo = numeri.back();
        m_incomplete.append(std::move(incompleta));
    }
    ordina(m_incomplete, Ordine::Titolo);
}

std::optional<Lacune> Lacune::calcola(const QString& percorso, const Avanzamento& avanzamento,
                                      ArchivioSchede::Modo modo)
{
    Lacune lacune;
    // A scan that percorri reports as stopped yields nothing, not a partial result. The lambda
    // ignores the second argument.
    if (!ScansioneSchede::percorri(
            percorso, modo, SchedePerAvanzamento, avanzamento,
            [&lacune](const TSchedaFumetto& scheda, qint64) { lacune.aggiungi(scheda); }))
        return std::nullopt;
    // concludi runs only after every card has been added.
    lacune.concludi();
    return lacune;
}

QString Lacune::riepilogo() const
{
    const qint64 incomplete = m_incomplete.size();
    // Only a count of exactly 1 takes the singular; any other count, zero included, goes through
    // Conteggio.
    QString testo = incomplete == 1
                        ? QStringLiteral("1 serie con numeri non catalogati")
                        : QStringLiteral("%1 serie con numeri non catalogati").arg(Conteggio(incomplete));
    testo += QStringLiteral(" su %1 %2")
                 .arg(Conteggio(serieNumerate()), serieNumerate() == 1 ? QStringLiteral("serie numerata")
                                                                       : QStringLiteral("serie numerate"));
    // The clause about ignored cards appears only when at least one card was ignored.
    if (m_ignorate > 0)
        testo +=
            m_ignorate == 1
                ? QStringLiteral("; 1 scheda senza un numero intero ignorata")
                : QStringLiteral("; %1 schede senza un numero intero ignorate").arg(Conteggio(m_ignorate));
    return testo + QLatin1Char('.');
}

bool Lacune::precede(const SerieIncompleta& a, const SerieIncompleta& b, Ordine ordine, Qt::SortOrder verso)
{
    const bool crescente = verso == Qt::AscendingOrder;
    // Under Mancanti, the count decides only when the counts differ; a tie falls through to the
    // title.
    if (ordine == Ordine::Mancanti && a.mancanti != b.mancanti)
        return crescente ? a.mancanti < b.mancanti : a.mancanti > b.mancanti;
    const int confronto = ConfrontaAZ(a.titolo, b.titolo);
    // Only Titolo in descending order reverses the title test. Every other case, a Mancanti tie
    // included, keeps A to Z. Equal titles give false both ways, which stable_sort needs.
    return ordine == Ordine::Titolo && !crescente ? confronto > 0 : confronto < 0;
}

void Lacune::ordina(QList<SerieIncompleta>& serie, Ordine ordine, Qt::SortOrder verso)
{
    // Series that compare equal keep the order they had before the call.
    std::stable_sort(serie.begin(), serie.end(), [&](const SerieIncompleta& a, const SerieIncompleta& b) {
        return precede(a, b, ordine, verso);
    });
}

QString Lacune::titoloStampa()
{
    return QStringLiteral("Riepilogo numeri non catalogati");
}

QStringList Lacune::righeStampa(const QList<SerieIncompleta>& serie, const QString& riepilogo, int larghezza)
{
    const QString rientro = QStringLiteral("    ");
    QStringList righe;
    for (const SerieIncompleta& s : serie) {
        QString riga = s.riga();
        while (riga.size() > larghezza) {
            // After the last comma that fits; a piece with none is cut where it must.
            qsizetype taglio = riga.lastIndexOf(QStringLiteral(", "), larghezza - 1);
            // A comma within the indent's width counts as none. Each cut therefore removes more
            // characters than the four spaces it adds back. Cutting at taglio + 1 keeps the comma
            // on the line, and trimmed() drops the space after it.
            taglio = taglio > rientro.size() ? taglio + 1 : larghezza;
            righe << riga.left(taglio);
            riga = rientro + riga.mid(taglio).trimmed();
        }
        righe << riga;
    }
    // An empty riepilogo adds neither the blank line nor itself.
    if (!riepilogo.isEmpty())
        righe << QString() << riepilogo;
    return righe;
}
