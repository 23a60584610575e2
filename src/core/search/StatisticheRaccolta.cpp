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

constexpr int PrimoAnno = 1800;
constexpr int UltimoAnno = 2199;

// The longest field read as text here (Data and Prezzo are 20 wide).
constexpr int LarghezzaMassima = 250;

// A short field as text without a QString: its characters into a buffer.
QStringView InTesto(QByteArrayView byte, std::array<char16_t, LarghezzaMassima>& buffer)
{
    for (qsizetype i = 0; i < byte.size(); ++i)
        buffer[i] = DaWindows1252(static_cast<std::uint8_t>(byte[i]));
    return QStringView(buffer.data(), byte.size());
}

QStringView RifilaVista(QStringView testo)
{
    qsizetype inizio = 0;
    qsizetype fine = testo.size();
    while (inizio < fine && testo[inizio].unicode() <= 0x20)
        ++inizio;
    while (fine > inizio && testo[fine - 1].unicode() <= 0x20)
        --fine;
    return testo.mid(inizio, fine - inizio);
}

bool Cifra(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool Separatore(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char(',');
}

// Whole digits, at most 15 so that hundredths never overflow.
std::optional<qint64> Intero(QStringView cifre)
{
    if (cifre.isEmpty() || cifre.size() > 15)
        return std::nullopt;
    qint64 valore = 0;
    for (QChar c : cifre) {
        if (!Cifra(c))
            return std::nullopt;
        valore = valore * 10 + (c.unicode() - u'0');
    }
    return valore;
}

// Digits in groups of three after the first (one to three digits), the
// groups parted by separatore; or digits with no separator at all.
std::optional<qint64> InteroRaggruppato(QStringView testo, QChar separatore)
{
    if (!testo.contains(separatore))
        return Intero(testo);
    QString cifre;
    qsizetype inizio = 0;
    bool primo = true;
    while (inizio <= testo.size()) {
        qsizetype fine = testo.indexOf(separatore, inizio);
        if (fine < 0)
            fine = testo.size();
        const qsizetype lunghezza = fine - inizio;
        if (primo ? (lunghezza < 1 || lunghezza > 3) : lunghezza != 3)
            return std::nullopt;
        cifre += testo.mid(inizio, lunghezza);
        primo = false;
        inizio = fine + 1;
    }
    return Intero(cifre);
}

// An amount in hundredths: "2,50", "2.50", "1.250,00", "1,250.00", "1.500".
// A separator before the last one or two digits is the decimal one, and the
// other kind may group thousands; a point before the last three digits groups
// thousands, as Italian writes them; a comma there ("2,500") could be either,
// so it is not an amount.
std::optional<qint64> Importo(QStringView numero)
{
    if (numero.isEmpty() || !Cifra(numero.front()) || !Cifra(numero.back()))
        return std::nullopt;
    qsizetype ultimo = numero.size() - 1;
    while (ultimo >= 0 && !Separatore(numero[ultimo]))
        --ultimo;
    if (ultimo < 0) {
        const std::optional<qint64> intero = Intero(numero);
        return intero ? std::optional<qint64>(*intero * 100) : std::nullopt;
    }
    const qsizetype dopo = numero.size() - 1 - ultimo;
    const QChar separatore = numero[ultimo];
    if (dopo == 1 || dopo == 2) {
        const QStringView parteIntera = numero.left(ultimo);
        if (parteIntera.contains(separatore))
            return std::nullopt;
        const QChar gruppi = separatore == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
        const std::optional<qint64> intero = InteroRaggruppato(parteIntera, gruppi);
        const std::optional<qint64> decimi = Intero(numero.mid(ultimo + 1));
        if (!intero || !decimi)
            return std::nullopt;
        return *intero * 100 + (dopo == 1 ? *decimi * 10 : *decimi);
    }
    if (dopo == 3 && separatore == QLatin1Char('.') && !numero.contains(QLatin1Char(','))) {
        const std::optional<qint64> intero = InteroRaggruppato(numero, QLatin1Char('.'));
        return intero ? std::optional<qint64>(*intero * 100) : std::nullopt;
    }
    return std::nullopt;
}

struct Segno
{
    const char16_t* testo; // A–Z in capitals, compared with a–z counted as A–Z
    StatisticheRaccolta::Valuta valuta;
};

// Longest first, so that "L." wins over "L" and "EURO" over "EUR".
constexpr Segno Segni[] = {
    {u"EURO", StatisticheRaccolta::Valuta::Euro}, {u"LIRE", StatisticheRaccolta::Valuta::Lire},
    {u"LIRA", StatisticheRaccolta::Valuta::Lire}, {u"LIT.", StatisticheRaccolta::Valuta::Lire},
    {u"EUR", StatisticheRaccolta::Valuta::Euro},  {u"LIT", StatisticheRaccolta::Valuta::Lire},
    {u"L.", StatisticheRaccolta::Valuta::Lire},   {u"\u20AC", StatisticheRaccolta::Valuta::Euro},
    {u"L", StatisticheRaccolta::Valuta::Lire},
};

bool IniziaCon(QStringView testo, QStringView segno)
{
    if (testo.size() < segno.size())
        return false;
    for (qsizetype i = 0; i < segno.size(); ++i) {
        if (MaiuscolaAZ(testo[i].unicode()) != segno[i].unicode())
            return false;
    }
    return true;
}

// The currency sign testo begins with (tutto: that testo is), and its length.
const Segno* SegnoIniziale(QStringView testo, bool tutto)
{
    for (const Segno& segno : Segni) {
        const QStringView s(segno.testo);
        if (IniziaCon(testo, s) && (!tutto || testo.size() == s.size()))
            return &segno;
    }
    return nullptr;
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
        qsizetype fine = i;
        while (fine < data.size() && Cifra(data[fine]))
            ++fine;
        if (fine - i == 4) {
            const int valore = static_cast<int>(*Intero(data.mid(i, 4)));
            if (valore >= PrimoAnno && valore <= UltimoAnno)
                return valore;
        }
        i = fine;
    }
    return std::nullopt;
}

std::optional<StatisticheRaccolta::Prezzo> StatisticheRaccolta::prezzo(QStringView testo)
{
    QStringView resto = RifilaVista(testo);
    const Segno* segno = SegnoIniziale(resto, false);
    if (segno)
        resto = RifilaVista(resto.mid(QStringView(segno->testo).size()));
    qsizetype lunghezza = 0;
    while (lunghezza < resto.size() && (Cifra(resto[lunghezza]) || Separatore(resto[lunghezza])))
        ++lunghezza;
    const QStringView numero = resto.left(lunghezza);
    const QStringView dopo = RifilaVista(resto.mid(lunghezza));
    if (!dopo.isEmpty()) {
        if (segno)
            return std::nullopt;
        segno = SegnoIniziale(dopo, true);
        if (!segno)
            return std::nullopt;
    }
    const std::optional<qint64> centesimi = Importo(numero);
    if (!centesimi)
        return std::nullopt;
    return Prezzo{segno ? segno->valuta : Valuta::Euro, *centesimi};
}

void StatisticheRaccolta::aggiungi(const TSchedaFumetto& scheda)
{
    ++m_schede;
    // "Sì" as stored: S and ì in Windows-1252.
    if (scheda.byteRifilati(Campo::Mancante) == QByteArrayView("S\xEC", 2))
        ++m_mancanti;

    if (const QByteArrayView titolo = scheda.byteRifilati(Campo::Titolo); !titolo.isEmpty())
        m_conteggi->serie.aggiungi(titolo);
    if (const QByteArrayView editore = scheda.byteRifilati(Campo::Editore); !editore.isEmpty()) {
        std::array<char, LarghezzaMassima> chiave;
        const QByteArrayView piegato = Chiave(editore, chiave);
        if (!m_conteggi->editori.contains(QByteArray::fromRawData(piegato.data(), piegato.size())))
            m_conteggi->editori.insert(piegato.toByteArray());
    }

    std::array<char16_t, LarghezzaMassima> testo;
    if (const std::optional<int> a = anno(InTesto(scheda.byteRifilati(Campo::Data), testo)))
        ++m_perDecennio[(*a - PrimoAnno) / 10];
    else
        ++m_senzaAnno;

    const QByteArrayView byte = scheda.byteRifilati(Campo::Prezzo);
    if (byte.isEmpty())
        return;
    if (const std::optional<Prezzo> p = prezzo(InTesto(byte, testo))) {
        Totale& totale = p->valuta == Valuta::Euro ? m_euro : m_lire;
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
    const auto maggiori = tutte.begin() + std::min<qsizetype>(SerieMaggiori, tutte.size());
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
