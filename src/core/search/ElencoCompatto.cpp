#include "core/search/ElencoCompatto.h"

#include "core/storage/LettereAZ.h"
#include "core/storage/TSchedaFumetto.h"
#include "core/storage/Testo.h"

#include <algorithm>
#include <cstring>

namespace {

// Each byte's place in the order of the lists: by the code of its character
// with a–z counted as A–Z. Comparing places byte by byte orders the bytes of
// two lines as their texts are ordered.
std::array<std::uint8_t, 256> CalcolaOrdine()
{
    std::array<char16_t, 256> codici{};
    for (int b = 0; b < 256; ++b)
        codici[b] = MaiuscolaAZ(DaWindows1252(static_cast<std::uint8_t>(b)));
    std::array<char16_t, 256> distinti = codici;
    std::sort(distinti.begin(), distinti.end());
    const auto fine = std::unique(distinti.begin(), distinti.end());
    std::array<std::uint8_t, 256> posti{};
    for (int b = 0; b < 256; ++b)
        posti[b] =
            static_cast<std::uint8_t>(std::lower_bound(distinti.begin(), fine, codici[b]) - distinti.begin());
    return posti;
}

const std::array<std::uint8_t, 256> Ordine = CalcolaOrdine();

std::uint64_t Otto(const std::uint8_t* byte)
{
    std::uint64_t valore;
    std::memcpy(&valore, byte, sizeof valore);
    return valore;
}

std::uint8_t* Colonna(const std::uint8_t* scheda, Campo campo, int larghezza, std::uint8_t* uscita)
{
    const QByteArrayView byte = TSchedaFumetto::byteRifilati(scheda, campo);
    const int presi = static_cast<int>(std::min<qsizetype>(byte.size(), larghezza));
    std::memcpy(uscita, byte.data(), presi);
    std::memset(uscita + presi, ' ', larghezza - presi);
    return uscita + larghezza;
}

QChar* Decodifica(const std::uint8_t* byte, int quanti, QChar* uscita)
{
    for (int i = 0; i < quanti; ++i)
        *uscita++ = QChar(DaWindows1252(byte[i]));
    return uscita;
}

QChar* Copia(QLatin1StringView testo, QChar* uscita)
{
    for (const char c : testo)
        *uscita++ = QLatin1Char(c);
    return uscita;
}

} // namespace

void ElencoCompatto::aggiungi(const std::uint8_t* scheda, qint64 posizione)
{
    Voce voce;
    voce.posizione = posizione;
    std::uint8_t* uscita = voce.byte.data();
    uscita = Colonna(scheda, Campo::Titolo, LarghezzaTitolo, uscita);
    uscita = Colonna(scheda, Campo::Autore, LarghezzaAutore, uscita);
    uscita = Colonna(scheda, Campo::Numero, LarghezzaNumero, uscita);
    const QByteArrayView data = TSchedaFumetto::byteRifilati(scheda, Campo::Data);
    const auto lunghezza = static_cast<int>(data.size());
    std::memcpy(uscita, data.data(), lunghezza);
    std::memset(uscita + lunghezza, 0, LarghezzaData - lunghezza);
    voce.lunghezzaData = static_cast<std::uint8_t>(lunghezza);
    voce.inizio = 0;
    for (int i = 0; i < 8; ++i)
        voce.inizio = voce.inizio << 8 | Ordine[voce.byte[i]];
    m_voci.push_back(voce);
}

bool ElencoCompatto::precede(const Voce& a, const Voce& b)
{
    if (a.inizio != b.inizio)
        return a.inizio < b.inizio;
    // The columns before Data have the same width in every line, so only the
    // end of Data can come first; a line that begins another comes before it.
    const int comuni = Colonne + std::min(a.lunghezzaData, b.lunghezzaData);
    const std::uint8_t* x = a.byte.data();
    const std::uint8_t* y = b.byte.data();
    int i = 8;
    while (i < comuni) {
        // Lines share long stretches (the blanks of their columns, to begin
        // with): equal bytes are skipped eight at a time.
        while (i + 8 <= comuni && Otto(x + i) == Otto(y + i))
            i += 8;
        while (i < comuni && x[i] == y[i])
            ++i;
        if (i < comuni && Ordine[x[i]] != Ordine[y[i]])
            return Ordine[x[i]] < Ordine[y[i]];
        ++i;
    }
    if (a.lunghezzaData != b.lunghezzaData)
        return a.lunghezzaData < b.lunghezzaData;
    return a.posizione < b.posizione;
}

void ElencoCompatto::ordina()
{
    // Positions are all different, so the order is total and a sort that
    // needs no buffer keeps equal lines in the order of their cards.
    std::sort(m_voci.begin(), m_voci.end(), precede);
}

QString ElencoCompatto::riga(qsizetype i) const
{
    // Written in place: a list window builds 100,000 of these at once.
    static constexpr QLatin1StringView Autore("  Autore: ");
    static constexpr QLatin1StringView Numero("  Albo n. ");
    static constexpr QLatin1StringView Data("  Data: ");
    const Voce& voce = m_voci[i];
    QString riga(Colonne + Autore.size() + Numero.size() + Data.size() + voce.lunghezzaData,
                 Qt::Uninitialized);
    const std::uint8_t* byte = voce.byte.data();
    QChar* uscita = Decodifica(byte, LarghezzaTitolo, riga.data());
    uscita = Copia(Autore, uscita);
    uscita = Decodifica(byte + LarghezzaTitolo, LarghezzaAutore, uscita);
    uscita = Copia(Numero, uscita);
    uscita = Decodifica(byte + LarghezzaTitolo + LarghezzaAutore, LarghezzaNumero, uscita);
    uscita = Copia(Data, uscita);
    Decodifica(byte + Colonne, voce.lunghezzaData, uscita);
    return riga;
}
