#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

// The cipher that older installations used to keep the password in the store:
// a byte stream cipher with one 16-bit key register. It is kept to read those
// stores; new passwords are stored as a one-way verifier instead.
class Crypt
{
public:
    // Start value of the register, multiplier and addend; all arithmetic on the
    // register is modulo 65536.
    struct Chiavi
    {
        std::uint16_t inizio;
        std::uint16_t moltiplicatore;
        std::uint16_t addendo;
    };

    // The program's own constants, fixed when it is built.
    static Chiavi chiaviProgramma();

    // Two upper-case hexadecimal digits per character, each character taken as
    // its code modulo 256.
    static QString CifraPassword(QStringView testo, const Chiavi& chiavi = chiaviProgramma());
    // One character per pair of digits, either case; a last odd digit is
    // ignored. Throws ErroreAccesso when a pair is not two hexadecimal digits.
    static QString DecifraPassword(QStringView esadecimale, const Chiavi& chiavi = chiaviProgramma());
};
