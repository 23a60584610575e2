#pragma once

#include <QString>

#include <stdexcept>

// A report that could not be filled, drawn or written. The text says what
// failed, in Italian, for the command-line tool; windows show their own
// message instead.
class ErroreReport : public std::runtime_error
{
public:
    explicit ErroreReport(const QString& messaggio);

    const QString& messaggio() const { return m_messaggio; }

private:
    QString m_messaggio;
};
