// salvataggi COMMAND CARTELLA ...: one save made by the program's own routines
// in the program folder CARTELLA, for tests that watch its system calls.
//   foto CARTELLA FILE      the picture in FILE becomes the photo of card 1 of "Raccolta"
//   disegno CARTELLA        a drawn picture becomes that photo
//   allegato CARTELLA FILE  FILE is copied into the attachment folder
//   elimina CARTELLA NOME   the collection NOME.fum is deleted
#include "core/collections/Raccolte.h"
#include "core/editor/Allegati.h"
#include "core/storage/CartellaProgramma.h"
#include "core/storage/ErroreArchivio.h"
#include "grafica/editor/Foto.h"
#include "grafica/editor/FotoScheda.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>

int main(int argc, char* argv[])
{
    QCoreApplication applicazione(argc, argv);
    const QStringList argomenti = applicazione.arguments().mid(1);
    if (argomenti.size() < 2)
        return 2;
    CartellaProgramma::imposta(argomenti[1]);
    const QString comando = argomenti[0];
    const QString foto = CartellaProgramma::percorsoFoto(QStringLiteral("Raccolta"), QStringLiteral("1"));
    if (comando == QLatin1String("foto") && argomenti.size() == 3)
        return FotoScheda::preparaCartella() && Foto::leggi(argomenti[2]).scrivi(foto) ? 0 : 1;
    if (comando == QLatin1String("disegno") && argomenti.size() == 2) {
        QImage immagine(64, 48, QImage::Format_ARGB32);
        immagine.fill(Qt::darkCyan);
        return FotoScheda::preparaCartella() && FotoScheda::salva(immagine, foto) ? 0 : 1;
    }
    if (comando == QLatin1String("allegato") && argomenti.size() == 3)
        return Allegati::preparaCartella() &&
                       Allegati::copia(argomenti[2], QFileInfo(argomenti[2]).fileName())
                   ? 0
                   : 1;
    if (comando == QLatin1String("elimina") && argomenti.size() == 3) {
        try {
            Raccolte::elimina(argomenti[2] + QStringLiteral(".fum"));
            return 0;
        } catch (const ErroreArchivio&) {
            return 1;
        }
    }
    return 2;
}
