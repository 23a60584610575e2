/*
 * Makes writes durable with the POSIX sync calls: fdatasync for a file's data, and fsync on a
 * read-only descriptor of a folder for its names. Each call is retried while EINTR interrupts it.
 */
#include "core/storage/Persistenza.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

bool Persistenza::sincronizzaDati(int fd)
{
    int esito;
    do {
        esito = ::fdatasync(fd);
    } while (esito < 0 && errno == EINTR);
    return esito == 0;
}

bool Persistenza::sincronizzaCartella(const QString& cartella)
{
    int fd;
    do {
        fd = ::open(QFile::encodeName(cartella).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    int esito;
    do {
        esito = ::fsync(fd);
    } while (esito < 0 && errno == EINTR);
    // errno is saved across close, so the caller sees the error from fsync and not one that close
    // might set.
    const int errore = errno;
    ::close(fd);
    errno = errore;
    return esito == 0;
}

bool Persistenza::sincronizzaCartellaDi(const QString& percorso)
{
    return sincronizzaCartella(QFileInfo(percorso).absolutePath());
}

bool Persistenza::creaCartella(const QString& cartella)
{
    QStringList mancanti;
    // Collects the folders that do not exist yet, outermost first. For /a/b/c with only /a
    // present, this gives /a/b and then /a/b/c, so their parents /a and /a/b get synced.
    for (QDir d(QDir(cartella).absolutePath()); !d.exists(); d.setPath(QFileInfo(d.path()).path())) {
        mancanti.prepend(d.path());
        if (d.isRoot())
            break;
    }
    if (!QDir().mkpath(cartella)) {
        errno = EIO;
        return false;
    }
    for (const QString& creata : mancanti) {
        if (!sincronizzaCartellaDi(creata))
            return false;
    }
    return true;
}
