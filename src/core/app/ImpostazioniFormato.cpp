/*
 * Formats dates and numbers with two static settings: the neutral defaults until applica switches
 * them to dd/MM/yyyy and the decimal comma.
 */
#include "core/app/ImpostazioniFormato.h"

// Until a window applies them the process keeps the neutral C conventions.
QString ImpostazioniFormato::s_formatoDataBreve = QStringLiteral("yyyy-MM-dd");
QChar ImpostazioniFormato::s_separatoreDecimale = QLatin1Char('.');

void ImpostazioniFormato::applica()
{
    s_formatoDataBreve = QStringLiteral("dd/MM/yyyy");
    s_separatoreDecimale = QLatin1Char(',');
}

QString ImpostazioniFormato::dataBreve(const QDate& data)
{
    return data.toString(s_formatoDataBreve);
}

QString ImpostazioniFormato::numero(double valore, int decimali)
{
    QString testo = QString::number(valore, 'f', decimali);
    // QString::number always writes a point, so with the comma set, 3.5 with 2 decimals gives
    // "3,50".
    testo.replace(QLatin1Char('.'), s_separatoreDecimale);
    return testo;
}
