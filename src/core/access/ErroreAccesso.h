#pragma once

#include <QString>

#include <stdexcept>

// A failure of the password store: its file could not be read or written, it
// holds a value that cannot be deciphered, or libsodium, which checks and
// hashes the passwords, cannot start. The login windows do not show this
// text; they map the failure to their own message.
class ErroreAccesso : public std::runtime_error
{
public:
    explicit ErroreAccesso(const QString& messaggio);

    const QString& messaggio() const { return m_messaggio; }

private:
    QString m_messaggio;
};
