/*
 * Builds the import error, keeping the Italian text both as a QString and, converted, as the
 * runtime_error's message.
 */
#include "core/collections/ErroreImportazione.h"

ErroreImportazione::ErroreImportazione(const QString& messaggio)
    : std::runtime_error(messaggio.toStdString()), m_messaggio(messaggio)
{}

void ErroreImportazione::sorgenteIllegibile(const QString& percorso, const QString& causa)
{
    throw ErroreImportazione(QStringLiteral("Impossibile leggere il file \"%1\": %2.").arg(percorso, causa));
}
