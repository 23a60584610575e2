/*
 * Thin wrappers over open, pread, pwrite and lstat that hide interrupted calls and short
 * transfers; reads and writes take an explicit offset, so they never move the descriptor's file
 * position and need no seek before them.
 */
#include "core/storage/FileGrezzo.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int FileGrezzo::apri(const QString& percorso, int modo, mode_t permessi)
{
    const QByteArray nome = QFile::encodeName(percorso);
    int fd;
    do {
        fd = ::open(nome.constData(), modo | O_NONBLOCK | O_CLOEXEC, permessi);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

qint64 FileGrezzo::leggiTutto(int fd, void* dati, qint64 quanti, qint64 offset)
{
    qint64 fatti = 0;
    while (fatti < quanti) {
        const ssize_t n = ::pread(fd, static_cast<char*>(dati) + fatti, quanti - fatti, offset + fatti);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        // A read of 0 is the end of the file: the loop stops and returns fewer bytes than asked,
        // e.g. 100 asked with 60 left in the file gives 60.
        if (n == 0)
            break;
        fatti += n;
    }
    return fatti;
}

bool FileGrezzo::scriviTutto(int fd, const void* dati, qint64 quanti, qint64 offset)
{
    qint64 fatti = 0;
    while (fatti < quanti) {
        const ssize_t n =
            ::pwrite(fd, static_cast<const char*>(dati) + fatti, quanti - fatti, offset + fatti);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        fatti += n;
    }
    return true;
}

bool FileGrezzo::normale(const QString& percorso)
{
    struct stat info;
    return ::lstat(QFile::encodeName(percorso).constData(), &info) == 0 && S_ISREG(info.st_mode);
}
