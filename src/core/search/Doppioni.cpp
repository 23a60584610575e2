/*
 * Finds duplicate cards in one pass. calcola walks the collection file and hands each card with
 * its position to aggiungi. aggiungi files a card under its series and its number without leading
 * zeros. The first card of each key is kept only as indexes into a pool of distinct byte texts,
 * and a group is opened, decoding both cards, when a second card arrives. concludi must run once
 * after the last card: it sorts the groups by series title and then by number, and moves them into
 * m_gruppi, which riepilogo and righe read.
 */
#include "core/search/Doppioni.h"

#include "core/search/RicercaSchede.h"
#include "core/storage/LettereAZ.h"
#include "core/storage/ScansioneSchede.h"
#include "core/storage/Testo.h"

#include <QLocale>

#include <algorithm>

namespace {

bool SoloCifre(QByteArrayView byte)
{
    return !byte.isEmpty() &&
           std::all_of(byte.begin(), byte.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The number an issue is known by: an all-digit one without its leading zeros.
QByteArrayView Normalizzato(QByteArrayView numero)
{
    if (!SoloCifre(numero))
        return numero;
    qsizetype i = 0;
    // Stopping one short of the end keeps the last digit, so "007" becomes "7" and "000" becomes
    // "0" rather than an empty text.
    while (i + 1 < numero.size() && numero[i] == '0')
        ++i;
    return numero.sliced(i);
}

// Whole numbers first, by value however long, then the others by text.
bool NumeroPrecede(QByteArrayView a, QByteArrayView b)
{
    const bool cifreA = SoloCifre(a);
    const bool cifreB = SoloCifre(b);
    if (cifreA != cifreB)
        return cifreA;
    if (cifreA)
        return a.size() != b.size() ? a.size() < b.size() : a.compare(b) < 0;
    return ConfrontaAZ(TestoDaWindows1252(a), TestoDaWindows1252(b)) < 0;
}

QString Conteggio(qint64 n)
{
    // Italian grouping, so 12345 is shown as "12.345".
    static const QLocale italiano(QLocale::Italian, QLocale::Italy);
    return italiano.toString(n);
}

} // namespace

QString SchedaDoppia::riga() const
{
    QString riga = QStringLiteral("Scheda %1: %2 n. %3").arg(QString::number(posizione), titolo, numero);
    if (!editore.isEmpty())
        riga += QStringLiteral(" \u2013 Editore: ") + editore;
    if (mancante)
        riga += QStringLiteral(" \u2013 mancante");
    return riga;
}

std::optional<Doppioni> Doppioni::calcola(const QString& percorso, const Avanzamento& avanzamento,
                                          ArchivioSchede::Modo modo)
{
    Doppioni doppioni;
    // A false return, when avanzamento stops the scan, gives no result; concludi is skipped along
    // with it.
    if (!ScansioneSchede::percorri(percorso, modo, SchedePerAvanzamento, avanzamento,
                                   [&doppioni](const TSchedaFumetto& scheda, qint64 posizione) {
                                       doppioni.aggiungi(scheda, posizione);
                                   }))
        return std::nullopt;
    doppioni.concludi();
    return doppioni;
}

qsizetype Doppioni::testo(QByteArrayView byte)
{
    // The lookup borrows the card's bytes; only a new text copies them.
    const auto trovato = m_perTesto.constFind(QByteArray::fromRawData(byte.data(), byte.size()));
    if (trovato != m_perTesto.cend())
        return *trovato;
    const auto indice = static_cast<qsizetype>(m_testi.size());
    m_testi.push_back(byte.toByteArray());
    m_perTesto.insert(m_testi.back(), indice);
    return indice;
}

SchedaDoppia Doppioni::doppia(const Prima& prima) const
{
    const auto decodifica = [this](qsizetype i) {
        return TestoDaWindows1252(m_testi[static_cast<std::size_t>(i)]);
    };
    return {prima.posizione, decodifica(prima.titolo), decodifica(prima.numero), decodifica(prima.editore),
            prima.mancante};
}

void Doppioni::aggiungi(const TSchedaFumetto& scheda, qint64 posizione)
{
    // Every title counts for the spelling a series is shown with, as in the gaps.
    const QByteArrayView titolo = scheda.byteRifilati(Campo::Titolo);
    // The title is counted before the empty check below, so cards without a number still weigh on
    // the series' spelling.
    const qsizetype serie = m_titoli.aggiungi(titolo);
    const QByteArrayView numero = scheda.byteRifilati(Campo::Numero);
    if (titolo.isEmpty() || numero.isEmpty())
        return;
    const Prima questa{posizione,
                       testo(titolo),
                       testo(numero),
                       testo(scheda.byteRifilati(Campo::Editore)),
                       RicercaSchede::mancante(scheda.dati()),
                       -1};
    // The key uses the normalized number, so "007" and "7" meet, while Prima keeps the number as
    // this card spells it.
    const std::pair chiave{serie, testo(Normalizzato(numero))};
    const auto trovata = m_numeri.find(chiave);
    if (trovata == m_numeri.end()) {
        m_numeri.insert(chiave, questa);
        return;
    }
    Prima& prima = *trovata;
    // A gruppo of -1 means the first card has no group yet. The second card opens one, decoding
    // the first card only now, and every later card just appends.
    if (prima.gruppo < 0) {
        prima.gruppo = static_cast<qsizetype>(m_trovati.size());
        m_trovati.push_back({serie, chiave.second, {doppia(prima)}});
    }
    m_trovati[static_cast<std::size_t>(prima.gruppo)].schede.append(doppia(questa));
}

void Doppioni::concludi()
{
    const QStringList titoli = m_titoli.titoli();
    std::vector<std::size_t> ordine(m_trovati.size());
    for (std::size_t i = 0; i < ordine.size(); ++i)
        ordine[i] = i;
    std::sort(ordine.begin(), ordine.end(), [&](std::size_t a, std::size_t b) {
        const Trovato& x = m_trovati[a];
        const Trovato& y = m_trovati[b];
        if (x.serie != y.serie) {
            const int confronto = ConfrontaAZ(titoli[x.serie], titoli[y.serie]);
            if (confronto != 0)
                return confronto < 0;
            // Two series whose titles compare equal still keep their own groups, ordered by series
            // index.
            return x.serie < y.serie;
        }
        return NumeroPrecede(m_testi[static_cast<std::size_t>(x.numero)],
                             m_testi[static_cast<std::size_t>(y.numero)]);
    });
    m_gruppi.clear();
    m_gruppi.reserve(static_cast<qsizetype>(ordine.size()));
    m_schedeDoppie = 0;
    for (const std::size_t i : ordine) {
        Trovato& trovato = m_trovati[i];
        // Cards come in file order, so their positions already rise.
        m_schedeDoppie += trovato.schede.size();
        // The cards are moved out; m_trovati is cleared just below, so concludi leaves nothing to
        // run twice on.
        m_gruppi.append({titoli[trovato.serie], std::move(trovato.schede)});
    }
    m_trovati.clear();
}

QString Doppioni::riepilogo() const
{
    if (m_gruppi.isEmpty())
        return QStringLiteral("Nessun doppione: ogni albo compare una sola volta.");
    // One group takes the singular wording; any other count takes the plural with an
    // Italian-grouped number.
    const QString gruppi =
        m_gruppi.size() == 1 ? QStringLiteral("1 albo catalogato più volte")
                             : QStringLiteral("%1 albi catalogati più volte").arg(Conteggio(m_gruppi.size()));
    return QStringLiteral("%1, in %2 schede.").arg(gruppi, Conteggio(m_schedeDoppie));
}

QStringList Doppioni::righe() const
{
    QStringList righe;
    for (const GruppoDoppioni& gruppo : m_gruppi) {
        // A blank line goes before every group but the first, so none leads or trails the list.
        if (!righe.isEmpty())
            righe << QString();
        for (const SchedaDoppia& scheda : gruppo.schede)
            righe << scheda.riga();
    }
    return righe;
}
