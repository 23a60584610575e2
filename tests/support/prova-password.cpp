// prova-password STORE PASSWORD: one login try on the store, as the login
// window makes it, on the system clock. It says "pronto" on standard output,
// waits for a line on standard input (so that a test can start many and let
// them try at once), then prints the outcome's number (EsitoPassword::Tipo)
// and the wait in seconds.
#include "core/access/ArchivioPassword.h"

#include <QString>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 3)
        return 2;
    ArchivioPassword archivio(QString::fromLocal8Bit(argv[1]));
    std::puts("pronto");
    std::fflush(stdout);
    char riga[16];
    if (!std::fgets(riga, sizeof riga, stdin))
        return 2;
    const EsitoPassword esito = archivio.verifica(QString::fromLocal8Bit(argv[2]));
    std::printf("%d %d\n", static_cast<int>(esito.tipo()), esito.secondi());
    return 0;
}
