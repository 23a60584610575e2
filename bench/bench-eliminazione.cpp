// bench-eliminazione FILE: deletes the first card of a copy of the collection,
// which moves every other card up through the deletion's journal, and a card
// near the end, and compares each with cp of the same file, and with a copy
// synced to disk (dd conv=fdatasync): the deletion writes the cards after the
// deleted one twice, journal and file, and waits for both to be on disk. The
// photo folder exists, without photos, so every position's photo and
// thumbnail is looked for.
#include "Cronometro.h"
#include "core/storage/ArchivioSchede.h"
#include "core/storage/CartellaProgramma.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication applicazione(argc, argv);
    if (applicazione.arguments().size() != 2) {
        std::fputs("Uso: bench-eliminazione FILE\n", stderr);
        return 2;
    }
    const QString sorgente = applicazione.arguments()[1];
    // Beside the collection, so that the copies are on its disk.
    QTemporaryDir cartella(QFileInfo(sorgente).absolutePath() + QStringLiteral("/eliminazione-XXXXXX"));
    CartellaProgramma::imposta(cartella.path());
    QDir().mkpath(CartellaProgramma::cartellaMiniature());
    const QString copia = CartellaProgramma::percorsoRaccolta(QStringLiteral("Raccolta"));

    const double cp = Cronometro::comando(3, QStringLiteral("cp"), {sorgente, copia});
    const double sincronizzata = Cronometro::comando(
        3, QStringLiteral("dd"),
        {QStringLiteral("if=") + sorgente, QStringLiteral("of=") + copia, QStringLiteral("bs=4M"),
         QStringLiteral("conv=fdatasync"), QStringLiteral("status=none")});
    qint64 schede = 0;
    // Each run on a fresh copy, whose making is not timed.
    const auto elimina = [&](bool prima) {
        QList<double> tempi;
        for (int i = 0; i < 3; ++i) {
            QFile::remove(copia);
            QFile::copy(sorgente, copia);
            ArchivioSchede archivio;
            archivio.ApriArchivio(copia);
            schede = archivio.ContaSchede();
            QElapsedTimer tempo;
            tempo.start();
            archivio.EliminaScheda(prima ? 1 : schede - 10, QStringLiteral("Raccolta"));
            tempi << tempo.nsecsElapsed() / 1e9;
        }
        return Cronometro::mediana(tempi);
    };
    const double primaScheda = elimina(true);
    const double ultime = elimina(false);
    std::printf("schede: %lld, %.0f MB\n", static_cast<long long>(schede),
                schede * TSchedaFumetto::Dimensione / 1e6);
    std::printf("cp del file:                     %8.1f ms\n", Cronometro::ms(cp));
    std::printf("copia sincronizzata (dd):        %8.1f ms\n", Cronometro::ms(sincronizzata));
    std::printf(
        "eliminazione della scheda 1:     %8.1f ms (%.2f volte cp, %.2f volte la copia sincronizzata)\n",
        Cronometro::ms(primaScheda), primaScheda / cp, primaScheda / sincronizzata);
    std::printf("eliminazione della scheda N-10:  %8.1f ms\n", Cronometro::ms(ultime));
    return 0;
}
