#pragma once

#include <QString>

#include <stdexcept>

// An import that could not be done: the source cannot be read or is not a
// spreadsheet the program knows, or the new collection cannot be written. The
// text says what and why, in Italian. Whatever failed, no collection was made.
class ErroreImportazione : public std::runtime_error
{
public:
    explicit ErroreImportazione(const QString& messaggio);

    const QString& messaggio() const { return m_messaggio; }

    // Throws "Impossibile leggere il file "<percorso>": <causa>.".
    [[noreturn]] static void sorgenteIllegibile(const QString& percorso, const QString& causa);

private:
    QString m_messaggio;
};
