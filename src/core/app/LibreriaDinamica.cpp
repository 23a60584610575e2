/*
 * Wraps dlopen and dlsym, keeping the first failure as text in m_errore for the owner to report.
 */
#include "LibreriaDinamica.h"

#include <dlfcn.h>

LibreriaDinamica::LibreriaDinamica(const char* nome) : m_libreria(::dlopen(nome, RTLD_NOW | RTLD_LOCAL))
{
    if (!m_libreria)
        m_errore = ::dlerror();
}

LibreriaDinamica::~LibreriaDinamica()
{
    if (m_libreria)
        ::dlclose(m_libreria);
}

void* LibreriaDinamica::indirizzo(const char* simbolo)
{
    if (!m_libreria)
        return nullptr;
    void* trovato = ::dlsym(m_libreria, simbolo);
    // Only the first missing symbol is recorded, so a load error from dlerror or an earlier gap is
    // never overwritten.
    if (!trovato && m_errore.isEmpty())
        m_errore = QByteArray("manca la funzione ") + simbolo;
    return trovato;
}
