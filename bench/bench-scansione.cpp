// bench-scansione FILE: scans the collection through the card store, decoding
// Titolo, Autore, Numero and Data, and compares it with cat of the same file.
#include "Cronometro.h"
#include "core/storage/ArchivioSchede.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication applicazione(argc, argv);
    // Exactly one argument is accepted besides the program's own name; anything else prints the
    // usage line and exits with 2.
    if (applicazione.arguments().size() != 2) {
        std::fputs("Uso: bench-scansione FILE\n", stderr);
        return 2;
    }
    const QString percorso = applicazione.arguments()[1];
    // The counts sit outside the lambda so the totals from its last run are still there to print.
    qint64 schede = 0, caratteri = 0;
    auto scansione = [&] {
        ArchivioSchede archivio;
        archivio.ApriArchivio(percorso);
        TSchedaFumetto scheda;
        // Zeroed on each call, so the printed totals are those of one scan and not the sum of the
        // warm-up and every timed run.
        schede = caratteri = 0;
        while (!archivio.FineArchivio()) {
            archivio.LeggiProssima(scheda);
            // Adding up the decoded lengths puts the result of decoding all four fields to use for
            // every card.
            caratteri += scheda.testo(Campo::Titolo).size() + scheda.testo(Campo::Autore).size() +
                         scheda.testo(Campo::Numero).size() + scheda.testo(Campo::Data).size();
            ++schede;
        }
        archivio.ChiudiArchivio();
    };
    scansione(); // warm the page cache
    const double gatto = Cronometro::comando(7, QStringLiteral("cat"), {percorso});
    const double nostra = Cronometro::migliore(7, scansione);
    std::printf("schede: %lld, caratteri decodificati: %lld\n", static_cast<long long>(schede),
                static_cast<long long>(caratteri));
    // The ratio is our time over cat's: for example, cat at 20 ms and the scan at 35 ms give 1.75,
    // which is within the goal of 2.
    std::printf("cat:       %8.1f ms\nscansione: %8.1f ms\nrapporto:  %8.2f (obiettivo: al massimo 2)\n",
                gatto * 1000, nostra * 1000, nostra / gatto);
    return 0;
}
