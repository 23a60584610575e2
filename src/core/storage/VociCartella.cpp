/*
 * Lists a folder with opendir and readdir, telling a missing folder (true, with no names) from an
 * unreadable one (false).
 */
#include "core/storage/VociCartella.h"

#include <QFile>

#include <cerrno>
#include <dirent.h>

bool VociCartella::leggi(const QString& cartella, QStringList& voci)
{
    DIR* flusso = ::opendir(QFile::encodeName(cartella).constData());
    if (!flusso)
        return errno == ENOENT || errno == ENOTDIR;
    for (;;) {
        // readdir returns null both at the end and on error; clearing errno first is how the two
        // are told apart.
        errno = 0;
        const dirent* voce = ::readdir(flusso);
        if (!voce)
            break;
        const QString nome = QFile::decodeName(voce->d_name);
        if (nome != QLatin1String(".") && nome != QLatin1String(".."))
            voci << nome;
    }
    const int errore = errno;
    ::closedir(flusso);
    errno = errore;
    return errore == 0;
}
