/*
 * Maps each outcome of a password try to its user message. A right login maps to an empty text,
 * and a wait maps to a message with the seconds still to go.
 */
#include "core/access/EsitoPassword.h"

QString EsitoPassword::messaggio() const
{
    switch (m_tipo) {
    case Corretta:
        return {};
    case Errata:
        return QStringLiteral("Attenzione: password errata.");
    case ErroreLettura:
        return QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura della "
                              "password. Si consiglia di reinstallare il software.");
    case Modificata:
        return QStringLiteral("Modifica della password completata con successo.");
    case VecchiaErrata:
        return QStringLiteral("Attenzione: vecchia password errata.");
    case NonConfermata:
        return QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. E' "
                              "necessario reinserire entrambi i valori.");
    case ErroreModifica:
        return QStringLiteral("Attenzione: si è verificato un errore durante la procedura di modifica della "
                              "password. Si consiglia di reinstallare il software.");
    case Attendere:
        return messaggioAttesa(m_secondi);
    }
    // Reached only for a value outside the enumeration, which gets an empty text.
    return {};
}

QString EsitoPassword::messaggioAttesa(int secondi)
{
    // Only a wait of exactly 1 takes the singular; any other count, zero included, takes the
    // plural.
    return secondi == 1
               ? QStringLiteral("Attenzione: troppe password errate. Riprovare tra 1 secondo.")
               : QStringLiteral("Attenzione: troppe password errate. Riprovare tra %1 secondi.").arg(secondi);
}
