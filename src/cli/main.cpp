#include "ComandiCli.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char* argv[])
{
    // A report is drawn with fonts, which only a QGuiApplication has; the
    // tool never shows a window, so it needs no display. The other commands
    // start without the font machinery.
    std::unique_ptr<QCoreApplication> applicazione;
    if (std::any_of(argv + 1, argv + argc, [](const char* a) { return std::strcmp(a, "--pdf") == 0; })) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        applicazione = std::make_unique<QGuiApplication>(argc, argv);
    } else
        applicazione = std::make_unique<QCoreApplication>(argc, argv);
    QTextStream uscita(stdout);
    QTextStream errori(stderr);
    ComandiCli comandi(uscita, errori);
    return comandi.esegui(applicazione->arguments().mid(1));
}
