#pragma once

#include <QString>

#include <stdexcept>

// A collection file that could not be opened, read or written. The text says
// what failed and why, in Italian, for the command-line tool and the
// application's error handler; windows show their own message instead.
class ErroreArchivio : public std::runtime_error
{
public:
    explicit ErroreArchivio(const QString& messaggio)
        : std::runtime_error(messaggio.toStdString()), m_messaggio(messaggio)
    {}

    const QString& messaggio() const { return m_messaggio; }

private:
    QString m_messaggio;
};
