/*
 * Opens the import source with POSIX calls, then checks with fstat on that same descriptor that it
 * is a regular file, so the file checked is the file read. The constructor leaves either an open
 * descriptor with the size at opening, or an Italian reason in m_errore. leggiTutto then reads by
 * offset up to that size, and percorsoAperto names the descriptor through /proc so later readers
 * reopen this very file.
 */
#include "core/collections/FileSorgente.h"

#include "core/storage/ErroreArchivio.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileSorgente::FileSorgente(const QString& percorso)
{
    const QByteArray nome = QFile::encodeName(percorso);
    // O_NONBLOCK: opening a FIFO with no writer returns at once instead of
    // waiting; what is not a regular file is refused below, before any read.
    int fd;
    // Retried while a signal interrupts the open.
    do {
        fd = ::open(nome.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        m_errore = errno == ENOENT ? QStringLiteral("il file non esiste") : ErroreArchivio::causa(errno);
        return;
    }
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0) {
        m_errore = ErroreArchivio::causa(errno);
        ::close(fd);
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        if (S_ISDIR(info.st_mode))
            m_errore = ErroreArchivio::causa(EISDIR);
        else if (S_ISFIFO(info.st_mode))
            m_errore = QStringLiteral("è una FIFO, non un file; si possono importare soltanto file");
        else if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
            m_errore = QStringLiteral("è un dispositivo, non un file; si possono importare soltanto file");
        else
            m_errore = QStringLiteral("non è un file; si possono importare soltanto file");
        ::close(fd);
        return;
    }
    // A regular file: reads never block; the flag is cleared all the same.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    m_fd = fd;
    // The size is fixed here, and leggiTutto never reads past it.
    m_dimensione = info.st_size;
}

FileSorgente::~FileSorgente()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// Goes through the process's own descriptor table in /proc, so it reaches the file this object
// holds even if its name was moved or replaced.
QString FileSorgente::percorsoAperto() const
{
    return QStringLiteral("/proc/self/fd/%1").arg(m_fd);
}

std::optional<QByteArray> FileSorgente::leggiTutto(qint64 massimo)
{
    // Checked against the size at opening, before any memory is taken; with massimo at 256 MiB the
    // message says "più di 256 MiB".
    if (m_dimensione > massimo) {
        m_errore = QStringLiteral("il file è troppo grande (più di %1 MiB)").arg(massimo / (1024 * 1024));
        return std::nullopt;
    }
    QByteArray dati(static_cast<qsizetype>(m_dimensione), Qt::Uninitialized);
    qsizetype letti = 0;
    while (letti < dati.size()) {
        // pread at offset letti, so the descriptor's own file position is never used or moved.
        const ssize_t n =
            ::pread(m_fd, dati.data() + letti, static_cast<std::size_t>(dati.size() - letti), letti);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            m_errore = ErroreArchivio::causa(errno);
            return std::nullopt;
        }
        // Cut short meanwhile: what there is.
        if (n == 0)
            break;
        letti += n;
    }
    // Shorter than the size only when the file shrank while being read.
    dati.truncate(letti);
    return dati;
}
