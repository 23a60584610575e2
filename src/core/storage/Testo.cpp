#include "core/storage/Testo.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// 0x80–0x9F of Windows-1252. The five bytes the code page leaves undefined map
// to the C1 control of the same value, as Windows itself does, so they survive a
// round trip.
constexpr std::array<char16_t, 32> Tabella80_9F = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

struct SequenzaUtf8
{
    std::array<char, 3> byte;
    std::uint8_t quanti;
};

// Windows-1252 as UTF-8, one entry per byte; no character of the code page
// takes more than three bytes.
std::array<SequenzaUtf8, 256> TabellaUtf8()
{
    std::array<SequenzaUtf8, 256> tabella{};
    for (int b = 0; b < 256; ++b) {
        const char16_t c = DaWindows1252(static_cast<std::uint8_t>(b));
        SequenzaUtf8& s = tabella[b];
        if (c < 0x80) {
            s = {{static_cast<char>(c)}, 1};
        } else if (c < 0x800) {
            s = {{static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))}, 2};
        } else {
            s = {{static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                  static_cast<char>(0x80 | (c & 0x3F))},
                 3};
        }
    }
    return tabella;
}

bool DaRifilare(QChar c)
{
    return c.unicode() <= 0x20;
}

} // namespace

QString Rifila(const QString& testo)
{
    qsizetype inizio = 0;
    qsizetype fine = testo.size();
    while (inizio < fine && DaRifilare(testo.at(inizio)))
        ++inizio;
    while (fine > inizio && DaRifilare(testo.at(fine - 1)))
        --fine;
    if (inizio == 0 && fine == testo.size())
        return testo;
    return testo.mid(inizio, fine - inizio);
}

char16_t DaWindows1252(std::uint8_t byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return Tabella80_9F[byte - 0x80];
    return byte;
}

std::optional<char> ByteWindows1252(char32_t codice)
{
    if (codice < 0x80 || (codice >= 0xA0 && codice <= 0xFF))
        return static_cast<char>(codice);
    for (std::size_t i = 0; i < Tabella80_9F.size(); ++i) {
        if (Tabella80_9F[i] == codice)
            return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

std::optional<char> ByteInCampo(char32_t codice)
{
    if (codice == U'\u20A4')
        return '\xA3';
    return ByteWindows1252(codice);
}

QString TestoDaWindows1252(QByteArrayView byte)
{
    QString testo(byte.size(), Qt::Uninitialized);
    QChar* uscita = testo.data();
    for (qsizetype i = 0; i < byte.size(); ++i)
        uscita[i] = QChar(DaWindows1252(static_cast<std::uint8_t>(byte[i])));
    return testo;
}

QByteArray InWindows1252(QStringView testo)
{
    QByteArray risultato;
    risultato.reserve(testo.size());
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        // One byte per character: a character outside the basic plane (a
        // surrogate pair) becomes a single "?".
        if (c.isHighSurrogate() && i + 1 < testo.size() && testo[i + 1].isLowSurrogate())
            ++i;
        risultato.append(ByteInCampo(c.unicode()).value_or('?'));
    }
    return risultato;
}

char* ScriviUtf8(char* uscita, QByteArrayView windows1252)
{
    static const std::array<SequenzaUtf8, 256> tabella = TabellaUtf8();
    for (const char c : windows1252) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte < 0x80) {
            *uscita++ = c;
        } else {
            const SequenzaUtf8& s = tabella[byte];
            std::memcpy(uscita, s.byte.data(), 3);
            uscita += s.quanti;
        }
    }
    return uscita;
}

QByteArray TestoInCampo(const QString& testo, int larghezza)
{
    QByteArray byte = InWindows1252(Rifila(testo));
    byte.truncate(larghezza);
    return byte;
}

QString CampoInTesto(const std::uint8_t* campo, int larghezza)
{
    const int lunghezza = std::min<int>(campo[0], larghezza);
    QString testo(lunghezza, Qt::Uninitialized);
    QChar* uscita = testo.data();
    for (int i = 0; i < lunghezza; ++i)
        uscita[i] = QChar(DaWindows1252(campo[1 + i]));
    return Rifila(testo);
}

QString InterruzioniNormali(const QString& testo)
{
    // Read from the left, a carriage return and a line feed next to each
    // other, in either order, are one break; anything else is a break of its
    // own. Replacing one pair everywhere before the other would join CR LF CR
    // into a single break.
    QString risultato;
    risultato.reserve(testo.size());
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        if (c != u'\r' && c != u'\n') {
            risultato.append(c);
            continue;
        }
        risultato.append(u'\n');
        const QChar compagno = c == u'\r' ? u'\n' : u'\r';
        if (i + 1 < testo.size() && testo[i + 1] == compagno)
            ++i;
    }
    return risultato;
}
