#pragma once

#include "app/LibreriaDinamica.h"

#include <sodium.h>

// The functions of libsodium that the password store calls, found in the
// library when the first password is checked or set rather than linked: the
// login window is on the screen before anyone types a password, and loading
// the library at every start would only delay it. The signatures are the
// header's own, so a library that does not match them fails to build.
class LibreriaSodium
{
public:
    // The library the build was made with, loaded and started by the first
    // caller (once, whatever the thread). ErroreAccesso when it cannot be; a
    // later call tries again.
    static const LibreriaSodium& caricata();

    // Loads the library of that name and starts it (sodium_init); ErroreAccesso,
    // naming the library, when it or one of its functions is not there or it
    // does not start.
    explicit LibreriaSodium(const char* nome);

    // Named as in the library, so calls read as its documentation.
    decltype(&::sodium_init) sodium_init = nullptr;
    decltype(&::sodium_bin2base64) sodium_bin2base64 = nullptr;
    decltype(&::sodium_memcmp) sodium_memcmp = nullptr;
    decltype(&::crypto_generichash) crypto_generichash = nullptr;
    decltype(&::crypto_pwhash) crypto_pwhash = nullptr;
    decltype(&::crypto_pwhash_str_alg) crypto_pwhash_str_alg = nullptr;
    decltype(&::crypto_pwhash_str_needs_rehash) crypto_pwhash_str_needs_rehash = nullptr;
    decltype(&::crypto_pwhash_str_verify) crypto_pwhash_str_verify = nullptr;

private:
    LibreriaDinamica m_libreria;
};
