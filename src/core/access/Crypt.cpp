/*
 * Implements the byte stream cipher of older stores. The low byte of each character is XORed with
 * the high byte of a 16-bit register. The register then advances from the enciphered byte with the
 * multiplier and addend. Both directions feed Avanza the enciphered byte, so deciphering replays
 * the register sequence of enciphering.
 */
#include "core/access/Crypt.h"

#include "core/access/ErroreAccesso.h"

// Each build constant must fit the 16-bit field of Chiavi it fills.
static_assert(ALBOGRAFO_CIFRA_INIZIO >= 0 && ALBOGRAFO_CIFRA_INIZIO <= 0xFFFF);
static_assert(ALBOGRAFO_CIFRA_MOLTIPLICATORE >= 0 && ALBOGRAFO_CIFRA_MOLTIPLICATORE <= 0xFFFF);
static_assert(ALBOGRAFO_CIFRA_ADDENDO >= 0 && ALBOGRAFO_CIFRA_ADDENDO <= 0xFFFF);

namespace {

// The register always advances with the enciphered byte, so both directions
// step it the same way.
std::uint16_t Avanza(std::uint16_t registro, std::uint8_t cifrato, const Crypt::Chiavi& chiavi)
{
    // In 32 unsigned bits: the product overflows int, and the low 16 bits are
    // all that is kept.
    const std::uint32_t somma = std::uint32_t{cifrato} + registro;
    return static_cast<std::uint16_t>(somma * chiavi.moltiplicatore + chiavi.addendo);
}

int ValoreCifra(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

} // namespace

Crypt::Chiavi Crypt::chiaviProgramma()
{
    return {ALBOGRAFO_CIFRA_INIZIO, ALBOGRAFO_CIFRA_MOLTIPLICATORE, ALBOGRAFO_CIFRA_ADDENDO};
}

QString Crypt::CifraPassword(QStringView testo, const Chiavi& chiavi)
{
    static constexpr char Cifre[] = "0123456789ABCDEF";
    QString risultato;
    risultato.reserve(testo.size() * 2);
    std::uint16_t registro = chiavi.inizio;
    for (const QChar c : testo) {
        // Only the low 8 bits of each UTF-16 unit are kept, so a character above 255 does not come
        // back the same from DecifraPassword.
        const auto cifrato = static_cast<std::uint8_t>((c.unicode() & 0xFF) ^ (registro >> 8));
        risultato += QLatin1Char(Cifre[cifrato >> 4]);
        risultato += QLatin1Char(Cifre[cifrato & 0x0F]);
        registro = Avanza(registro, cifrato, chiavi);
    }
    return risultato;
}

QString Crypt::DecifraPassword(QStringView esadecimale, const Chiavi& chiavi)
{
    // Integer division drops a last odd digit.
    const qsizetype coppie = esadecimale.size() / 2;
    QString risultato;
    risultato.reserve(coppie);
    std::uint16_t registro = chiavi.inizio;
    for (qsizetype i = 0; i < coppie; ++i) {
        const int alta = ValoreCifra(esadecimale[2 * i]);
        const int bassa = ValoreCifra(esadecimale[2 * i + 1]);
        if (alta < 0 || bassa < 0)
            throw ErroreAccesso(QStringLiteral("La password archiviata contiene la coppia \"%1\", che non è "
                                               "un numero esadecimale.")
                                    .arg(esadecimale.mid(2 * i, 2)));
        const auto cifrato = static_cast<std::uint8_t>(alta * 16 + bassa);
        // Each deciphered character is a single byte value, from 0 to 255.
        risultato += QChar(static_cast<char16_t>(cifrato ^ (registro >> 8)));
        registro = Avanza(registro, cifrato, chiavi);
    }
    return risultato;
}
