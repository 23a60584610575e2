// accodatore FILE QUANTE ETICHETTA VIA: waits until the file VIA exists, then
// appends QUANTE cards titled "ETICHETTA n" to FILE, one store action per card.
//
// accodatore FILE ETICHETTA [POSIZIONE]: opens FILE and prints "aperto", then
// waits for a line on its input before it appends one card titled ETICHETTA,
// or writes it over card POSIZIONE, and prints the card's position. The
// opening is over before the parent is told, so that the parent can take the
// file's lock knowing that the write is all that is left to wait for it.
#include "core/storage/ArchivioSchede.h"
#include "core/storage/ErroreArchivio.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

#include <cstdio>

namespace {

int AccodaInGara(const QStringList& argomenti)
{
    const int quante = argomenti[2].toInt();
    while (!QFileInfo::exists(argomenti[4]))
        QThread::usleep(100);
    TSchedaFumetto scheda;
    for (int i = 1; i <= quante; ++i) {
        scheda.impostaTesto(Campo::Titolo, QStringLiteral("%1 %2").arg(argomenti[3]).arg(i));
        ArchivioSchede archivio;
        archivio.ApriArchivio(argomenti[1]);
        archivio.AccodaScheda(scheda);
        archivio.ChiudiArchivio();
    }
    return 0;
}

int ScriviAlSegnale(const QStringList& argomenti)
{
    TSchedaFumetto scheda;
    scheda.impostaTesto(Campo::Titolo, argomenti[2]);
    try {
        ArchivioSchede archivio;
        archivio.ApriArchivio(argomenti[1]);
        std::puts("aperto");
        std::fflush(stdout);
        char riga[16];
        if (!std::fgets(riga, sizeof riga, stdin))
            return 3;
        qint64 posizione = 0;
        if (argomenti.size() == 4) {
            posizione = argomenti[3].toLongLong();
            archivio.ScriviScheda(posizione, scheda);
        } else {
            posizione = archivio.AccodaScheda(scheda);
        }
        archivio.ChiudiArchivio();
        std::printf("%lld\n", static_cast<long long>(posizione));
        return 0;
    } catch (const ErroreArchivio& errore) {
        std::fprintf(stderr, "%s\n", qPrintable(errore.messaggio()));
        return 1;
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication applicazione(argc, argv);
    const QStringList argomenti = applicazione.arguments();
    if (argomenti.size() == 5)
        return AccodaInGara(argomenti);
    if (argomenti.size() == 3 || argomenti.size() == 4)
        return ScriviAlSegnale(argomenti);
    return 2;
}
