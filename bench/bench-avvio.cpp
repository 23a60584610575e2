// bench-avvio: the program's start-up, to its first window painted, against an
// empty maximised Qt window, in pairs of runs on the same offscreen screen.
#include "Cronometro.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int Coppie = 9;

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication applicazione(argc, argv);
    QTemporaryDir cartella;
    const QStringList schermo{QStringLiteral("QT_QPA_PLATFORM=offscreen:configfile=" SCHERMO)};
    // The first run of each loads the libraries into the page cache.
    Cronometro::unaVolta(QStringLiteral(FINESTRA_VUOTA), {}, schermo);
    Cronometro::unaVolta(QStringLiteral(AVVIO_ALBOGRAFO), {cartella.path()}, schermo);
    QList<double> vuote, avvii, rapporti, cpuVuote, cpuAvvii, cpuRapporti;
    for (int i = 0; i < Coppie; ++i) {
        const Cronometro::Esecuzione vuota =
            Cronometro::unaVolta(QStringLiteral(FINESTRA_VUOTA), {}, schermo);
        const Cronometro::Esecuzione avvio =
            Cronometro::unaVolta(QStringLiteral(AVVIO_ALBOGRAFO), {cartella.path()}, schermo);
        vuote << vuota.parete;
        avvii << avvio.parete;
        rapporti << avvio.parete / vuota.parete;
        cpuVuote << vuota.cpu;
        cpuAvvii << avvio.cpu;
        cpuRapporti << avvio.cpu / vuota.cpu;
    }
    std::printf("mediane di %d coppie di esecuzioni:\n", Coppie);
    std::printf("finestra Qt vuota massimizzata, dipinta: %7.1f ms\n", Cronometro::mediana(vuote) * 1000);
    std::printf("avvio del programma, prima finestra dipinta: %7.1f ms\n", Cronometro::mediana(avvii) * 1000);
    std::printf("rapporto: %.2f (obiettivo: al massimo 1,2)\n", Cronometro::mediana(rapporti));
    std::printf("tempo di processore: finestra vuota %.1f ms, programma %.1f ms, rapporto %.2f\n",
                Cronometro::mediana(cpuVuote) * 1000, Cronometro::mediana(cpuAvvii) * 1000,
                Cronometro::mediana(cpuRapporti));
    return 0;
}
