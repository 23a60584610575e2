// Draws a piece of SVG artwork at its own size over a transparent background,
// as the program's windows draw it, and writes the pixels for the program's
// resources: the first window then shows its artwork without drawing it.

#include "ui/Aspetto.h"
#include "ui/DisegniPronti.h"

#include <QGuiApplication>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char* argv[])
{
    // A build step has no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication applicazione(argc, argv);
    const QStringList argomenti = applicazione.arguments();
    if (argomenti.size() != 3) {
        std::fputs("uso: disegna-artwork SVG USCITA\n", stderr);
        return 2;
    }
    const QSize dimensione = QSvgRenderer(argomenti[1]).defaultSize();
    if (dimensione.isEmpty()) {
        std::fprintf(stderr, "disegna-artwork: %s non è un'immagine SVG leggibile\n",
                     qPrintable(argomenti[1]));
        return 1;
    }
    QSaveFile uscita(argomenti[2]);
    if (!uscita.open(QIODevice::WriteOnly) ||
        uscita.write(DisegniPronti::codifica(Aspetto::disegnaRisorsa(argomenti[1], dimensione))) < 0 ||
        !uscita.commit()) {
        std::fprintf(stderr, "disegna-artwork: impossibile scrivere %s\n", qPrintable(argomenti[2]));
        return 1;
    }
    return 0;
}
