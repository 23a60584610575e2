#include "core/search/Prezzo.h"

#include "core/storage/LettereAZ.h"

#include <QLocale>

namespace {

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
    Prezzo::Valuta valuta;
};

// Longest first, so that "L." wins over "L" and "EURO" over "EUR". The
// lira had its own sign, ₤, but the pound sign £ is how a typewriter, a
// keyboard and many a cover wrote it.
constexpr Segno Segni[] = {
    {u"EURO", Prezzo::Valuta::Euro},   {u"LIRE", Prezzo::Valuta::Lire},   {u"LIRA", Prezzo::Valuta::Lire},
    {u"LIT.", Prezzo::Valuta::Lire},   {u"EUR", Prezzo::Valuta::Euro},    {u"LIT", Prezzo::Valuta::Lire},
    {u"L.", Prezzo::Valuta::Lire},     {u"\u20AC", Prezzo::Valuta::Euro}, {u"\u00A3", Prezzo::Valuta::Lire},
    {u"\u20A4", Prezzo::Valuta::Lire}, {u"L", Prezzo::Valuta::Lire},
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

} // namespace

std::optional<Prezzo> Prezzo::leggi(QStringView testo)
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

QString Prezzo::testo(qint64 centesimi, Valuta valuta)
{
    static const QLocale italiano(QLocale::Italian);
    const qint64 resto = centesimi % 100;
    QString testo = italiano.toString(centesimi / 100);
    if (valuta == Valuta::Euro || resto != 0)
        testo += QStringLiteral(",%1").arg(resto, 2, 10, QLatin1Char('0'));
    return (valuta == Valuta::Euro ? QStringLiteral("€ ") : QStringLiteral("L. ")) + testo;
}
