// bench-foto FILE: a very large photo in the editor, each step a whole user
// action as the user waits for it: load it into the frame and see it, open
// the zoom and see it, save the card with it. Then, for comparison, what a
// plain full decode of the same file costs. Peak memory from getrusage.
#include "Cronometro.h"
#include "core/storage/CartellaProgramma.h"
#include "grafica/editor/FotoScheda.h"
#include "gui/app/Applicazione.h"
#include "gui/app/Finestre.h"
#include "gui/editor/Fumetti.h"
#include "gui/ui/CampoTesto.h"
#include "gui/ui/Collocazione.h"
#include "gui/ui/DialoghiFile.h"
#include "gui/ui/FinestreModali.h"
#include "gui/ui/Messaggi.h"
#include "gui/ui/VistaFoto.h"

#include <QDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

namespace {

double PiccoMiB()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024.0; // kilobytes on Linux
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" SCHERMO);
    Applicazione applicazione(argc, argv);
    if (applicazione.arguments().size() != 2) {
        std::fputs("Uso: bench-foto FILE\n", stderr);
        return 2;
    }
    const QString foto = QFileInfo(applicazione.arguments()[1]).absoluteFilePath();
    const QSize dimensione = QImageReader(foto).size();
    const double copiaIntera = dimensione.width() * double(dimensione.height()) * 4 / (1024 * 1024);

    QTemporaryDir cartella;
    CartellaProgramma::imposta(cartella.path());
    Messaggi::modalitaProva(true);
    DialoghiFile::modalitaProva(true);
    FinestreModali::modalitaProva(true);
    Finestre finestre;
    TfrmFumetti* editor = finestre.frmFumetti();
    editor->apriRaccolta(QStringLiteral("Raccolta"), cartella.filePath(QStringLiteral("Raccolta.fum")));
    Collocazione::mostra(editor);
    auto* cornice = editor->findChild<VistaFoto*>(QStringLiteral("imgFoto"));
    cornice->grab();
    const double base = PiccoMiB();

    const int ripetizioni = 3;
    const double carica = Cronometro::migliore(ripetizioni, [&] {
        DialoghiFile::impostaSceltaSuccessiva(foto);
        editor->btnCaricaFotoClick();
        cornice->grab(); // what the user sees
    });
    const bool caricata = cornice->foto().dimensione() == dimensione;
    QSize zoomata;
    const double zoom = Cronometro::migliore(ripetizioni, [&] {
        FinestreModali::impostaPilotaSuccessivo([&](QDialog& finestra) {
            finestra.grab();
            zoomata = finestra.findChild<VistaFoto*>(QStringLiteral("imgFoto"))->rettangoloDisegnato().size();
        });
        editor->btnZoomFotoClick();
    });
    editor->casella(Campo::Titolo)->setText(QStringLiteral("Tex"));
    editor->casella(Campo::Numero)->setText(QStringLiteral("1"));
    editor->casella(Campo::Autore)->setText(QStringLiteral("Bonelli"));
    const double salva = Cronometro::migliore(ripetizioni, [&] { editor->cmdSalvaClick(); });
    const bool salvata =
        QFileInfo(CartellaProgramma::percorsoFoto(QStringLiteral("Raccolta"), QStringLiteral("1"))).size() ==
        QFileInfo(foto).size();
    const double picco = PiccoMiB();

    // For comparison: the whole picture decoded, as a plain image load does.
    const double intera = Cronometro::migliore(1, [&] {
        QImageReader lettore(foto);
        FotoScheda::preparaLettore(lettore);
        lettore.read();
    });
    const double piccoIntera = PiccoMiB();

    std::printf("foto: %dx%d, %.1f MiB su disco, %.0f MiB decodificata per intero\n", dimensione.width(),
                dimensione.height(), QFileInfo(foto).size() / (1024.0 * 1024.0), copiaIntera);
    std::printf("carica e mostra nella cornice: %7.0f ms\n", carica * 1000);
    std::printf("zoom aperto e disegnato:       %7.0f ms (%dx%d)\n", zoom * 1000, zoomata.width(),
                zoomata.height());
    std::printf("salva la scheda con la foto:   %7.0f ms\n", salva * 1000);
    std::printf("memoria: base %.0f MiB, picco %.0f MiB (+%.0f MiB = %.2f copie intere)\n", base, picco,
                picco - base, (picco - base) / copiaIntera);
    std::printf("confronto, decodifica intera:  %7.0f ms, picco %.0f MiB\n", intera * 1000, piccoIntera);
    const bool bene = caricata && salvata && zoomata.width() > 0 &&
                      Messaggi::mostrati().size() == ripetizioni; // one save confirmation each
    return bene ? 0 : 1;
}
