/*
 * Keeps a report error's message as a QString beside runtime_error's std::string copy, and
 * supplies the print-preview failure notice.
 */
#include "ErroreReport.h"

ErroreReport::ErroreReport(const QString& messaggio)
    : std::runtime_error(messaggio.toStdString()), m_messaggio(messaggio)
{}

QString ErroreReport::messaggioAnteprima()
{
    return QStringLiteral("Attenzione: la visualizzazione dell'anteprima di stampa non \u00e8 andata a buon "
                          "fine.\n\r\n\rSi consiglia di ridurre le dimensioni della foto.");
}
