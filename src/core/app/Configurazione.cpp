/*
 * Each value is a string macro fixed when the program is built, turned into a QString without
 * conversion at run time.
 */
#include "core/app/Configurazione.h"

QString Configurazione::SitoProduttore()
{
    return QStringLiteral(ALBOGRAFO_SITO_PRODUTTORE);
}

QString Configurazione::EmailAssistenza()
{
    return QStringLiteral(ALBOGRAFO_EMAIL_ASSISTENZA);
}

QString Configurazione::PasswordIniziale()
{
    return QStringLiteral(ALBOGRAFO_PASSWORD_INIZIALE);
}

QString Configurazione::Versione()
{
    return QStringLiteral(ALBOGRAFO_VERSIONE);
}
