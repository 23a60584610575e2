// Draws a piece of SVG artwork at a size over a transparent background, as the
// program's windows draw it, and writes the pixels for the program's
// resources: the first window and the icon then show their artwork without
// drawing it.

#include "ui/Aspetto.h"
#include "ui/DisegniPronti.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QRegularExpression>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char* argv[])
{
    // A build step has no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication applicazione(argc, argv);
    const QStringList argomenti = applicazione.arguments();
    const QRegularExpressionMatch lati =
        QRegularExpression(QStringLiteral("^([1-9][0-9]*)x([1-9][0-9]*)$")).match(argomenti.value(2));
    if (argomenti.size() != 4 || !lati.hasMatch()) {
        std::fputs("uso: disegna-artwork SVG LARGHEZZAxALTEZZA USCITA\n", stderr);
        return 2;
    }
    if (!QImageReader(argomenti[1]).canRead()) {
        std::fprintf(stderr, "disegna-artwork: %s non è un'immagine SVG leggibile\n",
                     qPrintable(argomenti[1]));
        return 1;
    }
    const QSize dimensione(lati.captured(1).toInt(), lati.captured(2).toInt());
    QSaveFile uscita(argomenti[3]);
    if (!uscita.open(QIODevice::WriteOnly) ||
        uscita.write(DisegniPronti::codifica(Aspetto::disegnaRisorsa(argomenti[1], dimensione))) < 0 ||
        !uscita.commit()) {
        std::fprintf(stderr, "disegna-artwork: impossibile scrivere %s\n", qPrintable(argomenti[3]));
        return 1;
    }
    return 0;
}
