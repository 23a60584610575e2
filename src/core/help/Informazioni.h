#pragma once

#include <QString>

// What the about window tells of the program, and the site's name as the
// copyright window shows it.
class Informazioni
{
public:
    static QString nome();        // "Albografo"
    static QString sottotitolo(); // "Gestione raccolta fumetti"
    static QString versione();    // "Versione 1.0"
    static QString descrizione();
    // The host name of the maker's web site, for a link's text.
    static QString nomeSito();
    static QString rigaSito();
    static QString rigaAssistenza();
};
