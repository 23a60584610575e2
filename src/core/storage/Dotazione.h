#pragma once

#include <QString>

// The files that come with the program: the password store of the first
// access and the user guide. A build or a portable folder keeps them beside
// the executable. An installation puts the executable in <prefix>/bin and
// them in <prefix>/share/albografo; the program finds them from where it
// runs, so an installation works under any prefix, and so does the tree of a
// package unpacked anywhere.
class Dotazione
{
public:
    // Whether the executable in that folder belongs to an installation: the
    // installation's folder of shared files lies where it would put it.
    static bool installata(const QString& cartellaEseguibile);
    // The folder of those files for an executable in that folder.
    static QString cartella(const QString& cartellaEseguibile);
    // The same for the running program.
    static QString cartella();
    static QString file(const QString& nome);
};
