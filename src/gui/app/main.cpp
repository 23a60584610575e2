#include "core/access/ArchivioPassword.h"
#include "core/access/ErroreAccesso.h"
#include "core/storage/ArchivioSchede.h"
#include "core/storage/CartellaProgramma.h"
#include "gui/app/Applicazione.h"
#include "gui/app/Finestre.h"
#include "gui/app/IstanzaUnica.h"
#include "gui/ui/Aspetto.h"
#include "gui/ui/Collocazione.h"
#include "gui/ui/Messaggi.h"
#include "gui/ui/PrimoPiano.h"

#include <QCommandLineParser>
#include <QDir>
#include <QWidget>

#include <cstdio>
#include <optional>

namespace {

// Without a display Qt would abort with a message about platform plugins;
// say plainly what is missing and how to run the program anyway.
bool DisplayDisponibile()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char* argv[])
{
    if (!DisplayDisponibile()) {
        std::fputs("Albografo: nessuno schermo disponibile (DISPLAY non impostata).\n"
                   "Per avviarlo senza schermo usare Xvfb, per esempio:\n"
                   "  xvfb-run -a -s \"-screen 0 1280x1024x24\" ./albografo\n",
                   stderr);
        return 1;
    }

    // Software rendering, chosen before anything of the toolkit starts.
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    Applicazione applicazione(argc, argv);
    Applicazione::setQuitOnLastWindowClosed(false);
    Applicazione::setWindowIcon(Aspetto::iconaProgramma());
    // Lets a desktop match the windows with the installed menu entry.
    Applicazione::setDesktopFileName(QStringLiteral("albografo"));

    QCommandLineParser opzioni;
    opzioni.setApplicationDescription(QStringLiteral("Albografo - Gestione raccolta fumetti"));
    opzioni.addHelpOption();
    const QCommandLineOption cartella(
        QStringLiteral("cartella"),
        QStringLiteral("Usa DIR come cartella dei dati (raccolte, foto, allegati, password)."),
        QStringLiteral("DIR"));
    opzioni.addOption(cartella);
    opzioni.process(applicazione);
    const std::optional<QString> indicata =
        opzioni.isSet(cartella) ? std::optional(opzioni.value(cartella)) : std::nullopt;
    if (!CartellaProgramma::scegli(indicata)) {
        std::fprintf(stderr, "Albografo: la cartella \"%s\" non esiste.\n", qPrintable(*indicata));
        return 1;
    }

    Applicazione::caricaTraduzioni();

    // One program per program folder: a second start on the same folder
    // brings the running program to the front and ends.
    IstanzaUnica istanza(CartellaProgramma::percorso());
    switch (istanza.avvia()) {
    case IstanzaUnica::Esito::Prima:
        break;
    case IstanzaUnica::Esito::Inoltrata:
        return 0;
    case IstanzaUnica::Esito::Irraggiungibile: {
        const QString testo =
            QStringLiteral("Albografo è già aperto sulla cartella \"%1\", ma non risponde.\n\n"
                           "Chiudere il programma aperto prima di avviarlo di nuovo.")
                .arg(QDir::toNativeSeparators(CartellaProgramma::percorso()));
        std::fprintf(stderr, "Albografo: %s\n", qPrintable(testo));
        Messaggi::avviso(nullptr, testo);
        return 1;
    }
    case IstanzaUnica::Esito::SenzaBlocco:
        std::fputs("Albografo: impossibile verificare se il programma è già aperto su questa cartella.\n",
                   stderr);
        break;
    }

    // A program folder of its own, the user's data folder of an installed
    // program included, gets the store of the first access, as an installer
    // would give it. Without one the login refuses every password,
    // so the user must hear why; the program still starts.
    try {
        ArchivioPassword::installaSeManca(CartellaProgramma::percorso());
    } catch (const ErroreAccesso& errore) {
        const QString testo =
            QStringLiteral("Attenzione: impossibile copiare l'archivio delle password \"%1\" nella cartella "
                           "\"%2\".\n\nFinché il file non vi sarà copiato, nessuna password verrà accettata.")
                .arg(ArchivioPassword::NomeFile, QDir::toNativeSeparators(CartellaProgramma::percorso()));
        std::fprintf(stderr, "Albografo: %s\n(%s)\n", qPrintable(testo), qPrintable(errore.messaggio()));
        Messaggi::avviso(nullptr, testo);
    }

    if (!indicata) {
        if (const std::optional<QString> avviso = CartellaProgramma::avvisoCartellaUtente(
                QCoreApplication::applicationDirPath(), CartellaProgramma::cartellaUtente()))
            Messaggi::avviso(nullptr, *avviso);
    }

    // Reading goes on past what the user should hear of, told once for each
    // collection by whichever thread read it.
    ArchivioSchede::impostaAvvisi([](const QString& testo) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [testo] { Messaggi::avviso(nullptr, testo); },
            Qt::QueuedConnection);
    });

    Finestre finestre;
    PrimoPiano primoPiano;
    QObject::connect(&istanza, &IstanzaUnica::attivazioneChiesta, &primoPiano, &PrimoPiano::porta);
    QObject::connect(&finestre, &Finestre::programmaTerminato, &applicazione, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    Collocazione::mostra(finestre.principale());
    return applicazione.exec();
}
