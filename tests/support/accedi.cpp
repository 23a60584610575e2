// accedi ARCHIVIO PASSWORD: tries a login with PASSWORD on the password store
// ARCHIVIO. accedi ARCHIVIO VECCHIA NUOVA: tries a change from VECCHIA to
// NUOVA, confirmed. Prints the outcome's EsitoPassword::Tipo as a number,
// then on a line of its own why libsodium does not load (an empty line when
// it does): for tests that run it where the library cannot be loaded, which
// a test that links it cannot show.
#include "access/ArchivioPassword.h"
#include "access/ErroreAccesso.h"
#include "access/LibreriaSodium.h"

#include <QFile>
#include <QTextStream>

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4)
        return 2;
    ArchivioPassword archivio(QFile::decodeName(argv[1]));
    const QString password = QString::fromLocal8Bit(argv[2]);
    const EsitoPassword esito = argc == 3 ? archivio.verifica(password)
                                          : archivio.cambia(password, QString::fromLocal8Bit(argv[3]),
                                                            QString::fromLocal8Bit(argv[3]));
    QString errore;
    try {
        LibreriaSodium::caricata();
    } catch (const ErroreAccesso& e) {
        errore = e.messaggio();
    }
    QTextStream(stdout) << esito.tipo() << '\n' << errore << '\n';
    return 0;
}
