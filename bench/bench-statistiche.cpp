// bench-statistiche FILE: the statistics of a whole collection, and the
// gallery's reading of it, each against a search without filters of the
// same file in the same run: "albografo-cli cerca FILE" as a user runs it,
// and the same scan in-process with its list built and sorted, as the search
// window runs it.
#include "Cronometro.h"
#include "core/search/FiltroSchede.h"
#include "core/search/RicercaSchede.h"
#include "core/search/SchedeGalleria.h"
#include "core/search/StatisticheRaccolta.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

constexpr int Ripetizioni = 7;

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication applicazione(argc, argv);
    if (applicazione.arguments().size() != 2) {
        std::fputs("Uso: bench-statistiche FILE\n", stderr);
        return 2;
    }
    const QString percorso = applicazione.arguments()[1];
    const QString cli = QStringLiteral(ALBOGRAFO_CLI);

    // Warms the page cache, and shows what is being counted.
    const std::optional<StatisticheRaccolta> prova = StatisticheRaccolta::calcola(percorso);
    if (!prova) {
        std::fputs("bench-statistiche: lettura interrotta\n", stderr);
        return 1;
    }

    const double cerca = Cronometro::comando(Ripetizioni, cli, {QStringLiteral("cerca"), percorso}, {},
                                             Cronometro::Uscita::Tubo);
    const double cercaInterna =
        Cronometro::migliore(Ripetizioni, [&] { RicercaSchede::cerca(percorso, FiltroSchede()); });
    qint64 serie = 0;
    const double statistiche = Cronometro::migliore(Ripetizioni, [&] {
        const std::optional<StatisticheRaccolta> s = StatisticheRaccolta::calcola(percorso);
        serie = s->titoli();
    });
    qint64 lette = 0;
    const double galleria = Cronometro::migliore(Ripetizioni, [&] {
        SchedeGalleria schede;
        SchedeGalleria::leggi(percorso, schede);
        lette = schede.size();
    });

    std::printf(
        "schede: %lld, serie: %lld, editori: %lld, decenni: %zu, prezzi in euro: %lld, in lire: %lld\n",
        static_cast<long long>(prova->schede()), static_cast<long long>(serie),
        static_cast<long long>(prova->editori()), prova->decenni().size(),
        static_cast<long long>(
            prova->totale(StatisticheRaccolta::Valuta::Euro, StatisticheRaccolta::Albi::Posseduti).schede),
        static_cast<long long>(
            prova->totale(StatisticheRaccolta::Valuta::Lire, StatisticheRaccolta::Albi::Posseduti).schede));
    std::printf("albografo-cli cerca, senza filtri:        %8.1f ms\n", Cronometro::ms(cerca));
    std::printf("ricerca senza filtri, in memoria:         %8.1f ms\n", Cronometro::ms(cercaInterna));
    std::printf("statistiche:                              %8.1f ms\n", Cronometro::ms(statistiche));
    std::printf("  rapporto con albografo-cli cerca:       %8.2f (obiettivo: al massimo 2)\n",
                statistiche / cerca);
    std::printf("  rapporto con la ricerca in memoria:     %8.2f\n", statistiche / cercaInterna);
    std::printf("lettura della galleria (%lld schede):    %8.1f ms\n", static_cast<long long>(lette),
                Cronometro::ms(galleria));
    std::printf("  rapporto con albografo-cli cerca:       %8.2f\n", galleria / cerca);
    return 0;
}
