#pragma once

#include <QByteArray>
#include <QStringView>

// A password kept as an Argon2id verifier (libsodium's encoded string, with
// the interactive limits): the store can tell a right password from a wrong
// one, but nobody who reads it can tell the password. Every call throws
// ErroreAccesso when libsodium cannot be loaded (see LibreriaSodium).
class VerificatorePassword
{
public:
    enum class Confronto
    {
        Uguale,
        Diversa,
        Illeggibile, // not an Argon2 verifier
    };

    // Two passwords compared in time that does not depend on where they
    // differ: for the enciphered password of older stores.
    static bool uguali(QStringView a, QStringView b);

    // A verifier with a random salt.
    static QByteArray crea(QStringView password);

    // The same verifier for the same password on every build, salted from the
    // password itself, so that the store shipped with the program is the same
    // file from one build to the next. Only for that store: its password is
    // printed in the guide, so a per-copy salt would protect nothing.
    static QByteArray creaRiproducibile(QStringView password);

    // In time that does not depend on where the passwords differ.
    static Confronto verifica(const QByteArray& verificatore, QStringView password);
};
