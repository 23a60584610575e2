// genera-raccolta FILE N [SEME]: writes a realistic collection of N cards.
#include "GeneratoreRaccolta.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication applicazione(argc, argv);
    const QStringList argomenti = applicazione.arguments();
    if (argomenti.size() < 3 || argomenti.size() > 4) {
        std::fputs("Uso: genera-raccolta FILE N [SEME]\n", stderr);
        return 2;
    }
    // Without SEME the seed is 1952, so repeated runs write the same collection.
    GeneratoreRaccolta generatore(argomenti.size() == 4 ? argomenti[3].toUInt() : 1952);
    // N is read with toLongLong, and text that isn't a number gives 0. A failed write exits with
    // 1.
    if (!generatore.scrivi(argomenti[1], argomenti[2].toLongLong())) {
        std::fprintf(stderr, "genera-raccolta: impossibile scrivere %s\n", qPrintable(argomenti[1]));
        return 1;
    }
    return 0;
}
