#include "core/help/Informazioni.h"

#include "core/app/Configurazione.h"

#include <QUrl>

QString Informazioni::nome()
{
    return QStringLiteral("Albografo");
}

QString Informazioni::sottotitolo()
{
    return QStringLiteral("Gestione raccolta fumetti");
}

QString Informazioni::versione()
{
    return QStringLiteral("Versione %1").arg(Configurazione::Versione());
}

QString Informazioni::descrizione()
{
    return QStringLiteral(
        "Albografo cataloga le raccolte di fumetti: una scheda per ogni albo, con la foto della copertina e "
        "fino a tre file allegati. Le schede si ritrovano con la ricerca, si stampano e si esportano in un "
        "foglio di Excel; l'elenco degli albi mancanti mostra a colpo d'occhio che cosa manca alla "
        "raccolta.");
}

QString Informazioni::nomeSito()
{
    // QUrl::host() keeps only the host part, so a scheme or path in the configured address stays
    // out of the link text; an address written without a scheme parses as a path and gives an
    // empty host.
    return QUrl(Configurazione::SitoProduttore()).host();
}

QString Informazioni::rigaSito()
{
    return QStringLiteral("Sito web: %1").arg(nomeSito());
}

QString Informazioni::rigaAssistenza()
{
    return QStringLiteral("Assistenza: %1").arg(Configurazione::EmailAssistenza());
}

QString Informazioni::produttore()
{
    return QStringLiteral("Zevodudu Ruviroz");
}

QString Informazioni::copyright()
{
    // The name comes from produttore(), so this notice and any other that calls it name the same
    // maker.
    return QStringLiteral("© %1. Tutti i diritti riservati.").arg(produttore());
}
