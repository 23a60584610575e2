/*
 * Catches any standard exception thrown while an event is delivered and shows its text in an error
 * box over the active window, so the event loop goes on. It also installs Qt's Italian translation
 * and the Italian key names.
 */
#include "gui/app/Applicazione.h"

#include "core/storage/ErroreArchivio.h"
#include "gui/app/NomiTasti.h"
#include "gui/ui/Messaggi.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

Applicazione::Applicazione(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Albografo"));
}

bool Applicazione::notify(QObject* destinatario, QEvent* evento)
{
    try {
        return QApplication::notify(destinatario, evento);
    } catch (const std::exception& errore) {
        // The failed delivery then reports the event as not handled.
        mostraErrore(errore);
    }
    return false;
}

void Applicazione::mostraErrore(const std::exception& errore)
{
    const auto* archivio = dynamic_cast<const ErroreArchivio*>(&errore);
    // An archive error shows its own message; any other exception shows what() decoded from the
    // local encoding.
    const QString testo = archivio ? archivio->messaggio() : QString::fromLocal8Bit(errore.what());
    Messaggi::errore(activeWindow(), testo);
}

void Applicazione::caricaTraduzioni()
{
    auto* traduttore = new QTranslator(qApp);
    if (traduttore->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traduttore);
    else
        delete traduttore;
    // Installed last, so asked first.
    QCoreApplication::installTranslator(new NomiTasti(qApp));
}
