/*
 * Turns passwords into Argon2id verifiers and checks them, with libsodium's interactive limits for
 * time and memory. crea takes a random salt, while creaRiproducibile takes a salt derived from the
 * password, so one password always gives one string, which it assembles in the encoding that
 * verifica reads back. Each public method starts libsodium first. A hash that fails for lack of
 * memory throws ErroreAccesso instead of giving an answer.
 */
#include "core/access/VerificatorePassword.h"

#include "core/access/ErroreAccesso.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace {

constexpr unsigned long long Operazioni = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr std::size_t Memoria = crypto_pwhash_MEMLIMIT_INTERACTIVE;
// As crypto_pwhash_str writes them.
constexpr std::size_t ByteSale = crypto_pwhash_SALTBYTES;
// The length of the raw hash in the reproducible verifier, written as 43 Base64 characters.
constexpr std::size_t ByteImpronta = 32;

QByteArray Base64(const unsigned char* dati, std::size_t quanti)
{
    constexpr int Variante = sodium_base64_VARIANT_ORIGINAL_NO_PADDING;
    // The encoded length counts a terminating NUL, which truncate drops again: the 16 bytes of a
    // salt give 22 characters.
    QByteArray testo(static_cast<qsizetype>(sodium_base64_ENCODED_LEN(quanti, Variante)), '\0');
    sodium_bin2base64(testo.data(), testo.size(), dati, quanti, Variante);
    testo.truncate(qstrlen(testo.constData()));
    return testo;
}

void AvviaSodium()
{
    // sodium_init returns 1 when already started and a negative value only when it cannot start,
    // so calling it on every use is enough.
    if (sodium_init() < 0)
        throw ErroreAccesso(QStringLiteral("La libreria crittografica non si avvia."));
}

void FallisciMemoria()
{
    throw ErroreAccesso(QStringLiteral("Memoria insufficiente per proteggere la password."));
}

} // namespace

bool VerificatorePassword::uguali(QStringView a, QStringView b)
{
    AvviaSodium();
    // Hashing both sides first gives buffers of one length, so the comparison
    // takes the same time whatever the passwords and wherever they differ.
    std::array<unsigned char, crypto_generichash_BYTES> impronte[2];
    const QStringView testi[2] = {a, b};
    // The bytes hashed are the UTF-16 code units as stored, two bytes per character, so the
    // passwords are never converted.
    for (int i = 0; i < 2; ++i)
        crypto_generichash(impronte[i].data(), impronte[i].size(),
                           reinterpret_cast<const unsigned char*>(testi[i].utf16()),
                           static_cast<unsigned long long>(testi[i].size()) * sizeof(char16_t), nullptr, 0);
    return sodium_memcmp(impronte[0].data(), impronte[1].data(), impronte[0].size()) == 0;
}

QByteArray VerificatorePassword::crea(QStringView password)
{
    AvviaSodium();
    const QByteArray chiaro = password.toUtf8();
    std::array<char, crypto_pwhash_STRBYTES> verificatore{};
    if (crypto_pwhash_str_alg(verificatore.data(), chiaro.constData(), chiaro.size(), Operazioni, Memoria,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        FallisciMemoria();
    // The encoded string ends with a NUL inside the zero-filled buffer, so the QByteArray stops
    // there.
    return QByteArray(verificatore.data());
}

QByteArray VerificatorePassword::creaRiproducibile(QStringView password)
{
    AvviaSodium();
    const QByteArray chiaro = password.toUtf8();
    static constexpr char Etichetta[] = "Albografo, archivio della password spedito";
    std::array<unsigned char, ByteSale> sale{};
    // The label is the key of this hash, so the salt depends on the password alone and repeats for
    // the same password.
    crypto_generichash(sale.data(), sale.size(), reinterpret_cast<const unsigned char*>(chiaro.constData()),
                       chiaro.size(), reinterpret_cast<const unsigned char*>(Etichetta),
                       sizeof Etichetta - 1);
    std::array<unsigned char, ByteImpronta> impronta{};
    if (crypto_pwhash(impronta.data(), impronta.size(), chiaro.constData(), chiaro.size(), sale.data(),
                      Operazioni, Memoria, crypto_pwhash_ALG_ARGON2ID13) != 0)
        FallisciMemoria();
    // The encoding libsodium reads back: $argon2id$v=19$m=<KiB>,t=<passes>,p=1$<salt>$<hash>.
    return QByteArrayLiteral(crypto_pwhash_argon2id_STRPREFIX) +
           "v=19$m=" + QByteArray::number(Memoria / 1024) + ",t=" + QByteArray::number(Operazioni) + ",p=1$" +
           Base64(sale.data(), sale.size()) + '$' + Base64(impronta.data(), impronta.size());
}

VerificatorePassword::Confronto VerificatorePassword::verifica(const QByteArray& verificatore,
                                                               QStringView password)
{
    AvviaSodium();
    // libsodium reads the verifier from a buffer of its own fixed size.
    std::array<char, crypto_pwhash_STRBYTES> copia{};
    // A verifier that fills the whole buffer would leave no terminating NUL, and an embedded NUL
    // would make libsodium read a shorter string than the one stored.
    if (verificatore.size() >= static_cast<qsizetype>(copia.size()) || verificatore.contains('\0'))
        return Confronto::Illeggibile;
    std::copy(verificatore.cbegin(), verificatore.cend(), copia.begin());
    // A negative result means the string does not parse as an Argon2 verifier; a verifier merely
    // made with other limits still goes on to be checked.
    if (crypto_pwhash_str_needs_rehash(copia.data(), Operazioni, Memoria) < 0)
        return Confronto::Illeggibile;
    const QByteArray chiaro = password.toUtf8();
    // Cleared so that a value left over from earlier calls cannot be read as libsodium's answer.
    errno = 0;
    if (crypto_pwhash_str_verify(copia.data(), chiaro.constData(), chiaro.size()) == 0)
        return Confronto::Uguale;
    // libsodium marks a mismatch with EINVAL; anything else (no memory for
    // the hash) says nothing about the password.
    if (errno != EINVAL)
        FallisciMemoria();
    return Confronto::Diversa;
}
