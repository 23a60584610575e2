/*
 * Carries an Italian message both as the std::runtime_error text, via toStdString, and as the
 * original QString that messaggio() returns; causa turns an errno value into the reason shown
 * after it.
 */
#include "core/storage/ErroreArchivio.h"

#include <cerrno>
#include <cstring>

ErroreArchivio::ErroreArchivio(const QString& messaggio)
    : std::runtime_error(messaggio.toStdString()), m_messaggio(messaggio)
{}

QString ErroreArchivio::causa(int codiceErrore)
{
    // EACCES and EPERM share one reason; a code of 0 stands for a read that ended early, and any
    // code not listed falls back to its number plus the system's strerror text in the local
    // encoding.
    switch (codiceErrore) {
    case EACCES:
    case EPERM:
        return QStringLiteral("permesso negato");
    case ENOENT:
        return QStringLiteral("la cartella non esiste");
    case EISDIR:
        return QStringLiteral("al suo posto c'è una cartella");
    case EROFS:
        return QStringLiteral("il disco è di sola lettura");
    case ENOSPC:
        return QStringLiteral("spazio su disco esaurito");
    case ENAMETOOLONG:
        return QStringLiteral("il nome è troppo lungo");
    case EBUSY:
        return QStringLiteral("il file è in uso");
    case EXDEV:
        return QStringLiteral("la cartella si trova su un altro disco");
    case EIO:
        return QStringLiteral("errore di lettura o scrittura sul disco");
    case 0:
        return QStringLiteral("il file è più corto del previsto");
    default:
        return QStringLiteral("errore di sistema %1 (%2)")
            .arg(codiceErrore)
            .arg(QString::fromLocal8Bit(std::strerror(codiceErrore)));
    }
}

QString ErroreArchivio::messaggioAccesso()
{
    return QStringLiteral(
        "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi di "
        "possedere i privilegi di scrittura nella cartella di installazione del programma.");
}
