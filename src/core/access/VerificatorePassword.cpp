#include "VerificatorePassword.h"

#include "ErroreAccesso.h"
#include "LibreriaSodium.h"

#include <algorithm>
#include <array>
#include <cerrno>

namespace {

constexpr unsigned long long Operazioni = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr std::size_t Memoria = crypto_pwhash_MEMLIMIT_INTERACTIVE;
// As crypto_pwhash_str writes them.
constexpr std::size_t ByteSale = crypto_pwhash_SALTBYTES;
constexpr std::size_t ByteImpronta = 32;

QByteArray Base64(const LibreriaSodium& sodium, const unsigned char* dati, std::size_t quanti)
{
    constexpr int Variante = sodium_base64_VARIANT_ORIGINAL_NO_PADDING;
    QByteArray testo(static_cast<qsizetype>(sodium_base64_ENCODED_LEN(quanti, Variante)), '\0');
    sodium.sodium_bin2base64(testo.data(), testo.size(), dati, quanti, Variante);
    testo.truncate(qstrlen(testo.constData()));
    return testo;
}

void FallisciMemoria()
{
    throw ErroreAccesso(QStringLiteral("Memoria insufficiente per proteggere la password."));
}

} // namespace

QByteArray VerificatorePassword::crea(QStringView password)
{
    const LibreriaSodium& sodium = LibreriaSodium::caricata();
    const QByteArray chiaro = password.toUtf8();
    std::array<char, crypto_pwhash_STRBYTES> verificatore{};
    if (sodium.crypto_pwhash_str_alg(verificatore.data(), chiaro.constData(), chiaro.size(), Operazioni,
                                     Memoria, crypto_pwhash_ALG_ARGON2ID13) != 0)
        FallisciMemoria();
    return QByteArray(verificatore.data());
}

QByteArray VerificatorePassword::creaRiproducibile(QStringView password)
{
    const LibreriaSodium& sodium = LibreriaSodium::caricata();
    const QByteArray chiaro = password.toUtf8();
    static constexpr char Etichetta[] = "Albografo, archivio della password spedito";
    std::array<unsigned char, ByteSale> sale{};
    sodium.crypto_generichash(sale.data(), sale.size(),
                              reinterpret_cast<const unsigned char*>(chiaro.constData()), chiaro.size(),
                              reinterpret_cast<const unsigned char*>(Etichetta), sizeof Etichetta - 1);
    std::array<unsigned char, ByteImpronta> impronta{};
    if (sodium.crypto_pwhash(impronta.data(), impronta.size(), chiaro.constData(), chiaro.size(), sale.data(),
                             Operazioni, Memoria, crypto_pwhash_ALG_ARGON2ID13) != 0)
        FallisciMemoria();
    // The encoding libsodium reads back: $argon2id$v=19$m=<KiB>,t=<passes>,p=1$<salt>$<hash>.
    return QByteArrayLiteral(crypto_pwhash_argon2id_STRPREFIX) +
           "v=19$m=" + QByteArray::number(Memoria / 1024) + ",t=" + QByteArray::number(Operazioni) + ",p=1$" +
           Base64(sodium, sale.data(), sale.size()) + '$' + Base64(sodium, impronta.data(), impronta.size());
}

VerificatorePassword::Confronto VerificatorePassword::verifica(const QByteArray& verificatore,
                                                               QStringView password)
{
    const LibreriaSodium& sodium = LibreriaSodium::caricata();
    // libsodium reads the verifier from a buffer of its own fixed size.
    std::array<char, crypto_pwhash_STRBYTES> copia{};
    if (verificatore.size() >= static_cast<qsizetype>(copia.size()) || verificatore.contains('\0'))
        return Confronto::Illeggibile;
    std::copy(verificatore.cbegin(), verificatore.cend(), copia.begin());
    if (sodium.crypto_pwhash_str_needs_rehash(copia.data(), Operazioni, Memoria) < 0)
        return Confronto::Illeggibile;
    const QByteArray chiaro = password.toUtf8();
    errno = 0;
    if (sodium.crypto_pwhash_str_verify(copia.data(), chiaro.constData(), chiaro.size()) == 0)
        return Confronto::Uguale;
    // libsodium marks a mismatch with EINVAL; anything else (no memory for
    // the hash) says nothing about the password.
    if (errno != EINVAL)
        FallisciMemoria();
    return Confronto::Diversa;
}
