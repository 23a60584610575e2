#include "LibreriaSodium.h"

#include "ErroreAccesso.h"

const LibreriaSodium& LibreriaSodium::caricata()
{
    // A local static is built once even when threads race for it, and built
    // again by the next caller when building it threw.
    static const LibreriaSodium libreria(ALBOGRAFO_LIBRERIA_SODIUM);
    return libreria;
}

LibreriaSodium::LibreriaSodium(const char* nome) : m_libreria(nome)
{
    m_libreria.risolvi(sodium_init, "sodium_init");
    m_libreria.risolvi(sodium_bin2base64, "sodium_bin2base64");
    m_libreria.risolvi(sodium_memcmp, "sodium_memcmp");
    m_libreria.risolvi(crypto_generichash, "crypto_generichash");
    m_libreria.risolvi(crypto_pwhash, "crypto_pwhash");
    m_libreria.risolvi(crypto_pwhash_str_alg, "crypto_pwhash_str_alg");
    m_libreria.risolvi(crypto_pwhash_str_needs_rehash, "crypto_pwhash_str_needs_rehash");
    m_libreria.risolvi(crypto_pwhash_str_verify, "crypto_pwhash_str_verify");
    const QString libreria = QString::fromLocal8Bit(nome);
    if (!m_libreria.errore().isEmpty())
        throw ErroreAccesso(QStringLiteral("La libreria crittografica %1 non si carica (%2).")
                                .arg(libreria, QString::fromLocal8Bit(m_libreria.errore())));
    // Sets up what every later call relies on (the random source, the fastest
    // code for this processor); it may be called again, but once is enough.
    if (sodium_init() < 0)
        throw ErroreAccesso(QStringLiteral("La libreria crittografica %1 non si avvia.").arg(libreria));
}
