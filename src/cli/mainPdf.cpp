#include "cli/ComandiPdf.h"

#include <QGuiApplication>

int main(int argc, char* argv[])
{
    // A report is drawn with fonts, which only a QGuiApplication has; the
    // tool never shows a window, so it needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication applicazione(argc, argv);
    QTextStream uscita(stdout);
    QTextStream errori(stderr);
    ComandiPdf comandi(uscita, errori);
    return comandi.esegui(applicazione.arguments().mid(1));
}
