// bench-ricerca FILE: times "albografo-cli cerca" with a title filter that about
// one card in twenty passes against cat and grep of the same file, each run
// paired with one of cat, and "albografo-cli conta"; then the same search
// in-process with the list model filled, as the search window runs it, and the
// full list of every card.
#include "Cronometro.h"
#include "core/search/FiltroSchede.h"
#include "core/search/ModelloRiepilogo.h"
#include "core/search/RicercaSchede.h"

#include <QCoreApplication>
#include <QProcess>

#include <algorithm>
#include <cstdio>

namespace {

// One title in twenty of GeneratoreRaccolta is "Dampyr", and no other field
// holds the word, so grep counts about as many lines as the search finds cards.
const QString Parola = QStringLiteral("dampyr");
constexpr int Ripetizioni = 7;
constexpr int Coppie = 9;

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication applicazione(argc, argv);
    if (applicazione.arguments().size() != 2) {
        std::fputs("Uso: bench-ricerca FILE\n", stderr);
        return 2;
    }
    const QString percorso = applicazione.arguments()[1];
    const QString cli = QStringLiteral(ALBOGRAFO_CLI);
    const QStringList argomentiCli{QStringLiteral("cerca"), percorso, QStringLiteral("--Titolo"), Parola};

    // A first run warms the page cache and checks the tool agrees with the
    // in-process search.
    QProcess prova;
    prova.start(cli, argomentiCli);
    prova.waitForFinished(-1);
    const qint64 righeCli = prova.readAllStandardOutput().count('\n');
    FiltroSchede filtro;
    filtro.impostaTesto(0, Parola);
    const qint64 trovate = RicercaSchede::cerca(percorso, filtro)->size();
    if (prova.exitCode() != 0 || righeCli != trovate) {
        std::fprintf(stderr, "bench-ricerca: albografo-cli ha dato %lld righe invece di %lld\n",
                     static_cast<long long>(righeCli), static_cast<long long>(trovate));
        return 1;
    }

    // grep and our tool both print through a pipe, as to a terminal or a script;
    // cat copies the whole file, so to /dev/null.
    // Each run of the tool right after one of cat, so that both meet the same
    // load; the ratio is the median of the pairs'.
    QList<double> gatti, ricerche, rapporti, conte, cpuGatti, cpuRicerche, cpuRapporti, cpuConte;
    for (int i = 0; i < Coppie; ++i) {
        const Cronometro::Esecuzione gatto = Cronometro::unaVolta(QStringLiteral("cat"), {percorso});
        const Cronometro::Esecuzione ricerca =
            Cronometro::unaVolta(cli, argomentiCli, {}, Cronometro::Uscita::Tubo);
        const Cronometro::Esecuzione conta = Cronometro::unaVolta(cli, {QStringLiteral("conta"), percorso});
        gatti << gatto.parete;
        ricerche << ricerca.parete;
        rapporti << ricerca.parete / gatto.parete;
        conte << conta.parete;
        cpuGatti << gatto.cpu;
        cpuRicerche << ricerca.cpu;
        cpuRapporti << ricerca.cpu / gatto.cpu;
        cpuConte << conta.cpu;
    }
    const double gatto = Cronometro::mediana(gatti);
    const double cerca = Cronometro::mediana(ricerche);
    const double grep = Cronometro::comando(Ripetizioni, QStringLiteral("grep"),
                                            {QStringLiteral("-c"), QStringLiteral("-i"), Parola, percorso},
                                            {QStringLiteral("LC_ALL=C")}, Cronometro::Uscita::Tubo);

    ModelloRiepilogo modello;
    const double interna = Cronometro::migliore(
        Ripetizioni, [&] { modello.impostaVoci(*RicercaSchede::cerca(percorso, filtro)); });
    const double tutte = Cronometro::migliore(
        3, [&] { modello.impostaVoci(*RicercaSchede::cerca(percorso, FiltroSchede())); });
    const qint64 schede = modello.rowCount();

    std::printf("schede: %lld, con \"%s\" nel titolo: %lld (una ogni %.1f)\n", static_cast<long long>(schede),
                qPrintable(Parola), static_cast<long long>(trovate),
                double(schede) / std::max<qint64>(trovate, 1));
    std::printf("mediane di %d coppie di esecuzioni:\n", Coppie);
    std::printf("cat:                          %8.1f ms\n", Cronometro::ms(gatto));
    std::printf("albografo-cli cerca:          %8.1f ms\n", Cronometro::ms(cerca));
    std::printf("rapporto con cat:             %8.2f (obiettivo: al massimo 1,1)\n",
                Cronometro::mediana(rapporti));
    std::printf("albografo-cli conta:          %8.1f ms (obiettivo: al massimo 10 ms)\n",
                Cronometro::ms(Cronometro::mediana(conte)));
    std::printf("tempo di processore: cat %.1f ms, cerca %.1f ms, rapporto %.2f; conta %.1f ms\n",
                Cronometro::ms(Cronometro::mediana(cpuGatti)),
                Cronometro::ms(Cronometro::mediana(cpuRicerche)), Cronometro::mediana(cpuRapporti),
                Cronometro::ms(Cronometro::mediana(cpuConte)));
    std::printf("LC_ALL=C grep -c -i, migliore:%8.1f ms\n", Cronometro::ms(grep));
    std::printf("rapporto con grep:            %8.2f (obiettivo: meno di 1)\n", cerca / grep);
    std::printf("ricerca + modello, in memoria:%8.1f ms\n", Cronometro::ms(interna));
    std::printf("tutte le schede + modello:    %8.1f ms\n", Cronometro::ms(tutte));
    return 0;
}
