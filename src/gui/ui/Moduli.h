#pragma once

#include <QString>

// Qt's charts and Qt's printing are linked only by two modules of their own,
// albografo-grafici and albografo-stampa, which the program loads the first
// time the statistics window or a print needs them: starting the program then
// maps and relocates none of those libraries. A module reaches the program
// only through the interfaces it is handed; the program reaches a module only
// through its one factory function, which returns the module's single object.
// A module is looked for beside the program (the build folder, the portable
// folder), then in the folder an installation puts it in.
class Moduli
{
public:
    // The object of module `nome`, loaded the first time; nullptr when the
    // module or its function cannot be had, with the reason in motivo:
    // "manca il modulo NOME (why)".
    template <class Interfaccia>
    static Interfaccia* carica(const char* nome, const char* funzione, QString& motivo)
    {
        const auto fabbrica = reinterpret_cast<Interfaccia* (*)()>(indirizzo(nome, funzione, motivo));
        return fabbrica ? fabbrica() : nullptr;
    }

    // For tests, whose executables lie away from the program's: the folder
    // to look in first.
    static void impostaCartella(const QString& cartella);

private:
    using Funzione = void (*)();
    static Funzione indirizzo(const char* nome, const char* funzione, QString& motivo);
};
