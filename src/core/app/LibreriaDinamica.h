#pragma once

#include <QByteArray>

// A shared library loaded by name when it is first needed rather than linked,
// so that starting the program does not load it, and the functions looked up
// in it. What went wrong is kept rather than thrown, so that each user tells
// it as an error of its own subsystem.
class LibreriaDinamica
{
public:
    // Loads the library by that name (its SONAME, looked for as the dynamic
    // linker would); closed again with this object.
    explicit LibreriaDinamica(const char* nome);
    ~LibreriaDinamica();
    LibreriaDinamica(const LibreriaDinamica&) = delete;
    LibreriaDinamica& operator=(const LibreriaDinamica&) = delete;

    // Points funzione at the library's function simbolo, whose type the
    // caller states; null when the library did not load or lacks it.
    template <typename Funzione> void risolvi(Funzione*& funzione, const char* simbolo)
    {
        funzione = reinterpret_cast<Funzione*>(indirizzo(simbolo));
    }

    // Why the library, or the first function missing from it, was not found;
    // empty when everything asked for was.
    const QByteArray& errore() const { return m_errore; }

private:
    void* indirizzo(const char* simbolo);

    void* m_libreria;
    QByteArray m_errore;
};
