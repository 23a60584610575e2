#include "core/collections/FormatoNumero.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace {

// Excel's limit for the length of a number format code.
constexpr qsizetype CodiceMassimo = 255;

// The colours a section may name; they change how it looks, not what it says.
bool Colore(QStringView nome)
{
    static const QLatin1String colori[] = {
        QLatin1String("black"),   QLatin1String("blue"), QLatin1String("cyan"),  QLatin1String("green"),
        QLatin1String("magenta"), QLatin1String("red"),  QLatin1String("white"), QLatin1String("yellow")};
    for (const QLatin1String colore : colori) {
        if (nome.compare(colore, Qt::CaseInsensitive) == 0)
            return true;
    }
    return nome.startsWith(QLatin1String("color"), Qt::CaseInsensitive) && nome.size() > 5;
}

// Characters a format shows as they are without quotes.
bool Letterale(QChar c)
{
    return c.unicode() >= 0x80 || QStringView(u" $-+/():!^&'~{}<>=").contains(c);
}

// The code's sections, parted by the ";" that are not quoted, escaped or bracketed.
std::vector<QStringView> Sezioni(QStringView codice)
{
    std::vector<QStringView> sezioni;
    qsizetype inizio = 0;
    bool virgolette = false;
    bool parentesi = false;
    for (qsizetype i = 0; i < codice.size(); ++i) {
        const QChar c = codice[i];
        if (c == u'"')
            virgolette = !virgolette;
        else if (virgolette)
            continue;
        else if (c == u'\\')
            ++i;
        else if (c == u'[')
            parentesi = true;
        else if (c == u']')
            parentesi = false;
        else if (c == u';' && !parentesi) {
            sezioni.push_back(codice.sliced(inizio, i - inizio));
            inizio = i + 1;
        }
    }
    sezioni.push_back(codice.sliced(std::min(inizio, codice.size())));
    return sezioni;
}

// A non-negative number with the given decimals, "1234.57", rounded as a
// spreadsheet rounds: on its fifteen significant digits, halves away from
// nought, so that 2.675 gives 2.68 and 2.5 gives 3 where printf gives 2.67
// and 2.
QString Arrotondato(double valore, int decimali)
{
    // "2.67500000000000e+00": the digits and where the point goes.
    const QString scientifico = QString::number(valore, 'e', 14);
    const qsizetype e = scientifico.indexOf(u'e');
    QString cifre = scientifico.left(1) + scientifico.sliced(2, e - 2);
    int interi = scientifico.sliced(e + 1).toInt() + 1;
    if (valore == 0)
        interi = 1;
    // The digits kept: the whole ones and the decimals asked for.
    const qsizetype tenute = qsizetype(interi) + decimali;
    if (tenute < cifre.size()) {
        const bool suQuesta = tenute >= 0 && cifre[tenute] >= u'5';
        cifre.truncate(std::max<qsizetype>(tenute, 0));
        if (suQuesta) {
            qsizetype i = cifre.size() - 1;
            while (i >= 0 && cifre[i] == u'9')
                cifre[i--] = u'0';
            if (i >= 0) {
                cifre[i] = QChar(cifre[i].unicode() + 1);
            } else {
                cifre.prepend(u'1');
                ++interi;
            }
        }
    }
    // Noughts where the digits end before the point or the decimals asked for.
    while (cifre.size() < qsizetype(interi) + decimali)
        cifre += u'0';
    if (interi <= 0) {
        cifre.prepend(QString(1 - interi, u'0'));
        interi = 1;
    }
    QString testo = cifre.left(interi);
    if (decimali > 0)
        testo += u'.' + cifre.sliced(interi, decimali);
    return testo;
}

} // namespace

std::optional<FormatoNumero> FormatoNumero::leggi(QStringView codice)
{
    // No sheet program writes a longer code; a longer one would only make
    // every cell of its style long to write.
    if (codice.isEmpty() || codice.size() > CodiceMassimo ||
        codice.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    std::vector<QStringView> sezioni = Sezioni(codice);
    // A fourth section is for text cells, which keep their text.
    if (sezioni.size() > 3)
        sezioni.resize(3);
    FormatoNumero formato;
    for (const QStringView s : sezioni) {
        std::optional<Sezione> letta = sezione(s);
        if (!letta)
            return std::nullopt;
        formato.m_sezioni.push_back(std::move(*letta));
    }
    if (!formato.m_sezioni.front().cifre)
        return std::nullopt;
    return formato;
}

std::optional<FormatoNumero::Sezione> FormatoNumero::sezione(QStringView codice)
{
    Sezione sezione;
    // Where the figures are: not yet, in them, past them.
    enum class Punto
    {
        Prima,
        Cifre,
        Dopo
    } punto = Punto::Prima;
    bool decimali = false;
    bool virgolaInAttesa = false; // a "," not yet followed by a digit
    const auto testo = [&](QStringView pezzo) {
        if (punto == Punto::Cifre)
            punto = Punto::Dopo;
        (punto == Punto::Prima ? sezione.prima : sezione.dopo) += pezzo;
    };
    for (qsizetype i = 0; i < codice.size(); ++i) {
        const QChar c = codice[i];
        if (c == u'0' || c == u'#' || c == u'.' || c == u',') {
            if (punto == Punto::Dopo)
                return std::nullopt;
            punto = Punto::Cifre;
            sezione.cifre = true;
            if (c == u'.') {
                if (decimali || virgolaInAttesa)
                    return std::nullopt;
                decimali = true;
            } else if (c == u',') {
                if (decimali)
                    return std::nullopt;
                virgolaInAttesa = true;
            } else {
                if (virgolaInAttesa)
                    sezione.migliaia = true;
                virgolaInAttesa = false;
                if (decimali) {
                    ++sezione.decimaliMassimi;
                    if (c == u'0')
                        sezione.decimaliMinimi = sezione.decimaliMassimi;
                } else if (c == u'0') {
                    ++sezione.interiMinimi;
                }
            }
            continue;
        }
        // A "," after the last whole digit divides by a thousand.
        if (virgolaInAttesa)
            return std::nullopt;
        if (c == u'"') {
            const qsizetype fine = codice.indexOf(u'"', i + 1);
            if (fine < 0)
                return std::nullopt;
            testo(codice.sliced(i + 1, fine - i - 1));
            i = fine;
        } else if (c == u'\\') {
            if (i + 1 < codice.size())
                testo(codice.sliced(++i, 1));
        } else if (c == u'_') {
            // The blank as wide as the next character.
            ++i;
            testo(u" ");
        } else if (c == u'*') {
            // Fills the cell with the next character: nothing in a text.
            ++i;
        } else if (c == u'[') {
            const qsizetype fine = codice.indexOf(u']', i + 1);
            if (fine < 0)
                return std::nullopt;
            const QStringView dentro = codice.sliced(i + 1, fine - i - 1);
            if (dentro.startsWith(u'$')) {
                // [$€-410]: the symbol, then the language it belongs to.
                const qsizetype trattino = dentro.indexOf(u'-');
                testo(dentro.sliced(1, (trattino < 0 ? dentro.size() : trattino) - 1));
            } else if (!Colore(dentro)) {
                return std::nullopt;
            }
            i = fine;
        } else if (c == u'%') {
            sezione.percento = true;
            testo(u"%");
        } else if (Letterale(c)) {
            testo(codice.sliced(i, 1));
        } else {
            return std::nullopt;
        }
    }
    if (virgolaInAttesa)
        return std::nullopt;
    return sezione;
}

QString FormatoNumero::codiceIncorporato(int numero)
{
    switch (numero) {
    case 1:
        return QStringLiteral("0");
    case 2:
        return QStringLiteral("0.00");
    case 3:
        return QStringLiteral("#,##0");
    case 4:
        return QStringLiteral("#,##0.00");
    case 9:
        return QStringLiteral("0%");
    case 10:
        return QStringLiteral("0.00%");
    case 37:
        return QStringLiteral("#,##0 ;(#,##0)");
    case 38:
        return QStringLiteral("#,##0 ;[Red](#,##0)");
    case 39:
        return QStringLiteral("#,##0.00;(#,##0.00)");
    case 40:
        return QStringLiteral("#,##0.00;[Red](#,##0.00)");
    default:
        return {};
    }
}

QString FormatoNumero::testo(double valore) const
{
    // One section for every number; with two the second is for the negative
    // ones, written without their minus; with three the third is for zero.
    if (m_sezioni.size() == 1 || valore > 0 || (valore == 0 && m_sezioni.size() == 2))
        return scrivi(m_sezioni.front(), valore);
    if (valore == 0)
        return scrivi(m_sezioni[2], 0);
    return scrivi(m_sezioni[1], -valore);
}

QString FormatoNumero::scrivi(const Sezione& sezione, double valore)
{
    if (!sezione.cifre)
        return sezione.prima + sezione.dopo;
    if (sezione.percento)
        valore *= 100;
    // Rounded as the sheet shows it, then the decimals nobody asked for dropped.
    QString cifre = Arrotondato(std::abs(valore), sezione.decimaliMassimi);
    qsizetype punto = cifre.indexOf(u'.');
    if (punto >= 0) {
        qsizetype fine = cifre.size();
        while (fine - punto - 1 > sezione.decimaliMinimi && cifre[fine - 1] == u'0')
            --fine;
        if (fine == punto + 1)
            --fine;
        cifre.truncate(fine);
    }
    punto = cifre.indexOf(u'.');
    QString interi = cifre.left(punto < 0 ? cifre.size() : punto);
    const QString decimali = punto < 0 ? QString() : cifre.sliced(punto + 1);
    if (interi == u'0' && sezione.interiMinimi == 0)
        interi.clear();
    while (interi.size() < sezione.interiMinimi)
        interi.prepend(u'0');
    if (sezione.migliaia) {
        for (qsizetype i = interi.size() - 3; i > 0; i -= 3)
            interi.insert(i, u'.');
    }
    QString numero = interi;
    if (!decimali.isEmpty())
        numero += u',' + decimali;
    return (valore < 0 ? QStringLiteral("-") : QString()) + sezione.prima + numero + sezione.dopo;
}
