#pragma once

#include <QString>

// The two settings that identify the maker.
class Configurazione
{
public:
    static QString SitoProduttore() { return QStringLiteral("https://www.albografo.it"); }
    static QString EmailAssistenza() { return QStringLiteral("assistenza@albografo.it"); }
};
