// avvio-albografo DIR: the program's start-up as albografo runs it, with DIR as
// its program folder, ending once its first window is painted.
#include "PrimaPittura.h"
#include "core/access/ArchivioPassword.h"
#include "core/storage/CartellaProgramma.h"
#include "gui/app/Applicazione.h"
#include "gui/app/Finestre.h"
#include "gui/app/IstanzaUnica.h"
#include "gui/ui/Aspetto.h"
#include "gui/ui/Collocazione.h"

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    Applicazione applicazione(argc, argv);
    Applicazione::setQuitOnLastWindowClosed(false);
    Applicazione::setWindowIcon(Aspetto::iconaProgramma());
    CartellaProgramma::imposta(applicazione.arguments().value(1));
    Applicazione::caricaTraduzioni();
    IstanzaUnica istanza(CartellaProgramma::percorso());
    istanza.avvia();
    ArchivioPassword::installaSeManca(CartellaProgramma::percorso());
    Finestre finestre;
    new PrimaPittura(finestre.principale());
    Collocazione::mostra(finestre.principale());
    return applicazione.exec();
}
