/*
 * Builds export errors whose Italian text is kept both as a QString and as the runtime_error
 * message, and gives the fixed notice the export window shows.
 */
#include "core/output/ErroreEsportazione.h"

#include "core/storage/ErroreArchivio.h"

ErroreEsportazione::ErroreEsportazione(const QString& messaggio)
    : std::runtime_error(messaggio.toStdString()), m_messaggio(messaggio)
{}

QString ErroreEsportazione::messaggioFallimento()
{
    return QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi che il "
                          "file di Excel non sia gi\u00e0 aperto.");
}

void ErroreEsportazione::lancia(const QString& azione, const QString& percorso, int codiceErrore)
{
    // What fails without a code is a write the library or device refused.
    const QString causa =
        codiceErrore != 0 ? ErroreArchivio::causa(codiceErrore) : QStringLiteral("errore di scrittura");
    // For example, azione "creare", percorso "a.xls" and code 0 give: Impossibile creare il file
    // "a.xls": errore di scrittura.
    throw ErroreEsportazione(
        QStringLiteral("Impossibile %1 il file \"%2\": %3.").arg(azione, percorso, causa));
}
