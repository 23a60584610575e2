/*
 * Counts a collection's figures one card at a time. aggiungi reads each field's trimmed bytes: it
 * counts missing issues, gives titles to SerieTitoli and folded publishers to a set, adds the Data
 * year to its decade, and adds readable prices to one of four totals by currency and by owned or
 * missing. calcola runs aggiungi over a single read-only scan. The query methods then work out
 * their figures from these counts. The series and publisher tables live behind a unique_ptr, so
 * the header does not need their types.
 */
#include "core/search/StatisticheRaccolta.h"

#include "core/search/SerieTitoli.h"
#include "core/storage/ArchivioSchede.h"
#include "core/storage/LettereAZ.h"
#include "core/storage/ScansioneSchede.h"
#include "core/storage/Testo.h"

#include <QSet>

#include <algorithm>
#include <array>

namespace {

// 1800 to 2199 is 400 years, so m_perDecennio has (2199 - 1800 + 1) / 10 = 40 decades.
constexpr int PrimoAnno = 1800;
constexpr int UltimoAnno = 2199;

// The longest field read as text here (Data and Prezzo are 20 wide).
constexpr int LarghezzaMassima = 250;

// A short field as text without a QString: its characters into a buffer.
QStringView InTesto(QByteArrayView byte, std::array<char16_t, LarghezzaMassima>& buffer)
{
    // Each Windows-1252 byte becomes one UTF-16 unit, so the text is as long as the bytes. The
    // view points into the caller's buffer and is valid only while that buffer lives.
    for (qsizetype i = 0; i < byte.size(); ++i)
        buffer[i] = DaWindows1252(static_cast<std::uint8_t>(byte[i]));
    return QStringView(buffer.data(), byte.size());
}

bool Cifra(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The publisher as a key: A–Z counted as a–z.
QByteArrayView Chiave(QByteArrayView byte, std::array<char, LarghezzaMassima>& buffer)
{
    for (qsizetype i = 0; i < byte.size(); ++i)
        buffer[i] = MinuscolaAZ(byte[i]);
    return QByteArrayView(buffer.data(), byte.size());
}

} // namespace

struct StatisticheRaccolta::Conteggi
{
    SerieTitoli serie;
    QSet<QByteArray> editori;
};

StatisticheRaccolta::StatisticheRaccolta()
    : m_perDecennio((UltimoAnno - PrimoAnno + 1) / 10, 0), m_conteggi(std::make_unique<Conteggi>())
{}

// These are defaulted here, where Conteggi is complete, as unique_ptr needs its type to delete it.
StatisticheRaccolta::~StatisticheRaccolta() = default;
StatisticheRaccolta::StatisticheRaccolta(StatisticheRaccolta&&) noexcept = default;
StatisticheRaccolta& StatisticheRaccolta::operator=(StatisticheRaccolta&&) noexcept = default;

std::optional<int> StatisticheRaccolta::anno(QStringView data)
{
    qsizetype i = 0;
    while (i < data.size()) {
        if (!Cifra(data[i])) {
            ++i;
            continue;
        }
        // Reads the whole run of digits. For "12/05/1975" the runs "12" and "05" are too short,
        // and "1975" is returned. A run like "19750" is skipped whole, so no year is taken from
        // the middle of a longer number.
        qsizetype fine = i;
        while (fine < data.size() && Cifra(data[fine]))
            ++fine;
        if (fine - i == 4) {
            const int valore = data.mid(i, 4).toInt();
            if (valore >= PrimoAnno && valore <= UltimoAnno)
                return valore;
        }
        i = fine;
    }
    return std::nullopt;
}

void StatisticheRaccolta::aggiungi(const TSchedaFumetto& scheda)
{
    ++m_schede;
    // "Sì" as stored: S and ì in Windows-1252.
    const bool mancante = scheda.byteRifilati(Campo::Mancante) == QByteArrayView("S\xEC", 2);
    if (mancante)
        ++m_mancanti;

    if (const QByteArrayView titolo = scheda.byteRifilati(Campo::Titolo); !titolo.isEmpty())
        m_conteggi->serie.aggiungi(titolo);
    if (const QByteArrayView editore = scheda.byteRifilati(Campo::Editore); !editore.isEmpty()) {
        std::array<char, LarghezzaMassima> chiave;
        const QByteArrayView piegato = Chiave(editore, chiave);
        // The lookup borrows the folded bytes; only a publisher not yet seen is copied into the
        // set.
        if (!m_conteggi->editori.contains(QByteArray::fromRawData(piegato.data(), piegato.size())))
            m_conteggi->editori.insert(piegato.toByteArray());
    }

    std::array<char16_t, LarghezzaMassima> testo;
    // For example, 1975 goes to entry (1975 - 1800) / 10 = 17, the 1970s.
    if (const std::optional<int> a = anno(InTesto(scheda.byteRifilati(Campo::Data), testo)))
        ++m_perDecennio[(*a - PrimoAnno) / 10];
    else
        ++m_senzaAnno;

    const QByteArrayView byte = scheda.byteRifilati(Campo::Prezzo);
    // An empty Prezzo counts neither towards a total nor as a price that was not read.
    if (byte.isEmpty())
        return;
    // The testo buffer is reused, since the Data view is no longer needed.
    if (const std::optional<Prezzo> p = Prezzo::leggi(InTesto(byte, testo))) {
        // The index is currency times two plus owned or missing, so the lire of missing issues go
        // to entry 3.
        Totale& totale = m_totali[indiceTotale(p->valuta, mancante ? Albi::Mancanti : Albi::Posseduti)];
        totale.centesimi += p->centesimi;
        ++totale.schede;
    } else {
        ++m_prezziNonLetti;
    }
}

qint64 StatisticheRaccolta::titoli() const
{
    return m_conteggi->serie.size();
}

qint64 StatisticheRaccolta::editori() const
{
    return m_conteggi->editori.size();
}

std::vector<StatisticheRaccolta::Serie> StatisticheRaccolta::serieMaggiori() const
{
    const SerieTitoli& serie = m_conteggi->serie;
    const QStringList titoli = serie.titoli();
    std::vector<Serie> tutte;
    tutte.reserve(static_cast<std::size_t>(serie.size()));
    for (qsizetype i = 0; i < serie.size(); ++i)
        tutte.push_back({titoli[i], serie.schede(i)});
    // With fewer than SerieMaggiori series, all of them are sorted and kept.
    const auto maggiori = tutte.begin() + std::min<qsizetype>(SerieMaggiori, tutte.size());
    // partial_sort orders only the leading ones; the rest are dropped unordered.
    std::partial_sort(tutte.begin(), maggiori, tutte.end(), [](const Serie& a, const Serie& b) {
        if (a.schede != b.schede)
            return a.schede > b.schede;
        return ConfrontaAZ(a.titolo, b.titolo) < 0;
    });
    tutte.erase(maggiori, tutte.end());
    return tutte;
}

std::vector<StatisticheRaccolta::Decennio> StatisticheRaccolta::decenni() const
{
    const auto conCarte = [](qint64 schede) {
        return schede > 0;
    };
    const auto primo = std::find_if(m_perDecennio.cbegin(), m_perDecennio.cend(), conCarte);
    if (primo == m_perDecennio.cend())
        return {};
    // base() of the reverse iterator points just past the last decade with cards, so the loop
    // includes both ends and the empty decades between them.
    const auto ultimo = std::find_if(m_perDecennio.crbegin(), m_perDecennio.crend(), conCarte).base();
    std::vector<Decennio> decenni;
    for (auto it = primo; it != ultimo; ++it)
        decenni.push_back({PrimoAnno + static_cast<int>(it - m_perDecennio.cbegin()) * 10, *it});
    return decenni;
}

std::optional<StatisticheRaccolta> StatisticheRaccolta::calcola(const QString& percorso,
                                                                const Avanzamento& avanzamento)
{
    StatisticheRaccolta statistiche;
    if (!ScansioneSchede::percorri(
            percorso, ArchivioSchede::Modo::SolaLettura, SchedePerAvanzamento, avanzamento,
            [&statistiche](const TSchedaFumetto& scheda, qint64) { statistiche.aggiungi(scheda); }))
        return std::nullopt;
    return statistiche;
}
