#pragma once

#include <QString>

// What is fixed when the program is built: the two settings that identify
// the maker, the password of the first access and the program's version.
class Configurazione
{
public:
    static QString SitoProduttore();
    static QString EmailAssistenza();
    // As the help tells it to the user; the store shipped with the program
    // holds its verifier.
    static QString PasswordIniziale();
    static QString Versione();
};
