#pragma once

#include <QString>

#include <stdexcept>

// A collection file that could not be opened, read or written. The text says
// what failed and why, in Italian, for the command-line tool and the
// application's error handler; windows show their own message instead.
class ErroreArchivio : public std::runtime_error
{
public:
    explicit ErroreArchivio(const QString& messaggio);

    const QString& messaggio() const { return m_messaggio; }

    // What a window tells the user when a collection file fails it.
    static QString messaggioAccesso();

    // The reason behind a system error code, in words a user understands.
    static QString causa(int codiceErrore);

private:
    QString m_messaggio;
};
