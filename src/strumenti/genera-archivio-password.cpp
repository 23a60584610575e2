// Writes the password store that comes with the program: the verifier of the
// first-access password, the same bytes on every build.

#include "core/access/ArchivioPassword.h"
#include "core/access/ErroreAccesso.h"

#include <QFile>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("uso: genera-archivio-password FILE\n", stderr);
        return 2;
    }
    try {
        ArchivioPassword::scriviArchivioIniziale(QFile::decodeName(argv[1]));
    } catch (const ErroreAccesso& errore) {
        std::fprintf(stderr, "genera-archivio-password: %s\n", qPrintable(errore.messaggio()));
        return 1;
    }
    return 0;
}
