// accodatore FILE QUANTE ETICHETTA VIA: waits until the file VIA exists, then
// appends QUANTE cards titled "ETICHETTA n" to FILE, one store action per card.
#include "storage/ArchivioSchede.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

int main(int argc, char* argv[])
{
    QCoreApplication applicazione(argc, argv);
    const QStringList argomenti = applicazione.arguments();
    if (argomenti.size() != 5)
        return 2;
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
