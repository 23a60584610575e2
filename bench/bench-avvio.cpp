// bench-avvio: the program's start-up, to its first window painted, against an
// empty maximised Qt window, in runs paired on the same offscreen screen; and
// against the same empty window loading every library the program links,
// which leaves what the program itself does at start.
#include "Cronometro.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int Coppie = 9;

struct Misure
{
    QList<double> parete, cpu, rapporti, rapportiCpu;
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication applicazione(argc, argv);
    QTemporaryDir cartella;
    const QStringList schermo{QStringLiteral("QT_QPA_PLATFORM=offscreen:configfile=" SCHERMO)};
    const QString vuota = QStringLiteral(FINESTRA_VUOTA);
    const QString vuotaLibrerie = QStringLiteral(FINESTRA_VUOTA_LIBRERIE);
    const QString programma = QStringLiteral(AVVIO_ALBOGRAFO);
    // The first run of each loads the libraries into the page cache.
    for (const QString& eseguibile : {vuota, vuotaLibrerie, programma})
        Cronometro::unaVolta(eseguibile, {cartella.path()}, schermo);
    Misure misureVuota, misureLibrerie, misureAvvio;
    for (int i = 0; i < Coppie; ++i) {
        const Cronometro::Esecuzione v = Cronometro::unaVolta(vuota, {}, schermo);
        const Cronometro::Esecuzione l = Cronometro::unaVolta(vuotaLibrerie, {}, schermo);
        const Cronometro::Esecuzione a = Cronometro::unaVolta(programma, {cartella.path()}, schermo);
        misureVuota.parete << v.parete;
        misureVuota.cpu << v.cpu;
        misureLibrerie.parete << l.parete;
        misureLibrerie.cpu << l.cpu;
        misureAvvio.parete << a.parete;
        misureAvvio.cpu << a.cpu;
        misureAvvio.rapporti << a.parete / v.parete;
        misureAvvio.rapportiCpu << a.cpu / v.cpu;
        misureLibrerie.rapporti << a.parete / l.parete;
        misureLibrerie.rapportiCpu << a.cpu / l.cpu;
    }
    const auto ms = [](const QList<double>& valori) {
        return Cronometro::ms(Cronometro::mediana(valori));
    };
    std::printf("mediane di %d terne di esecuzioni:\n", Coppie);
    std::printf("finestra Qt vuota massimizzata, dipinta: %7.1f ms\n", ms(misureVuota.parete));
    std::printf("la stessa, con le librerie del programma: %7.1f ms\n", ms(misureLibrerie.parete));
    std::printf("avvio del programma, prima finestra dipinta: %7.1f ms\n", ms(misureAvvio.parete));
    std::printf("rapporto con la finestra vuota: %.2f (obiettivo: al massimo 1,3)\n",
                Cronometro::mediana(misureAvvio.rapporti));
    std::printf("rapporto con la finestra vuota con le stesse librerie: %.2f\n",
                Cronometro::mediana(misureLibrerie.rapporti));
    std::printf("tempo di processore: finestra vuota %.1f ms, con le librerie %.1f ms, programma %.1f ms, "
                "rapporti %.2f e %.2f\n",
                ms(misureVuota.cpu), ms(misureLibrerie.cpu), ms(misureAvvio.cpu),
                Cronometro::mediana(misureAvvio.rapportiCpu),
                Cronometro::mediana(misureLibrerie.rapportiCpu));
    return 0;
}
