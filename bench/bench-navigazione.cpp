// bench-navigazione FILE: times the editor's first, last and next commands on
// a collection, each a whole user action (open, one read, show, close).
#include "Cronometro.h"
#include "core/storage/CartellaProgramma.h"
#include "gui/app/Applicazione.h"
#include "gui/app/Finestre.h"
#include "gui/editor/Fumetti.h"
#include "gui/ui/Collocazione.h"
#include "gui/ui/Messaggi.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Applicazione applicazione(argc, argv);
    if (applicazione.arguments().size() != 2) {
        std::fputs("Uso: bench-navigazione FILE\n", stderr);
        return 2;
    }
    QTemporaryDir cartella; // photos are looked for here, and none is found
    CartellaProgramma::imposta(cartella.path());
    Messaggi::modalitaProva(true);
    Finestre finestre;
    TfrmFumetti* editor = finestre.frmFumetti();
    const QString percorso = QFileInfo(applicazione.arguments()[1]).absoluteFilePath();
    editor->apriRaccolta(QStringLiteral("Raccolta"), percorso);
    Collocazione::mostra(editor);

    const int ripetizioni = 200;
    const double primo = Cronometro::migliore(ripetizioni, [&] { editor->cmdPrimoClick(); });
    const double ultimo = Cronometro::migliore(ripetizioni, [&] { editor->cmdUltimoClick(); });
    editor->cmdPrimoClick();
    for (int i = 0; i < 49999; ++i) // to the middle of the collection
        editor->cmdAvantiClick();
    const double avanti = Cronometro::migliore(ripetizioni, [&] { editor->cmdAvantiClick(); });
    std::printf("scheda mostrata: %s\n", qPrintable(editor->PosizioneCorrente()));
    std::printf("prima:    %7.3f ms\nultima:   %7.3f ms\nsuccess.: %7.3f ms\nultima/prima: %.2f\n",
                primo * 1000, ultimo * 1000, avanti * 1000, ultimo / primo);
    return Messaggi::mostrati().isEmpty() ? 0 : 1;
}
