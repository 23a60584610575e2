#include "ComandiCli.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication applicazione(argc, argv);
    QTextStream uscita(stdout);
    QTextStream errori(stderr);
    ComandiCli comandi(uscita, errori);
    return comandi.esegui(applicazione.arguments().mid(1));
}
