// finestra-vuota: an empty maximised Qt window that ends once painted, the
// yardstick of the program's start-up.
#include "PrimaPittura.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication applicazione(argc, argv);
    QWidget finestra;
    new PrimaPittura(&finestra);
    finestra.showMaximized();
    return applicazione.exec();
}
