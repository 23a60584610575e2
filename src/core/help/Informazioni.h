#pragma once

#include <QString>

// What the about window tells of the program, and the site's name and the
// copyright notice as the copyright window shows them.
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
    // The maker, as the copyright notices name it.
    static QString produttore();
    // "© " maker ". Tutti i diritti riservati."
    static QString copyright();
};
