#pragma once

#include <QString>

#include <stdexcept>

// An export that could not be written. The text says which file and why, in
// Italian, for the command-line tool; the export window shows its own message.
// Whatever failed, the file that was at the target before is untouched.
class ErroreEsportazione : public std::runtime_error
{
public:
    explicit ErroreEsportazione(const QString& messaggio);

    const QString& messaggio() const { return m_messaggio; }

    // Throws "Impossibile <azione> il file "<percorso>": <cause>.", the cause
    // told by the system error code when there is one.
    [[noreturn]] static void lancia(const QString& azione, const QString& percorso, int codiceErrore);

    // What the export window tells the user when the export fails.
    static QString messaggioFallimento();

private:
    QString m_messaggio;
};
