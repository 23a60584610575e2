#pragma once

#include <QString>

// What became of one login or one change of password, and the message the
// window shows for it.
class EsitoPassword
{
public:
    enum Tipo
    {
        // Login.
        Corretta,
        Errata,
        ErroreLettura,
        // Change.
        Modificata,
        VecchiaErrata,
        NonConfermata,
        ErroreModifica,
        // Either: too many wrong passwords in a row, the try was not made.
        Attendere,
    };

    EsitoPassword(Tipo tipo, int secondi = 0) : m_tipo(tipo), m_secondi(secondi) {}

    Tipo tipo() const { return m_tipo; }
    // How long to wait before the next try; Attendere only.
    int secondi() const { return m_secondi; }

    // The text of the plain message box that tells the user; empty for
    // Corretta, which opens the start window instead.
    QString messaggio() const;
    // How the login window tells a remaining wait, counted down while it lasts.
    static QString messaggioAttesa(int secondi);

    bool operator==(const EsitoPassword&) const = default;

private:
    Tipo m_tipo;
    int m_secondi;
};
