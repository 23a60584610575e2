// bench-lacune FILE: the gaps in the numbering of each series. Times
// "albografo-cli lacune" against "albografo-cli cerca" without filters on the
// same file, in the same run, both printing through a pipe; then both scans
// in-process, as the windows run them.
#include "Cronometro.h"
#include "core/search/FiltroSchede.h"
#include "core/search/Lacune.h"
#include "core/search/RicercaSchede.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>

namespace {

constexpr int Ripetizioni = 7;

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication applicazione(argc, argv);
    if (applicazione.arguments().size() != 2) {
        std::fputs("Uso: bench-lacune FILE\n", stderr);
        return 2;
    }
    const QString percorso = applicazione.arguments()[1];
    const QString cli = QStringLiteral(ALBOGRAFO_CLI);

    // A first run warms the page cache and checks the tool's lines.
    QProcess prova;
    prova.start(cli, {QStringLiteral("lacune"), percorso});
    prova.waitForFinished(-1);
    const std::optional<Lacune> lacune = Lacune::calcola(percorso);
    if (prova.exitCode() != 0 || prova.readAllStandardOutput().count('\n') != lacune->serie().size() + 2) {
        std::fputs("bench-lacune: albografo-cli lacune non ha dato le righe attese\n", stderr);
        return 1;
    }

    const double cerca = Cronometro::comando(Ripetizioni, cli, {QStringLiteral("cerca"), percorso}, {},
                                             Cronometro::Uscita::Tubo);
    const double lacuneCli = Cronometro::comando(Ripetizioni, cli, {QStringLiteral("lacune"), percorso}, {},
                                                 Cronometro::Uscita::Tubo);
    const double cercaInterna =
        Cronometro::migliore(Ripetizioni, [&] { RicercaSchede::cerca(percorso, FiltroSchede()); });
    const double lacuneInterne = Cronometro::migliore(Ripetizioni, [&] { Lacune::calcola(percorso); });

    std::printf("schede: %lld, serie numerate: %lld, con lacune: %lld, schede senza numero intero: %lld\n",
                static_cast<long long>(lacune->schede()), static_cast<long long>(lacune->serieNumerate()),
                static_cast<long long>(lacune->serie().size()),
                static_cast<long long>(lacune->schedeIgnorate()));
    std::printf("albografo-cli cerca (tutte):        %8.1f ms\n", Cronometro::ms(cerca));
    std::printf("albografo-cli lacune:               %8.1f ms\n", Cronometro::ms(lacuneCli));
    std::printf("rapporto con cerca:                 %8.2f (obiettivo: al massimo 2)\n", lacuneCli / cerca);
    std::printf("ricerca di tutte, in memoria:       %8.1f ms\n", Cronometro::ms(cercaInterna));
    std::printf("lacune, in memoria:                 %8.1f ms\n", Cronometro::ms(lacuneInterne));
    std::printf("rapporto in memoria:                %8.2f\n", lacuneInterne / cercaInterna);
    return 0;
}
