/*
 * Builds the support mail link three ways: readable text, an encoded QUrl built with QUrlQuery,
 * and that URL in quotes as a command argument.
 */
#include "core/app/PostaAssistenza.h"

#include "core/app/Configurazione.h"

#include <QUrlQuery>

QString PostaAssistenza::oggetto()
{
    return QStringLiteral("Software Albografo");
}

QString PostaAssistenza::corpo()
{
    return QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software in oggetto:");
}

QString PostaAssistenza::testo()
{
    // Joined without encoding, so spaces and punctuation stay as the user reads them.
    return QStringLiteral("mailto:") + Configurazione::EmailAssistenza() + QStringLiteral("?subject=") +
           oggetto() + QStringLiteral("&body=") + corpo();
}

QUrl PostaAssistenza::url()
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(Configurazione::EmailAssistenza());
    QUrlQuery campi;
    campi.addQueryItem(QStringLiteral("subject"), oggetto());
    campi.addQueryItem(QStringLiteral("body"), corpo());
    url.setQuery(campi);
    return url;
}

QString PostaAssistenza::comando()
{
    // FullyEncoded gives the percent-encoded form, so the quoted argument holds no bare spaces.
    return QLatin1Char('"') + url().toString(QUrl::FullyEncoded) + QLatin1Char('"');
}
